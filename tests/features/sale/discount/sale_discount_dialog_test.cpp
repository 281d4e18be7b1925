// The discount dialog by keys to the window against the stand-in: the value typed as the
// cashier types it, the limits by type, the reason rule for the button and Ctrl+Enter, the
// campaign code panel, Ctrl+X without a selection, and the sale following while it is open.
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/features/discount/discount_cubit.h"
#include "features/sale/features/discount/sale_discount_dialog.h"
#include "features/sale/sale_actions_fixture.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class SaleDiscountDialogTest : public SaleActionsFixture {
protected:
    Order saleWith(int count) {
        openOrder("7840");
        for (int i = 0; i < count; ++i) runTask(sale().onProductAdded(stockProduct(i), {}, 1));
        settle();
        return *sale().state().order.data;
    }
    SaleDiscountDialog *openDialog(std::optional<OrderItem> line = std::nullopt) {
        done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(SaleDiscountDialog::open(page, std::move(line)), done));
        auto *dialog = waitForDialog<SaleDiscountDialog>(SaleDiscountDialog::routeName);
        settle();
        return dialog;
    }
    QWindow *win() const { return QApplication::focusWindow(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        keyTap(win(), k, mods);
        settle();
    }
    QList<Json> bodiesTo(const QByteArray &method, const QString &pathPart) const {
        QList<Json> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.contains(pathPart) && !r.body.isEmpty())
                out << Json::parse(r.body.toStdString());
        return out;
    }
    int discountWrites() const {
        return backend.appliedWrites("addDiscountToOrder") + backend.appliedWrites("updateOrderDiscount") +
               backend.appliedWrites("deleteOrderDiscount");
    }
};

TEST_F(SaleDiscountDialogTest, APercentageTypedWithACommaIsWrittenAndTheSaleFollows) {
    const Order order = saleWith(2);
    const qint64 totalBefore = sale().state().order.data->orderTotals.grandTotal;
    SaleDiscountDialog *dialog = openDialog(order.items[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cubit()->state().selectedItems, QList<QString>{order.items[0].orderItemUid});
    ASSERT_TRUE(dialog->actionsRow()->isVisible());
    dialog->valueField()->focusNode()->setFocus();
    settle();
    typeText(win(), "12,5");
    settle();
    EXPECT_EQ(dialog->cubit()->state().discountInput, "12.5");
    saveScreenshot(window.get(), "discount_percentage");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }));
    const Json body = bodiesTo("POST", "/discounts").last();
    EXPECT_EQ(body.dump(), Json({{"type", "PERCENTAGE"}, {"amount", 1250}, {"origin", "MANUAL"},
                                 {"orderItemUid", order.items[0].orderItemUid.toStdString()}})
                               .dump());
    EXPECT_TRUE(backend.requests().last().method == "GET" &&
                backend.requests().last().path.endsWith("/orders/" + order.orderUid));
    EXPECT_LT(sale().state().order.data->orderTotals.grandTotal, totalBefore);
}

TEST_F(SaleDiscountDialogTest, LimitsByType) {
    const Order order = saleWith(2);
    SaleDiscountDialog *dialog = openDialog(order.items[0]);
    ASSERT_NE(dialog, nullptr);
    DiscountCubit &c = *dialog->cubit();
    const auto typeInto = [&](const QString &text) {
        dialog->valueField()->focusNode()->setFocus();
        dialog->valueField()->setText(QString());
        settle();
        typeText(win(), text);
        settle();
    };
    typeInto("100");
    EXPECT_EQ(c.state().discountInput, "100");
    typeInto("100,01");
    EXPECT_NE(c.state().discountInput, "100.01");

    c.onItemAllSelectionToggled();
    settle();
    c.onDiscountTypeChanged(DiscountType::amount);
    settle();
    const qint64 cheapest = std::min(order.items[0].itemPrice, order.items[1].itemPrice);
    EXPECT_EQ(c.state().maxDiscountAmount(), cheapest);
    const QString tooMuch = QString::number(cheapest / 100 + 1);
    typeInto(tooMuch);
    EXPECT_NE(c.state().discountInput, tooMuch);
    EXPECT_EQ(dialog->valueField()->text(), tooMuch);
    saveScreenshot(window.get(), "discount_amount");

    c.onDiscountTypeChanged(DiscountType::packagePrice);
    settle();
    EXPECT_EQ(c.state().maxDiscountAmount(), order.items[0].itemPrice + order.items[1].itemPrice);
    typeInto(QString::number((order.items[0].itemPrice + order.items[1].itemPrice) / 200));
    EXPECT_EQ(c.state().packagePriceItemDiscounts.size(), 2);
    EXPECT_FALSE(dialog->confirmButton()->isButtonDisabled());
    saveScreenshot(window.get(), "discount_package_price");
}

