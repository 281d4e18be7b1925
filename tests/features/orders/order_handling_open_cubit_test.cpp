// The order handling state holder against the stand-in: the load with its filled-in template and
// starting choices, the line update with its serial prompt, the message choices, the handling's
// state, the prints, the shipping labels and the completion with its follow-up steps.
#include "features/orders/order_handling_open/order_handling_open_cubit.h"
#include "l10n/app_localizations.h"
#include "order_handling_fixture.h"

namespace palvik::test {
namespace {

class OrderHandlingOpenCubitTest : public OrderHandlingFixture {
protected:
    std::unique_ptr<OrderHandlingOpenCubit> open(bool clear = true) {
        Repositories &r = scope->repositories();
        auto cubit = std::make_unique<OrderHandlingOpenCubit>(
            r.deliveryRepository(), handling, r.notificationRepository(), r.orderHandlingRepository(),
            orderHandlingUid, r.orderRepository(), "order-1001", r.stockRepository(), outlet, r.templateRepository(),
            *manager);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cubit->state().initStatus.isInProgress(); }, 5000));
        if (clear) backend.server().clearRequests();
        return cubit;
    }
    static const OrderHandlingOpenActionItem &lineOf(const OrderHandlingOpenCubit &c, const QString &uid) {
        for (const auto &l : c.state().allItems)
            if (l.itemUid() == uid) return l;
        throw std::runtime_error("no such line");
    }
    static void mark(OrderHandlingOpenCubit &c, const QString &uid, bool on = true) {
        runTask(c.onItemChanged(uid, OrderItemHandlingOpenUpdate{on, std::nullopt, std::nullopt}));
    }
    void requireSerials() { handling.requireSerialnumberForComplete = true; }
};

TEST_F(OrderHandlingOpenCubitTest, TheLoadFillsTheTemplateInOnePassAndSetsTheStartingChoices) {
    addLine("a", 100);
    auto cubit = open();
    const OrderHandlingOpenState &s = cubit->state();
    ASSERT_TRUE(s.initStatus.isComplete()) << s.initStatus.error.value_or("").toStdString();
    EXPECT_EQ(s.customerMessageTemplate, QString("Kari 1001 1001 Sentrum, Gate 1, 0150 Oslo {{.Foo}}"));
    EXPECT_EQ(s.submissionOptions.customerMessage, s.customerMessageTemplate);
    EXPECT_TRUE(s.submissionOptions.sendSMS);
    EXPECT_TRUE(s.submissionOptions.sendEmail);
    EXPECT_EQ(s.submissionOptions.customerMobile, QString("+4791234567"));
    EXPECT_EQ(s.submissionOptions.customerEmail, QString("kari@example.com"));
    EXPECT_TRUE(s.submissionOptions.createProfraktShippingLabel);
    ASSERT_EQ(s.orderHandling()->orderHandlingUid, QString(orderHandlingUid));
    EXPECT_EQ(s.allItems.size(), 1u);
    EXPECT_FALSE(s.allItems[0].isFinished());
    EXPECT_EQ(s.allItems[0].inputDetails, (OrderHandlingOpenActionInputDetails{false, "", WarehouseInfo{"Shop floor", floor}}));

    // A placeholder typed into a value stays as typed; an unclosed one is plain text.
    Order order;
    order.orderNumber = "7";
    order.customerAddress.displayName = "{{.StoreName}}";
    Store store;
    store.name = "Sentrum";
    EXPECT_EQ(fillCompletionTemplate("{{.CustomerName}} at {{.StoreName}} {{.OrderNumber", order, store),
              QString("{{.StoreName}} at Sentrum {{.OrderNumber"));
    EXPECT_EQ(fillCompletionTemplate("{{.Bad}}{{.OrderNumber}}", order, store), QString("{{.Bad}}7"));
}

TEST_F(OrderHandlingOpenCubitTest, StartingChoicesFollowTheExtensionTheTriggerAndTheDeliveries) {
    addLine("a", 100);
    useHandlingPrinters();
    {
        auto cubit = open();
        EXPECT_TRUE(cubit->state().submissionOptions.printPickupNote);
        ASSERT_TRUE(cubit->state().submissionOptions.pickupNotePrinter);
        EXPECT_EQ(cubit->state().submissionOptions.pickupNotePrinter->printerUid, QString("L"));
    }
    setSmsExtension(false);
    handling.triggers << HandlingTrigger{true, HandlingTriggerENUM::autoPrintPickupLabels};
    backend.tenant().deliveries["order-1001"][0].shipping->shippingId = 42;
    {
        auto cubit = open();
        const SubmissionOptions &o = cubit->state().submissionOptions;
        EXPECT_FALSE(o.sendSMS);
        EXPECT_TRUE(o.sendEmail);
        EXPECT_FALSE(o.printPickupNote);
        EXPECT_FALSE(o.createProfraktShippingLabel);
    }
    // Without a completion template: no message and nothing ticked.
    handling.templateUidForComplete.reset();
    {
        auto cubit = open();
        EXPECT_TRUE(cubit->state().customerMessageTemplate.isEmpty());
        EXPECT_FALSE(cubit->state().submissionOptions.sendEmail);
        EXPECT_FALSE(cubit->state().hasCompleteTemplate());
    }
}

