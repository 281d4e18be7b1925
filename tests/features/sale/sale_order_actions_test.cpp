// The order actions against the stand-in backend: opening an order over another, the keyboard
// new order, parking until a day, save and close with its refund question, and the seams.
#include "app/app_page_cubit.h"
#include "core/day_boundaries.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/orders/order_action_button_widget.h"
#include "features/sale/sale_actions_fixture.h"
#include "features/sale/ui_functions/create_order.h"
#include "features/sale/ui_functions/park_or_confirm_order.h"
#include "features/sale/widgets/park_order_valid_until_dialog.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class SaleOrderActionsTest : public SaleActionsFixture {
protected:
    void start(QCoro::Task<> task) {
        done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(std::move(task), done));
        settle();
    }
    QStringList actionTitles(Route *route) const {
        QStringList out;
        for (auto *b : route->content()->findChildren<OrderActionButtonWidget *>()) out << b->titleLabel()->text();
        return out;
    }
    // The open order changed in the sale as change says.
    void changeOrder(const std::function<void(Order &)> &change) {
        Order order = *sale().state().order.data;
        change(order);
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    }
};

TEST_F(SaleOrderActionsTest, PrePaidBeyondTheOrder) {
    struct Case {
        qint64 prePaid, remaining, beyond;
    };
    for (const Case &c : {Case{30000, 20000, 10000}, Case{30000, 30000, 0}, Case{50000, -10000, 50000},
                          Case{0, -10000, 0}, Case{30000, 29999, 1}, Case{50, -100, 50}})
        EXPECT_EQ(prePaidBeyondOrder(c.prePaid, c.remaining), c.beyond) << c.prePaid << " " << c.remaining;
}

TEST_F(SaleOrderActionsTest, DeleteAsksOnlyWhenTheOrderMayBeDeleted) {
    const Order order = openOrder("7501");
    changeOrder([](Order &o) { o.allowedActions.clear(); });
    start(onDeleteOrderDialog(page));
    ASSERT_TRUE(finished());
    EXPECT_EQ(topRoute(), nullptr);

    changeOrder([](Order &o) { o.allowedActions = {AllowedOrderActionENUM::delete_}; });
    backend.server().clearRequests();
    start(onDeleteOrderDialog(page));
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    bool named = false;
    for (auto *l : question->content()->findChildren<QLabel *>()) named = named || l->text() == "Delete order 7501?";
    EXPECT_TRUE(named);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(finished());
    EXPECT_EQ(requestsTo("DELETE", "/orders/" + order.orderUid).size(), 1);
    EXPECT_FALSE(sale().state().hasOpenOrder());
}

TEST_F(SaleOrderActionsTest, SaveAndCloseAsksToRefundWhatWasPrePaidBeyondTheOrder) {
    struct Case {
        qint64 prePaid, remaining;
        std::optional<qint64> beyond;
    };
    int n = 0;
    for (const Case &c : {Case{30000, 20000, 10000}, Case{30000, 30000, std::nullopt}, Case{50000, -10000, 50000}}) {
        SCOPED_TRACE(c.prePaid);
        sale().onResetStateToInitial();
        openOrder(QString::number(7100 + ++n));
        changeOrder([&](Order &o) {
            o.settleState = OrderSettleStateENUM::complete;
            o.settlementTotals.remainingPrePayment = c.prePaid;
            o.settlementTotals.remaining = c.remaining;
        });
        backend.server().clearRequests();
        payment.opened.clear();
        start(onSaveAndCloseOrder(page));
        if (!c.beyond) {
            ASSERT_TRUE(finished());
            EXPECT_EQ(topRoute(), nullptr);
            EXPECT_EQ(requestsTo("PUT", "/status").size(), 1);
            continue;
        }
        Route *question = waitForRoute("GlobalConfirmDialog");
        ASSERT_NE(question, nullptr);
        QStringList values;
        for (auto *row : question->content()->findChildren<GlobalKeyValueWidget *>("prePaymentRefundRow"))
            values << row->labelLabel()->text() + "=" + row->valueLabel()->text();
        EXPECT_EQ(values, QStringList({"To pay=" + Price::fromInt(c.remaining).displayable(),
                                       "Prepaid=" + Price::fromInt(c.prePaid).displayable(),
                                       "Pre-paid beyond the order=" + Price::fromInt(*c.beyond).displayable()}));
        if (n == 1) saveScreenshot(window.get(), "refund_question");
        keyTap(input(), Qt::Key_Return); // Refund has the focus
        ASSERT_TRUE(finished());
        ASSERT_EQ(payment.opened.size(), 1);
        EXPECT_EQ(payment.opened.first().type, PaymentTypeENUM::prePaymentRefund);
        EXPECT_EQ(payment.opened.first().refundAmount, c.beyond);
        EXPECT_TRUE(requestsTo("PUT", "/status").isEmpty());
    }
}

