// The select products dialog by keys to the window: an empty list, the quantity rules, Enter on a
// line, Space marking the focused line, Ctrl+A with the delayed focus on Confirm on the fake clock,
// a long list scrolling inside 500, and the answer's order.
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/products/select_products/select_products_dialog.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace palvik;
using namespace palvik::test;

namespace {

ProductQuantityDetails line(const QString &uid, qint64 quantity) {
    return {.productUid = uid, .productName = "Product " + uid, .sku = "SKU-" + uid, .quantity = quantity, .unitPrice = 1000};
}

class SelectProductsDialogTest : public OrderScreensFixture {
protected:
    SelectProductsDialog *open(QList<ProductQuantityDetails> lines) {
        result.reset();
        keep([](SelectProductsDialogTest *self, QList<ProductQuantityDetails> l) -> QCoro::Task<> {
            auto answer = co_await SelectProductsDialog::open(self->host->page(), l);
            self->result = answer;
        }(this, std::move(lines)));
        SelectProductsDialog *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            dialog = r ? r->content()->findChild<SelectProductsDialog *>() : nullptr;
            return dialog != nullptr;
        }, 3000));
        settle();
        return dialog;
    }
    // Replaces the focused quantity cell's text.
    void typeQuantity(const QString &text) {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        typeText(input(), text);
        settle();
    }
    static QList<bool> marks(SelectProductsDialog *d) {
        QList<bool> out;
        for (auto *tile : d->tiles()) out << tile->box()->value();
        return out;
    }

    std::optional<std::optional<QList<ProductQuantityDetails>>> result;
};

TEST_F(SelectProductsDialogTest, AnEmptyListShowsAllTickedAndCannotConfirm) {
    SelectProductsDialog *d = open({});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->selectAllBox()->value());
    EXPECT_FALSE(d->confirmButton()->isEnabled() && d->canSubmit());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(result.has_value());
}

TEST_F(SelectProductsDialogTest, QuantitiesMarkAndUnmarkAndEnterMovesDown) {
    SelectProductsDialog *d = open({line("1", 200), line("2", 0), line("3", 100)});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), d->tiles().at(0)->quantityField()->input());
    saveScreenshot(window.get(), QStringLiteral("SelectProductsDialog"));
    // The same value changes nothing.
    typeQuantity("2");
    EXPECT_EQ(marks(d), QList<bool>({false, false, false}));
    typeQuantity("0");
    EXPECT_EQ(marks(d), QList<bool>({false, false, false}));
    typeQuantity("3");
    EXPECT_EQ(marks(d), QList<bool>({true, false, false}));
    typeQuantity("0");
    EXPECT_EQ(marks(d), QList<bool>({false, false, false}));
    typeQuantity("3");

    // Enter on line 2 with quantity 0 only moves down; on line 3 it marks.
    keyTap(input(), Qt::Key_Return);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), d->tiles().at(1)->quantityField()->input());
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(marks(d), QList<bool>({true, false, false}));
    ASSERT_EQ(QApplication::focusWidget(), d->tiles().at(2)->quantityField()->input());
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(marks(d), QList<bool>({true, false, true}));

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    ASSERT_TRUE(result->has_value());
    ASSERT_EQ((*result)->size(), 2);
    EXPECT_EQ((*result)->at(0).productUid, "1");
    EXPECT_EQ((*result)->at(0).quantity, 300);
    EXPECT_EQ((*result)->at(1).productUid, "3");
}

TEST_F(SelectProductsDialogTest, CtrlAMarksAllAndConfirmTakesTheFocusLaterAndAgainClears) {
    SelectProductsDialog *d = open({line("1", 100), line("2", 100)});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hints()->isVisible());
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(marks(d), QList<bool>({true, true}));
    EXPECT_TRUE(d->selectAllBox()->value());
    clock.advance(19);
    settle();
    EXPECT_NE(QApplication::focusWidget(), d->confirmButton());
    clock.advance(1);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), d->confirmButton());
    EXPECT_FALSE(d->hints()->isVisible());
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(marks(d), QList<bool>({false, false}));
    EXPECT_FALSE(d->canSubmit());
}

TEST_F(SelectProductsDialogTest, SpaceTogglesTheFocusedLineAndLeavesItsQuantity) {
    SelectProductsDialog *d = open({line("1", 200), line("2", 100)});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), d->tiles().at(0)->quantityField()->input());
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(marks(d), QList<bool>({true, false}));
    EXPECT_EQ(qobject_cast<QLineEdit *>(d->tiles().at(0)->quantityField()->input())->text(), "2");
    EXPECT_TRUE(d->canSubmit());
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(marks(d), QList<bool>({false, false}));
    EXPECT_FALSE(d->canSubmit());
}

TEST_F(SelectProductsDialogTest, ManyLinesScrollInsideFiveHundredAndTheFocusedLineComesIntoView) {
    QList<ProductQuantityDetails> lines;
    for (int i = 1; i <= 30; ++i) lines << line(QString::number(i), 100);
    SelectProductsDialog *d = open(lines);
    ASSERT_NE(d, nullptr);
    auto *scroll = d->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->height(), SelectProductsDialog::listMaxHeight);
    EXPECT_GT(scroll->widget()->height(), SelectProductsDialog::listMaxHeight);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    for (int i = 0; i < 29; ++i) keyTap(input(), Qt::Key_Return);
    settle();
    ProductQuantitySelectListTile *last = d->tiles().last();
    ASSERT_EQ(QApplication::focusWidget(), last->quantityField()->input());
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    const QRect shown = QRect(last->mapTo(scroll->viewport(), QPoint()), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << shown.y() << " " << shown.height();
}

} // namespace