TEST_F(OrderHandlingOpenCubitTest, StockIsReadWithTheReserveRoleOnlyForOpenLines) {
    addLine("a", 100);
    backend.server().clearRequests();
    auto cubit = open(false);
    bool reserve = false;
    for (const auto &r : backend.requests())
        if (r.path.endsWith("/warehouses/access")) reserve = queryOf(r, "warehouseRole") == "RESERVE";
    EXPECT_TRUE(reserve);
    EXPECT_FALSE(cubit->state().getWarehouseStockDetailsForProduct(product(0)).isEmpty());

    setHandlingState(api::HandlingStateENUM::complete);
    backend.server().clearRequests();
    auto done = open(false);
    ASSERT_TRUE(done->state().initStatus.isComplete());
    EXPECT_TRUE(done->state().allItems[0].isFinished());
    EXPECT_TRUE(done->state().warehouseStockDetails.isEmpty());
    for (const auto &r : backend.requests()) EXPECT_FALSE(r.path.contains("/warehouses")) << r.path.toStdString();
    // Nothing can be marked, so completing does nothing.
    runTask(done->onItemSelectionToggled("a"));
    runTask(done->onSubmitted());
    EXPECT_TRUE(done->state().handlingSubmissionState.isIdle());
}

TEST_F(OrderHandlingOpenCubitTest, AFailedLoadKeepsWhatCameBeforeAndTheRetryLoads) {
    addLine("a", 100);
    backend.failNext("GET", "/tenants/{t}/templates/{u}", 500, "ErrInternal", "Templates are down");
    auto cubit = open();
    EXPECT_EQ(cubit->state().initStatus.error, QString("Templates are down"));
    EXPECT_TRUE(cubit->state().order.isComplete());
    runTask(cubit->onInit());
    EXPECT_TRUE(cubit->state().initStatus.isComplete());
}

TEST_F(OrderHandlingOpenCubitTest, TheLineUpdateAsksForASerialNumberOnlyWhereTheRulesSay) {
    requireSerials();
    needSerials(addLine("ret", -300, 0, -300), true);
    {
        auto &own = addLine("own", 100);
        own.serialnumber = "SN-OWN";
        needSerials(own, false);
    }
    addLine("plain", 100);
    auto cubit = open();

    serials.answers << QStringList{"S1", "S2", "S3"};
    mark(*cubit, "ret");
    ASSERT_EQ(serials.asked.size(), 1);
    EXPECT_EQ(serials.asked[0].availabilityType, AvailabilityTypeENUM::receive);
    // Pieces to scan, so a return line asks for a positive count.
    EXPECT_EQ(serials.asked[0].expectedQuantity, 300);
    EXPECT_FALSE(serials.asked[0].skipAvailabilityCheck);
    EXPECT_EQ(serials.asked[0].storeUid, backend.script().storeUid);
    EXPECT_EQ(serials.asked[0].warehouseUid, QString(floor));
    EXPECT_EQ(lineOf(*cubit, "ret").inputDetails, (OrderHandlingOpenActionInputDetails{true, "S1", {"Shop floor", floor}}));

    // A line with its own number and a plain line are marked without a prompt.
    mark(*cubit, "own");
    mark(*cubit, "plain");
    EXPECT_EQ(serials.asked.size(), 1);
    EXPECT_TRUE(lineOf(*cubit, "own").isSelected());

    // A new warehouse asks again (skip flag from the line's actions); a dismissed prompt changes nothing.
    runTask(cubit->onOrderItemWarehouseChanged("own", WarehouseInfo{"Back room", back}));
    ASSERT_EQ(serials.asked.size(), 2);
    EXPECT_TRUE(serials.asked[1].skipAvailabilityCheck);
    EXPECT_EQ(serials.asked[1].warehouseUid, QString(back));
    EXPECT_EQ(lineOf(*cubit, "own").inputDetails.warehouse.warehouseUid, QString(floor));

    // The edit control's empty serial number asks too.
    serials.answers << QStringList{"S9"};
    runTask(cubit->onItemChanged("own", OrderItemHandlingOpenUpdate{std::nullopt, QString(), std::nullopt}));
    EXPECT_EQ(serials.asked.size(), 3);
    EXPECT_EQ(lineOf(*cubit, "own").inputDetails.serialnumber, QString("S9"));

    // Unmarking gives the line's own number back and keeps a changed warehouse, which still counts.
    serials.answers << QStringList{"S10"};
    runTask(cubit->onOrderItemWarehouseChanged("own", WarehouseInfo{"Back room", back}));
    mark(*cubit, "own", false);
    EXPECT_EQ(lineOf(*cubit, "own").inputDetails, (OrderHandlingOpenActionInputDetails{false, "SN-OWN", {"Back room", back}}));
    mark(*cubit, "ret", false);
    mark(*cubit, "plain", false);
    EXPECT_TRUE(cubit->state().isAnySelected());

    // A handling that does not require serial numbers never asks.
    handling.requireSerialnumberForComplete = false;
    auto relaxed = open();
    mark(*relaxed, "ret");
    EXPECT_EQ(serials.asked.size(), 4);
    EXPECT_TRUE(lineOf(*relaxed, "ret").isSelected());
}

