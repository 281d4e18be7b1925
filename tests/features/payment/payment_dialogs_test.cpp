// The two dialogs before the payment dialog, driven by keys sent to the window: the lines
// missing a serial number, and the choice of the pre-payment to refund.
#include "core/ui/list/global_list_item.h"
#include "features/payment/order_items_missing_serial_number_dialog.h"
#include "features/payment/payment_fixture.h"
#include "features/payment/select_pre_payment_settlement_dialog.h"
#include "support/key_input.h"
#include "l10n/locale_formatting.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>

namespace palvik::test {
namespace {

using PaymentDialogsTest = PaymentEntryTest;

TEST_F(PaymentDialogsTest, SerialNumberDialogClosesItselfOnlyOnceTheLastLineHasOne) {
    sale.showOrder(orderOf("o1", {serialLine("i1"), line("i2"), serialLine("i3"), serialLine("i4")}));
    bool closed = false;
    [](QWidget *from, QList<OrderItem> items, bool &closed) -> QCoro::Task<> {
        co_await OrderItemsMissingSerialNumberDialog::open(from, std::move(items));
        closed = true;
    }(page, {serialLine("i1"), line("i2"), serialLine("i3")}, closed);
    Route *route = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return route = pendingRoute("OrderItemsMissingSerialNumberDialog"); }, 5000));
    auto *dialog = qobject_cast<OrderItemsMissingSerialNumberDialog *>(route->content());
    ASSERT_TRUE(dialog);
    // Only the given lines that lack one; i4 is not asked for here.
    ASSERT_EQ(dialog->rows().size(), 2);
    EXPECT_EQ(dialog->shownItems().first().orderItemUid, "i1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->rows().first()->hasFocus(); }, 2000));
    saveScreenshot(window.get(), "payment_missing_serial_number_dialog");

    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"serial:i1"}));
    ASSERT_EQ(dialog->rows().size(), 1);
    EXPECT_EQ(dialog->shownItems().first().orderItemUid, "i3");
    EXPECT_TRUE(route->isPending()) << "one line still lacks its serial number";
    EXPECT_FALSE(closed);

    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->rows().first()->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"serial:i1", "serial:i3"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
}

TEST_F(PaymentDialogsTest, SerialNumberGivenElsewhereLeavesTheListAndEscapeLeavesTheRest) {
    sale.showOrder(orderOf("o1", {serialLine("i1"), serialLine("i2")}));
    PaymentDialogOptions options;
    options.onAddCustomer = []() -> QCoro::Task<> { co_return; };
    std::shared_ptr<Outcome> out = start(options);
    Route *route = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return route = pendingRoute("OrderItemsMissingSerialNumberDialog"); }, 5000));
    auto *dialog = qobject_cast<OrderItemsMissingSerialNumberDialog *>(route->content());
    ASSERT_EQ(dialog->rows().size(), 2);
    sale.setSerialnumber("i2", "SN-typed");
    ASSERT_EQ(dialog->rows().size(), 1);
    EXPECT_EQ(dialog->shownItems().first().orderItemUid, "i1");
    // Closed with a line still lacking: the payment stops before the till.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 5000));
    EXPECT_EQ(out->value, std::nullopt);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(PaymentDialogsTest, PrePaymentChoiceShowsEachSettlementAndAnswersTheActivatedOne) {
    const QList<Settlement> settlements = {prePaymentOf("p1", 50000, 0), prePaymentOf("p2", 123456, 5)};
    std::optional<Settlement> chosen;
    bool done = false;
    [](QWidget *from, QList<Settlement> s, std::optional<Settlement> &chosen, bool &done) -> QCoro::Task<> {
        chosen = co_await SelectPrePaymentSettlementDialog::open(from, std::move(s));
        done = true;
    }(page, settlements, chosen, done);
    Route *route = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return route = pendingRoute("SelectPrePaymentSettlementDialog"); }, 5000));
    auto *dialog = qobject_cast<SelectPrePaymentSettlementDialog *>(route->content());
    ASSERT_EQ(dialog->rows().size(), 2);
    const auto text = [&](int row, const char *name) {
        auto *label = dialog->rows().at(row)->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text(0, "amount"), "500,00");
    EXPECT_EQ(text(1, "amount"), "1 234,56");
    EXPECT_EQ(text(0, "name"), "Pre-payment p1");
    EXPECT_EQ(text(1, "createdAt"), formatDateTime(settlements[1].createdAt));
    EXPECT_TRUE(dialog->rows().at(0)->args().showArrow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->rows().first()->hasFocus(); }, 2000));
    saveScreenshot(window.get(), "payment_select_pre_payment_settlement_dialog");

    dialog->rows().at(1)->setFocus(Qt::OtherFocusReason);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->settlementUid, "p2");
}

} // namespace
} // namespace palvik::test
