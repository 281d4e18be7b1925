// The entry into payment over recording fakes of the sale, the till, the hand-out dialog and the
// payment dialog: what each road opens, in which order, what it tells the sale and answers.
#include "core/ui/list/global_list_item.h"
#include "features/payment/payment_fixture.h"
#include "features/payment/select_pre_payment_settlement_dialog.h"
#include "support/key_input.h"

namespace palvik::test {
namespace {

UnlinkedPaymentInfo unlinkedInfo() {
    UnlinkedPaymentInfo info;
    info.reference = QStringLiteral("Deposit");
    info.customer.customerUid = QStringLiteral("customer-1");
    return info;
}

TEST_F(PaymentEntryTest, ClosedTillCancelledEndsEveryRoadBeforeThePaymentDialog) {
    const Order saleOrder = orderOf("o1");
    Order prePaid = orderOf("o1");
    prePaid.settlements = {prePaymentOf("p1", -300)};
    struct Case {
        PaymentTypeENUM type;
        std::optional<bool> answer;
    } cases[] = {{PaymentTypeENUM::openOrder, std::nullopt},
                 {PaymentTypeENUM::invoicePayment, false},
                 {PaymentTypeENUM::prePayment, false},
                 {PaymentTypeENUM::prePaymentRefund, false},
                 {PaymentTypeENUM::unlinkedPayment, false}};
    // The sale shows its order; the other roads pay o9.
    const auto prepare = [&](PaymentTypeENUM type) {
        log.clear();
        sale.showOrder(type == PaymentTypeENUM::prePaymentRefund ? prePaid : saleOrder);
        PaymentDialogOptions options;
        options.type = type;
        options.order = orderOf("o9");
        options.onAddCustomer = []() -> QCoro::Task<> { co_return; };
        if (type == PaymentTypeENUM::unlinkedPayment) options.unlinkedPaymentInfo = unlinkedInfo();
        return options;
    };
    till.answer = std::nullopt;
    for (const Case &c : cases) {
        const PaymentDialogOptions options = prepare(c.type);
        EXPECT_EQ(pay(options), c.answer) << int(c.type);
        EXPECT_EQ(log.count("openTill"), 1) << int(c.type);
        EXPECT_EQ(log.last(), "openTill") << int(c.type) << ": nothing after the gate";
    }
    // Opened: each road passes the gate once, right before its dialog.
    till.answer = true;
    for (const Case &c : cases) {
        const PaymentDialogOptions options = prepare(c.type);
        EXPECT_EQ(pay(options), std::optional<bool>(true)) << int(c.type);
        ASSERT_GE(log.size(), 2) << int(c.type);
        EXPECT_EQ(log.count("openTill"), 1) << int(c.type);
        const bool onSaleOrder = c.type == PaymentTypeENUM::openOrder || c.type == PaymentTypeENUM::prePayment ||
                                 c.type == PaymentTypeENUM::prePaymentRefund;
        EXPECT_EQ(log.mid(log.indexOf("openTill") + 1, 1),
                  QStringList({onSaleOrder ? "payment:o1@store-1" : "payment:o9@store-1"}))
            << int(c.type);
    }
}

TEST_F(PaymentEntryTest, WhatTheOpenOrderNeedsEndsTheRoadWithNone) {
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::unlinkedPayment;
    options.order = orderOf("o9");
    EXPECT_EQ(pay(options), std::optional<bool>(false)) << "no unlinked payment information";
    EXPECT_TRUE(log.isEmpty()) << "the till is not touched";

    options = {};
    bool customerAdded = false;
    options.onAddCustomer = [&customerAdded]() -> QCoro::Task<> {
        customerAdded = true;
        co_return;
    };
    EXPECT_EQ(pay(options), std::nullopt) << "no open order";
    sale.showOrder(orderOf("o1", {}));
    EXPECT_EQ(pay(options), std::nullopt) << "an order without lines";
    EXPECT_TRUE(log.isEmpty());

    // Lines that need a customer: the sale asks, and the road ends after adding one starts.
    OrderItem needsCustomer = line("i1");
    needsCustomer.allowedActions = {AllowedActionENUM::customerRequired};
    sale.showOrder(orderOf("o1", {needsCustomer}));
    sale.customerAnswer = CustomerMissingDialogResultENUM::addCustomer;
    EXPECT_EQ(pay(options), std::nullopt);
    EXPECT_EQ(log, QStringList({"customerInfo:1:0"}));
    EXPECT_TRUE(customerAdded);

    struct Case {
        const char *name;
        bool centralWarehouse;
        bool consentNeeded;
        bool consent;
        QStringList log;
    } cases[] = {{"central warehouse refused", false, true, true, {"centralWarehouse"}},
                 {"consent refused", true, true, false, {"centralWarehouse", "consent:o1"}},
                 {"consent given", true, true, true, {"centralWarehouse", "consent:o1", "openTill", "payment:o1@store-1", "settled"}},
                 {"no consent needed", true, false, false, {"centralWarehouse", "openTill", "payment:o1@store-1", "settled"}}};
    for (const Case &c : cases) {
        log.clear();
        OrderItem item = line("i1");
        if (c.consentNeeded) {
            OrderProductLinePropertyResponse property;
            property.key = QStringLiteral("CONSENT_TO_RECURRING_PAYMENT");
            property.value = QStringLiteral("PENDING");
            item.properties = {property};
        }
        Order order = orderOf("o1", {item});
        ASSERT_EQ(order.hasMissingCustomerConsentForRecurringPayment(), c.consentNeeded) << c.name;
        sale.showOrder(order);
        sale.centralWarehouseAnswer = c.centralWarehouse;
        sale.consentAnswer = c.consent;
        pay(options);
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST_F(PaymentEntryTest, AnOfferIsPaidAsTheOrderItBecomes) {
    Order offer = orderOf("o1");
    offer.type = OrderTypeENUM::offer;
    sale.showOrder(offer);
    PaymentDialogOptions options;
    options.onAddCustomer = []() -> QCoro::Task<> { co_return; };
    EXPECT_EQ(pay(options), std::nullopt) << "declined";
    EXPECT_EQ(log, QStringList({"centralWarehouse", "offer:o1"}));

    log.clear();
    Order changed = orderOf("o1");
    changed.storeUid = QStringLiteral("store-2");
    sale.offerAnswer = changed;
    EXPECT_EQ(pay(options), std::optional<bool>(true));
    EXPECT_EQ(log, QStringList({"centralWarehouse", "offer:o1", "openTill", "payment:o1@store-2", "settled"}));
}

TEST_F(PaymentEntryTest, TheSaleHearsWhatThePaymentEnded) {
    struct Case {
        const char *name;
        bool selectedLines;
        OrderPaymentModalResult result;
        std::optional<bool> answer;
        QStringList after;
    } cases[] = {
        {"whole order settled", false, {true, false, false}, true, {"settled"}},
        {"selected lines settle the order", true, {true, false, false}, true, {"refresh"}},
        {"not settled", false, {false, false, false}, false, {"refresh"}},
        {"hand-out asked", false, {true, true, false}, true, {"deliver:o1", "settled"}},
    };
    for (const Case &c : cases) {
        log.clear();
        sale.showOrder(orderOf("o1", {line("i1"), line("i2")}));
        PaymentDialogOptions options;
        options.onAddCustomer = []() -> QCoro::Task<> { co_return; };
        if (c.selectedLines) options.orderItems = QList<OrderItem>{line("i2")};
        opener.answer = c.result;
        EXPECT_EQ(pay(options), c.answer) << c.name;
        EXPECT_EQ(log.mid(3), c.after) << c.name;
        EXPECT_EQ(opener.opened.last(), options) << c.name;
    }
    // No result: nothing more happens.
    log.clear();
    opener.answer = std::nullopt;
    PaymentDialogOptions options;
    options.onAddCustomer = []() -> QCoro::Task<> { co_return; };
    EXPECT_EQ(pay(options), std::nullopt);
    EXPECT_EQ(log, QStringList({"centralWarehouse", "openTill", "payment:o1@store-1"}));
}

TEST_F(PaymentEntryTest, PrePaymentConfirmsOrKeepsTheOrderOpenOnlyWhileTheSaleShowsIt) {
    struct Case {
        const char *name;
        OrderPaymentModalResult result;
        bool saleMovesOn;
        std::optional<bool> answer;
        QStringList log;
    } cases[] = {
        {"settled", {true, false, false}, false, true, {"openTill", "payment:o1@store-1", "confirmed"}},
        {"settled, kept open", {true, false, true}, false, true, {"openTill", "payment:o1@store-1", "refresh"}},
        {"not settled", {false, false, false}, false, false, {"openTill", "payment:o1@store-1", "refresh"}},
        {"sale shows another order", {true, false, false}, true, true, {"openTill", "payment:o1@store-1"}},
    };
    for (const Case &c : cases) {
        log.clear();
        sale.showOrder(orderOf("o1"));
        opener.answer = c.result;
        opener.whileOpen = [&] {
            if (c.saleMovesOn) sale.showOrder(orderOf("o2"));
        };
        PaymentDialogOptions options;
        options.type = PaymentTypeENUM::prePayment;
        options.order = orderOf("o1");
        EXPECT_EQ(pay(options), c.answer) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST_F(PaymentEntryTest, PrePaymentWithoutCustomerAddsOneFirst) {
    Order noCustomer = orderOf("o1");
    noCustomer.customerUid.clear();
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::prePayment;
    bool addsCustomer = true;
    options.onAddCustomer = [this, &addsCustomer, noCustomer]() -> QCoro::Task<> {
        log << "addCustomer";
        if (addsCustomer) sale.showOrder(orderOf("o1"));
        co_return;
    };
    struct Case {
        const char *name;
        std::optional<CustomerMissingDialogResultENUM> answer;
        bool adds;
        std::optional<bool> result;
        QStringList log;
    } cases[] = {
        {"declined", std::nullopt, true, std::nullopt, {"openTill", "customerInfo:0:1"}},
        {"changed instead", CustomerMissingDialogResultENUM::changeCustomer, true, std::nullopt, {"openTill", "customerInfo:0:1"}},
        {"added", CustomerMissingDialogResultENUM::addCustomer, true, true,
         {"openTill", "customerInfo:0:1", "addCustomer", "payment:o1@store-1", "confirmed"}},
        {"not added after all", CustomerMissingDialogResultENUM::addCustomer, false, std::nullopt,
         {"openTill", "customerInfo:0:1", "addCustomer"}},
    };
    opener.answer = OrderPaymentModalResult{true, false, false};
    for (const Case &c : cases) {
        log.clear();
        sale.showOrder(noCustomer);
        sale.customerAnswer = c.answer;
        addsCustomer = c.adds;
        EXPECT_EQ(pay(options), c.result) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
    }
    EXPECT_EQ(opener.opened.last().order->customerUid, "customer-1") << "the order as it is after the customer was added";
}

TEST_F(PaymentEntryTest, RefundTakesTheOnlyPrePaymentOrTheChosenOne) {
    // One refundable pre-payment (the other was paid back): no choice.
    Order order = orderOf("o1");
    order.settlements = {prePaymentOf("p1", -300, 1), prePaymentOf("p0", -200, 2), prePaymentOf("p2", 200, 3)};
    ASSERT_EQ(order.completedPrePaymentSettlements().size(), 1);
    sale.showOrder(order);
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::prePaymentRefund;
    options.order = orderOf("stale");
    options.refundAmount = 500;
    opener.answer = OrderPaymentModalResult{false, false, false};
    EXPECT_EQ(pay(options), std::optional<bool>(false));
    EXPECT_EQ(log, QStringList({"openTill", "payment:o1@store-1", "refresh"}));
    PaymentDialogOptions expected;
    expected.type = PaymentTypeENUM::prePaymentRefund;
    expected.order = order;
    expected.selectedPrePaymentSettlement = order.completedPrePaymentSettlements().first();
    expected.refundAmount = 300;
    EXPECT_EQ(opener.opened.last(), expected) << "only type, order, settlement and amount";
    EXPECT_FALSE(opener.opened.last().onAddCustomer);

    // Two: the user chooses; Escape gives none and no payment dialog.
    log.clear();
    order.settlements = {prePaymentOf("p1", -300, 1), prePaymentOf("p3", -500, 2)};
    sale.showOrder(order);
    std::shared_ptr<Outcome> out = start(options);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pendingRoute("SelectPrePaymentSettlementDialog"); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 5000));
    EXPECT_EQ(out->value, std::nullopt);
    EXPECT_EQ(log, QStringList({"openTill"}));

    // Chosen: the amount asked for, at most that pre-payment.
    out = start(options);
    Route *choice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice = pendingRoute("SelectPrePaymentSettlementDialog"); }, 5000));
    auto *dialog = qobject_cast<SelectPrePaymentSettlementDialog *>(choice->content());
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->rows().size(), 2);
    dialog->rows().first()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 5000));
    EXPECT_EQ(opener.opened.last().selectedPrePaymentSettlement->settlementUid, "p1");
    EXPECT_EQ(opener.opened.last().refundAmount, std::optional<qint64>(300));
}

} // namespace
} // namespace palvik::test