TEST_F(OrderHandlingOpenCubitTest, TheMessageTogglesResetTheRecipientAndPushTheMessage) {
    addLine("a", 100);
    auto cubit = open();
    cubit->onCustomerMobileChanged("999");
    cubit->onCustomerMessageChanged("edited");
    cubit->onSendSMSToggled(); // off: the number stays, e-mail still ticked keeps the template
    EXPECT_EQ(cubit->state().submissionOptions.customerMobile, QString("999"));
    EXPECT_EQ(cubit->state().updateCustomerMessage, cubit->state().customerMessageTemplate);
    cubit->onSendEmailToggled(); // both off: the empty message
    EXPECT_EQ(cubit->state().updateCustomerMessage, QString());
    EXPECT_EQ(cubit->state().submissionOptions.customerMessage, QString());
    cubit->onSendSMSToggled(); // on: the customer's number again
    EXPECT_EQ(cubit->state().submissionOptions.customerMobile, QString("+4791234567"));
    EXPECT_EQ(cubit->state().submissionOptions.customerMessage, cubit->state().customerMessageTemplate);
    // The next change drops the one-shot text.
    cubit->onCustomerMessageChanged("x");
    EXPECT_FALSE(cubit->state().updateCustomerMessage);
}

TEST_F(OrderHandlingOpenCubitTest, AStateChangeSendsTheStateAloneThenReadsTheOrder) {
    addLine("a", 100);
    setHandlingState(api::HandlingStateENUM::complete);
    auto cubit = open();
    ASSERT_TRUE(lineOf(*cubit, "a").isFinished());
    runTask(cubit->onUpdateOrderHandlingStatus(HandlingStateENUM::inProgress));
    EXPECT_EQ(lines(), (QStringList{"PUT " + handlingPath(), "GET " + orderPath()}));
    EXPECT_EQ(bodiesOf("PUT " + handlingPath()).first(), nlohmann::json::parse(R"({"state":"IN_PROGRESS"})"));
    EXPECT_TRUE(cubit->state().updateOrderHandlingStatusState.isComplete());
    EXPECT_FALSE(lineOf(*cubit, "a").isFinished());
    EXPECT_FALSE(lineOf(*cubit, "a").isSelected());

    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/handlings/{h}", 500, "ErrInternal", "No");
    runTask(cubit->onUpdateOrderHandlingStatus(HandlingStateENUM::onHold));
    EXPECT_EQ(cubit->state().updateOrderHandlingStatusState.error, QString("No"));
    cubit->onCustomerMessageChanged("x");
    EXPECT_TRUE(cubit->state().updateOrderHandlingStatusState.isIdle());
}

TEST_F(OrderHandlingOpenCubitTest, ThePrintsSendTheirTypesAndLines) {
    addLine("a", 100);
    addLine("b", 100);
    useHandlingPrinters();
    auto cubit = open();
    mark(*cubit, "a");
    runTask(cubit->onPrintPickNote("P"));
    runTask(cubit->onPrintShortageNote("P"));
    runTask(cubit->onPrintPickupNote("L"));
    const auto bodies = bodiesOf("POST " + orderPath() + "/print");
    ASSERT_EQ(bodies.size(), 3);
    EXPECT_EQ(bodies[0]["type"], "PICKNOTE");
    EXPECT_EQ(bodies[0]["orderItemUids"], nlohmann::json::parse(R"(["a","b"])"));
    EXPECT_EQ(bodies[0]["orderHandlingUid"], orderHandlingUid);
    EXPECT_EQ(bodies[1]["type"], "SHORTAGENOTE");
    EXPECT_EQ(bodies[1]["orderItemUids"], nlohmann::json::parse(R"(["b"])"));
    EXPECT_EQ(bodies[2]["type"], "PICKUP");
    EXPECT_FALSE(bodies[2].contains("orderItemUids"));
    EXPECT_TRUE(cubit->state().printPickupNoteState.isComplete());
    runTask(cubit->onPrintPickNote("nope"));
    EXPECT_TRUE(cubit->state().printPickNoteState.isError());
}