TEST_F(SaleOrderActionsTest, AnOrderConfirmedBeforeIsSavedAndClosedOrDeletedWhenAnotherOpens) {
    openOrder("7201");
    feed([](SaleState &s) { s.orderStateBeforeSale = OrderOrderStateENUM::confirmed; });
    addOrder("7202", 5000, api::OrderOrderStateENUM::open);
    Order other;
    other.orderUid = "order-7202";
    other.storeUid = backend.script().storeUid;
    start(onOpenOrder(page, other, std::nullopt, true));
    Route *replace = waitForRoute("ReplaceOrderActionsDialog");
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(actionTitles(replace), QStringList({"Save and close", "Delete"}));
    auto *body = replace->content()->findChild<QLabel *>("orderReplaceDialogBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text(), "Active order 7201 must be parked or deleted before you can open a new one.");
    saveScreenshot(window.get(), "replace_dialog");
    replace->dismiss();
    ASSERT_TRUE(finished());
    EXPECT_EQ(sale().state().order.data->orderUid, "order-7201");

    // A settled open order gives way at once.
    changeOrder([](Order &o) { o.settleState = OrderSettleStateENUM::complete; });
    start(onOpenOrder(page, other, std::nullopt, true));
    ASSERT_NE(waitForRoute("OpenSaleDialog"), nullptr);
    clock.advance(100);
    ASSERT_TRUE(finished());
    EXPECT_EQ(sale().state().order.data->orderUid, "order-7202");
}

TEST_F(SaleOrderActionsTest, AKeyboardReturnOrderOpensTheSaleAndSetsReturnModeLater) {
    start(onCreateOrder(page, true));
    ASSERT_NE(waitForRoute("OpenSaleDialog"), nullptr);
    EXPECT_EQ(scope->appPageCubit().state().activePage->pageValue, AppPageENUM::sale);
    EXPECT_FALSE(sale().state().returnMode);
    clock.advance(99);
    settle();
    EXPECT_FALSE(sale().state().returnMode);
    clock.advance(1);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(sale().state().returnMode);
    EXPECT_TRUE(requestsTo("POST", "/orders").isEmpty());
}

TEST_F(SaleOrderActionsTest, ParkingUntilADayStartsAWeekAheadRefusesThePastAndWritesTheDate) {
    changeSettings([](DeviceInfo &info) { info.tenantInfo.appSettings.defaultParkedOrderLifespanDays = 7; });
    const Order order = openOrder("7301");
    backend.server().clearRequests();
    start(onParkOrConfirmOrder(page, false));
    Route *dialog = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(dialog, nullptr);
    auto *field = dialog->content()->findChild<GlobalDateFieldWidget *>("parkOrderValidUntilField");
    ASSERT_NE(field, nullptr);
    const DateTime weekAhead = ParkOrderValidUntilDialog::startDate(std::nullopt, 7);
    const QDateTime local = weekAhead.toQDateTime().toLocalTime();
    EXPECT_EQ(local.time(), QTime(23, 59, 59));
    EXPECT_EQ(local.date(), calendarDate(clock.now()).addDays(7));
    EXPECT_EQ(field->valueText(), local.date().toString("dd.MM.yyyy"));
    auto *text = dialog->content()->findChild<QLabel *>("orderParkValidUntilText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().startsWith("The order is valid through " + local.date().toString("dd.MM.yyyy") + " –"));
    saveScreenshot(window.get(), "park_until_dialog");

    // Yesterday typed in is refused: the field says so and the date stays.
    field->dayFocusNode()->setFocus();
    field->dayFocusNode()->selectAll();
    const QString yesterday = calendarDate(clock.now()).addDays(-1).toString("dd.MM.yyyy");
    typeByHand(QString(yesterday).remove('.'));
    EXPECT_EQ(field->valueText(), yesterday);
    EXPECT_FALSE(field->validate());
    EXPECT_FALSE(text->text().contains(yesterday));

    // Back to the week ahead, then Enter on Park.
    field->dayFocusNode()->setFocus();
    field->dayFocusNode()->selectAll();
    typeByHand(local.date().toString("ddMMyyyy"));
    if (auto *confirm = qobject_cast<GlobalConfirmDialog *>(dialog->content())) confirm->confirmButton()->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo("PUT", "/status").isEmpty(); }));
    const auto writes = requestsTo("PUT", "/orders/" + order.orderUid);
    ASSERT_EQ(writes.size(), 1);
    const auto body = nlohmann::json::parse(writes.first().body.toStdString());
    ASSERT_TRUE(body.contains("validUntil"));
    EXPECT_EQ(QDateTime::fromString(QString::fromStdString(body["validUntil"].get<std::string>()), Qt::ISODateWithMs)
                  .toMSecsSinceEpoch(),
              weekAhead.microsecondsSinceEpoch() / 1000);
    // The date is written before the status.
    const auto &all = backend.requests();
    const auto at = [&](const QString &end) {
        return std::find_if(all.begin(), all.end(), [&](const auto &r) { return r.method == "PUT" && r.path.endsWith(end); });
    };
    EXPECT_LT(at("/orders/" + order.orderUid), at("/status"));
}

} // namespace