TEST_F(SaleDiscountDialogTest, WithoutAReasonNeitherTheButtonNorCtrlEnterWrites) {
    changeSettings([](DeviceInfo &info) {
        info.availableReasons.discountReasons = {DeviceReason{"PRICE", "Price match", "r1", false}};
    });
    const Order order = saleWith(1);
    SaleDiscountDialog *dialog = openDialog(order.items[0]);
    ASSERT_NE(dialog, nullptr);
    dialog->valueField()->focusNode()->setFocus();
    settle();
    typeText(win(), "10");
    settle();
    EXPECT_TRUE(dialog->confirmButton()->isButtonDisabled());
    // At 1280 wide the reason keeps room for its text: the buttons sit under it.
    const QWidget *reason = dialog->findChild<QWidget *>(QStringLiteral("discountReason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(window->width(), 1280);
    EXPECT_GE(reason->width(), 240);
    EXPECT_GT(dialog->confirmButton()->mapTo(dialog, QPoint()).y(), reason->mapTo(dialog, QPoint()).y());
    saveScreenshot(window.get(), "discount_reason");
    key(Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(discountWrites(), 0);
    EXPECT_TRUE(dialog->cubit()->state().orderDiscountUpdateState.isIdle());
}

TEST_F(SaleDiscountDialogTest, ACampaignCodeIsTrimmedListedAndTheDialogStaysOpen) {
    saleWith(2);
    SaleDiscountDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->actionsRow()->isVisible());
    EXPECT_TRUE(dialog->activateButton()->isButtonDisabled());
    dialog->campaignCodeField()->focusNode()->setFocus();
    settle();
    typeText(win(), "  ABC ");
    settle();
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().campaignCodeDiscounts().size() == 1; }));
    settle();
    EXPECT_EQ(bodiesTo("POST", "/discounts").last().dump(), R"({"discountCode":"ABC","origin":"CAMPAIGN"})");
    EXPECT_TRUE(dialog->campaignCodeField()->text().isEmpty());
    EXPECT_FALSE(*done);
    EXPECT_FALSE(sale().state().order.data->discounts.isEmpty());
    saveScreenshot(window.get(), "discount_campaign_code");
}

TEST_F(SaleDiscountDialogTest, KeysMoveTheFocusAndCtrlXWithoutSelectionRereadsAndCloses) {
    const Order order = saleWith(2);
    SaleDiscountDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->rows().value(0) && dialog->rows()[0]->hasFocus(); }));
    key(Qt::Key_Down);
    ASSERT_TRUE(dialog->rows()[1]->hasFocus());
    key(Qt::Key_Space);
    // The last row selected: the value field takes the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->valueField()->focusNode()->hasFocus(); }));
    EXPECT_EQ(dialog->cubit()->state().selectedItems, QList<QString>{order.items[1].orderItemUid});

    dialog->cubit()->onItemSelectionToggled(order.items[1]);
    settle();
    dialog->rows()[0]->setFocus();
    settle();
    const qsizetype from = backend.requests().size();
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }));
    const auto all = backend.requests();
    ASSERT_EQ(all.size() - from, 1);
    EXPECT_EQ(all.last().method, "GET");
}

} // namespace
