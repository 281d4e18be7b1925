// The product group picker by keys and clicks against the window: the submit button only with a
// choice, the debounced search with its open ancestors, Ctrl+Enter with nothing chosen, the
// compact answer, rows that redraw only when their own values change, a tap anywhere on a row's
// name ticking it while the arrow opens it, and the arrow's half turn.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/global_text_field_search_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/product_groups/product_group_filter_widget.h"
#include "features/product_groups/product_group_selection_view.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

ProductGroup group(const QString &uid, const QString &name, const QString &parent = {}) {
    ProductGroup g;
    g.productGroupUid = uid;
    g.name = name;
    g.parentUid = parent;
    return g;
}

// Root R > P > (A, B); Q a lone root.
QList<ProductGroup> tree() {
    return {group("R", "Root"), group("P", "Parent", "R"), group("A", "Alpha", "P"), group("B", "Beta", "P"),
            group("Q", "Quiet")};
}

void rowsOf(const QList<ProductGroupSelectionRow *> &rows, int depth, QStringList &out) {
    for (ProductGroupSelectionRow *row : rows) {
        out << QString(depth * 2, ' ') + row->group().name;
        rowsOf(row->childRows(), depth + 1, out);
    }
}

ProductGroupSelectionRow *rowNamed(const QList<ProductGroupSelectionRow *> &rows, const QString &uid) {
    for (ProductGroupSelectionRow *row : rows) {
        if (row->group().productGroupUid == uid) return row;
        if (ProductGroupSelectionRow *found = rowNamed(row->childRows(), uid)) return found;
    }
    return nullptr;
}

class ProductGroupSelectionViewTest : public OrderScreensFixture {
protected:
    // Opens the picker and waits for its view.
    ProductGroupSelectionView *open(QList<QString> preselected) {
        result.reset();
        keep([](ProductGroupSelectionViewTest *self, QList<QString> uids) -> QCoro::Task<> {
            auto answer = co_await openProductGroupSelectionDialog(self->host->page(), "Product groups", uids, tree());
            self->result = answer;
        }(this, std::move(preselected)));
        ProductGroupSelectionView *view = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            view = r ? r->content()->findChild<ProductGroupSelectionView *>() : nullptr;
            return view != nullptr;
        }, 3000));
        settle();
        return view;
    }
    QStringList shown(ProductGroupSelectionView *view) {
        settle();
        QStringList out;
        rowsOf(view->rootRows(), 0, out);
        return out;
    }
    static QStringList uids(const QList<ProductGroup> &groups) {
        QStringList out;
        for (const ProductGroup &g : groups) out << g.productGroupUid;
        return out;
    }
    void tick(ProductGroupSelectionView *view, const QString &uid) {
        ProductGroupSelectionRow *row = rowNamed(view->rootRows(), uid);
        ASSERT_NE(row, nullptr) << uid.toStdString();
        clickOn(row->box()->row());
        settle();
    }
    void expand(ProductGroupSelectionView *view, const QString &uid) {
        clickOn(rowNamed(view->rootRows(), uid)->expandButton());
        settle();
    }

    std::optional<std::optional<QList<ProductGroup>>> result;
};

TEST_F(ProductGroupSelectionViewTest, TicksGiveTheCompactChoiceAndCtrlEnterSubmits) {
    ProductGroupSelectionView *view = open({});
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->submitButton()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), view->searchField()->lineEdit());
    EXPECT_EQ(shown(view), QStringList({"Root", "Quiet"}));
    expand(view, "R");
    expand(view, "P");
    EXPECT_EQ(shown(view), QStringList({"Root", "  Parent", "    Alpha", "    Beta", "Quiet"}));

    ProductGroupSelectionRow *quiet = rowNamed(view->rootRows(), "Q");
    const int quietDraws = quiet->rebuilds();
    tick(view, "P");
    EXPECT_TRUE(view->submitButton()->isVisible());
    EXPECT_EQ(rowNamed(view->rootRows(), "R")->box()->value(), std::optional<bool>(true));
    tick(view, "A");
    EXPECT_EQ(rowNamed(view->rootRows(), "P")->box()->value(), std::nullopt);
    EXPECT_EQ(rowNamed(view->rootRows(), "R")->box()->value(), std::nullopt);
    // A row whose own values did not change is not redrawn.
    EXPECT_EQ(quiet->rebuilds(), quietDraws);

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(uids(**result), QStringList({"B"}));
}

TEST_F(ProductGroupSelectionViewTest, SearchOpensTheWayToAMatchAndClearingRestoresTheExpansion) {
    ProductGroupSelectionView *view = open({});
    ASSERT_NE(view, nullptr);
    typeText(input(), "ALPHA");
    clock.advance(199);
    EXPECT_EQ(shown(view), QStringList({"Root", "Quiet"}));
    clock.advance(1);
    EXPECT_EQ(shown(view), QStringList({"Root", "  Parent", "    Alpha"}));
    saveScreenshot(window.get(), QStringLiteral("ProductGroupSelectionSearching"));

    tick(view, "A");
    view->searchField()->lineEdit()->setFocus();
    view->searchField()->lineEdit()->selectAll();
    keyTap(input(), Qt::Key_Backspace);
    clock.advance(200);
    EXPECT_EQ(shown(view), QStringList({"Root", "Quiet"}));
    // The choice made while searching stays.
    expand(view, "R");
    EXPECT_EQ(rowNamed(view->rootRows(), "P")->box()->value(), std::nullopt);
}

TEST_F(ProductGroupSelectionViewTest, NothingChosenAnswersAnEmptyListAndAPreselectedLeafOpensItsAncestors) {
    ProductGroupSelectionView *view = open({"A", "unknown"});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shown(view), QStringList({"Root", "  Parent", "    Alpha", "    Beta", "Quiet"}));
    tick(view, "A");
    EXPECT_FALSE(view->submitButton()->isVisible());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    ASSERT_TRUE(result->has_value());
    EXPECT_TRUE((*result)->isEmpty());
}

TEST_F(ProductGroupSelectionViewTest, ATapOnTheRowTicksAndTheArrowOpensWithAHalfTurn) {
    ProductGroupSelectionView *view = open({});
    ASSERT_NE(view, nullptr);
    ProductGroupSelectionRow *root = rowNamed(view->rootRows(), "R");
    // Near the row's right end, far from the name's text.
    QWidget *row = root->box()->row();
    QTest::mouseClick(input(), Qt::LeftButton, {}, row->mapTo(window.get(), QPoint(row->width() - 4, row->height() / 2)));
    settle();
    EXPECT_EQ(root->box()->value(), std::optional<bool>(true));
    EXPECT_EQ(shown(view), QStringList({"Root", "Quiet"}));

    KitAnimations::setDurationScale(1);
    GlobalDropdownIcon *arrow = root->expandButton()->icon();
    EXPECT_EQ(arrow->turn(), 0);
    expand(view, "R");
    EXPECT_EQ(shown(view), QStringList({"Root", "  Parent", "Quiet"}));
    // Ticking is untouched by the arrow.
    EXPECT_EQ(root->box()->value(), std::optional<bool>(true));
    clock.advance(100);
    EXPECT_GT(arrow->turn(), 0);
    EXPECT_LT(arrow->turn(), 1);
    clock.advance(100);
    EXPECT_EQ(arrow->turn(), 1);
    expand(view, "R");
    clock.advance(200);
    EXPECT_EQ(arrow->turn(), 0);
    KitAnimations::setDurationScale(0);
}

} // namespace