TEST_F(OrderHandlingOpenCubitTest, AShippingLabelBooksOnceThenPrintsAgain) {
    addLine("a", 100);
    addDelivery("D2", profraktMethod, 77);
    addDelivery("D3", otherMethod);
    auto cubit = open();
    EXPECT_EQ(cubit->state().allProfraktDeliveries().size(), 2);
    runTask(cubit->onPrintProfraktShippingLabels("D3"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(cubit->state().printProfraktShippingLabelState.isComplete());

    runTask(cubit->onPrintProfraktShippingLabels("D1"));
    runTask(cubit->onPrintProfraktShippingLabels("D1"));
    runTask(cubit->onPrintProfraktShippingLabels("D2"));
    EXPECT_EQ(lines(), (QStringList{"POST " + profraktPath("D1"), "POST " + profraktPath("D1") + "/print-label",
                                    "POST " + profraktPath("D2") + "/print-label"}));
    EXPECT_EQ(bodiesOf("POST " + profraktPath("D1")).first(), nlohmann::json::parse(R"({"autoPrint":true})"));
    EXPECT_TRUE(backend.requests()[1].body.isEmpty());
    EXPECT_EQ(cubit->state().deliveries.last().deliveryUid, QString("D1"));
    EXPECT_EQ(backend.appliedWrites("createProfraktDeliveryForOrder"), 1);
}

TEST_F(OrderHandlingOpenCubitTest, ALostBookingAnswerIsReadBackSoTheNextPressPrints) {
    addLine("a", 100);
    auto cubit = open();
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/{d}/profrakt");
    runTask(cubit->onPrintProfraktShippingLabels("D1"));
    EXPECT_TRUE(cubit->state().printProfraktShippingLabelState.isError());
    runTask(cubit->onPrintProfraktShippingLabels("D1"));
    EXPECT_EQ(backend.appliedWrites("createProfraktDeliveryForOrder"), 1);
    EXPECT_EQ(lines().last(), "POST " + profraktPath("D1") + "/print-label");
}

TEST_F(OrderHandlingOpenCubitTest, TheGuardsSendNothing) {
    requireSerials();
    addLine("a", 100);
    auto &noWarehouse = addLine("b", 100);
    noWarehouse.warehouseUid.clear();
    needSerials(noWarehouse);
    auto cubit = open();
    runTask(cubit->onSubmitted()); // nothing marked
    EXPECT_TRUE(cubit->state().handlingSubmissionState.isIdle());
    mark(*cubit, "a");
    mark(*cubit, "b");
    runTask(cubit->onSubmitted());
    EXPECT_EQ(cubit->state().handlingSubmissionState.error,
              AppLocalizations::current().orderHandlingOrderDeliveryMissingWarehouseError());
    mark(*cubit, "b", false);
    cubit->onCustomerMobileChanged("  ");
    runTask(cubit->onSubmitted());
    EXPECT_EQ(cubit->state().handlingSubmissionState.error, QString("Enter a mobile number or untick “Send SMS”"));
    cubit->onSendSMSToggled();
    cubit->onCustomerEmailChanged("");
    runTask(cubit->onSubmitted());
    EXPECT_EQ(cubit->state().handlingSubmissionState.error, QString("Enter an email address or untick “Send email”"));
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(OrderHandlingOpenCubitTest, CompletionRunsItsStepsInOrderAndBooksOnce) {
    addLine("a", 100);
    addLine("b", 100);
    useHandlingPrinters();
    auto cubit = open();
    mark(*cubit, "a");
    mark(*cubit, "b");
    runTask(cubit->onOrderItemWarehouseChanged("b", WarehouseInfo{"Back room", back}));
    runTask(cubit->onSubmitted());
    ASSERT_TRUE(cubit->state().handlingSubmissionState.isComplete())
        << cubit->state().handlingSubmissionState.error.value_or("").toStdString();
    const QStringList expected{"PUT " + orderPath() + "/items/b",
                               "PUT " + handlingPath(),
                               "GET " + orderPath(),
                               "POST " + notificationsPath(),
                               "POST " + notificationsPath(),
                               "POST " + orderPath() + "/print",
                               "POST " + profraktPath("D1")};
    EXPECT_EQ(lines(), expected);
    const auto item = bodiesOf("PUT " + orderPath() + "/items/b").first();
    EXPECT_EQ(item, nlohmann::json::parse(R"({"serialnumber":"","warehouseUid":"dev-warehouse-back","reservationType":"WAREHOUSE"})"));
    EXPECT_EQ(bodiesOf("PUT " + handlingPath()).first(), nlohmann::json::parse(R"({"state":"COMPLETE"})"));
    const auto notes = bodiesOf("POST " + notificationsPath());
    EXPECT_EQ(notes[0]["messageType"], "SMS");
    EXPECT_EQ(notes[0]["recipient"], "+4791234567");
    EXPECT_EQ(notes[0]["orderUid"], "order-1001");
    EXPECT_EQ(notes[1]["messageType"], "EMAIL");
    EXPECT_EQ(notes[1]["subject"], "Packing - 1001");
    EXPECT_EQ(notes[1]["message"], "Kari 1001 1001 Sentrum, Gate 1, 0150 Oslo {{.Foo}}");
    EXPECT_EQ(bodiesOf("POST " + orderPath() + "/print").first(),
              nlohmann::json::parse(R"({"type":"PICKUP","printerUid":"L","orderHandlingUid":"OH"})"));
    for (const auto &l : cubit->state().allItems) {
        EXPECT_TRUE(l.isFinished());
        EXPECT_FALSE(l.isSelected());
        EXPECT_FALSE(l.isWarehouseChanged());
    }
    EXPECT_FALSE(cubit->state().isAnySelected());
    // The booked delivery is kept: the shipping label prints it again.
    ASSERT_EQ(cubit->state().alreadyCreatedProfraktDeliveries().size(), 1);
    backend.server().clearRequests();
    runTask(cubit->onPrintProfraktShippingLabels("D1"));
    EXPECT_EQ(lines(), QStringList{"POST " + profraktPath("D1") + "/print-label"});
    EXPECT_EQ(backend.appliedWrites("createProfraktDeliveryForOrder"), 1);

    // Set back: the lines open again, unmarked.
    runTask(cubit->onUpdateOrderHandlingStatus(HandlingStateENUM::inProgress));
    EXPECT_FALSE(lineOf(*cubit, "a").isFinished());
    EXPECT_FALSE(lineOf(*cubit, "a").isSelected());
}

TEST_F(OrderHandlingOpenCubitTest, FailedFollowUpStepsAreJoinedAndTheRestStillRuns) {
    addLine("a", 100);
    useHandlingPrinters(false);
    auto cubit = open();
    cubit->onPrintPickupLabelsToggled(); // no label printer: ticked by hand
    mark(*cubit, "a");
    backend.failNext("POST", "/tenants/{t}/stores/{s}/notifications", 500, "ErrInternal", "SMS gateway is down");
    runTask(cubit->onSubmitted());
    const AppLocalizations &t = AppLocalizations::current();
    const QString noPrinter = t.noPrintersSupportingAction(t.pickupLabel());
    EXPECT_EQ(cubit->state().handlingSubmissionState.error, "SMS gateway is down\n" + noPrinter);
    EXPECT_TRUE(lineOf(*cubit, "a").isFinished());
    EXPECT_EQ(bodiesOf("POST " + notificationsPath()).size(), 2);
    EXPECT_EQ(backend.appliedWrites("createProfraktDeliveryForOrder"), 1);
    backend.server().clearRequests();
    runTask(cubit->onPrintProfraktShippingLabels("D1"));
    EXPECT_EQ(lines(), QStringList{"POST " + profraktPath("D1") + "/print-label"});
    EXPECT_EQ(backend.appliedWrites("createProfraktDeliveryForOrder"), 1);
}

TEST_F(OrderHandlingOpenCubitTest, AFailedHandlingUpdateStopsTheCompletionWithTheLinesMarked) {
    addLine("a", 100);
    auto cubit = open();
    mark(*cubit, "a");
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/handlings/{h}", 500, "ErrInternal", "Handling is locked");
    runTask(cubit->onSubmitted());
    EXPECT_EQ(cubit->state().handlingSubmissionState.error, QString("Handling is locked"));
    EXPECT_TRUE(lineOf(*cubit, "a").isSelected());
    EXPECT_EQ(lines(), QStringList{"PUT " + handlingPath()});
}

} // namespace
} // namespace palvik::test
