// The hand-out state holder against the stand-in: the first load, the line update with its
// product-code check and serial prompt, the warehouse save, the hand-out's requests and what
// a failed or lost write leaves behind.
#include "features/orders/order_deliver/order_deliver_cubit.h"
#include "l10n/app_localizations.h"
#include "order_lines_fixture.h"

namespace palvik::test {
namespace {

class OrderDeliverCubitTest : public OrderLinesFixture {
protected:
    std::unique_ptr<OrderDeliverCubit> deliver() {
        auto cubit = std::make_unique<OrderDeliverCubit>(std::nullopt, scope->repositories().orderRepository(),
                                                         "order-1001", scope->repositories().stockRepository(), outlet,
                                                         *manager);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cubit->state().initStatus.isInProgress(); }, 5000));
        backend.server().clearRequests();
        return cubit;
    }
    static const OrderDeliverActionItem &lineOf(const OrderDeliverCubit &c, const QString &uid) {
        for (const auto &l : c.state().allItems)
            if (l.itemUid() == uid) return l;
        throw std::runtime_error("no such line");
    }
    static void setQuantity(OrderDeliverCubit &c, const QString &uid, qint64 q) {
        runTask(c.onItemChanged(uid, OrderItemDeliverUpdate{q, std::nullopt, std::nullopt}));
    }
    QString itemDeliveries(const QString &uid) const { return "POST " + orderPath() + "/items/" + uid + "/deliveries"; }
    QString itemDeliveriesPattern(const QString &uid) const {
        return "/tenants/{t}/stores/{s}/orders/order-1001/items/" + uid + "/deliveries";
    }
};

TEST_F(OrderDeliverCubitTest, TheLoadReadsTheOrderThenTheStockOfUnfinishedProductsInOneEmit) {
    addLine("open", 200, 0, 200, 0, 0);
    addLine("done", 100, 100, 0, 0, 1);
    int emits = 0;
    auto cubit = std::make_unique<OrderDeliverCubit>(QString("d-1"), scope->repositories().orderRepository(), "order-1001",
                                                     scope->repositories().stockRepository(), outlet, *manager);
    QObject::connect(cubit.get(), &CubitBase::changed, [&] { ++emits; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().initStatus.isComplete(); }, 5000));
    EXPECT_EQ(emits, 1);
    const OrderDeliverState &s = cubit->state();
    EXPECT_EQ(s.deliveryUid, QString("d-1"));
    EXPECT_TRUE(s.order.isComplete());
    ASSERT_EQ(s.allItems.size(), 2u);
    EXPECT_EQ(s.allItems[0].inputDetails, (OrderDeliverActionInputDetails{0, "", WarehouseInfo{"Shop floor", floor}}));
    EXPECT_TRUE(s.allItems[1].isFinished());
    EXPECT_EQ(s.warehouseStockDetails.keys(), QList<QString>{product(0)});
    EXPECT_EQ(s.getWarehouseStockDetailsForProduct(product(0)).size(), 2);
    QStringList paths = lines();
    ASSERT_GE(paths.size(), 3);
    EXPECT_EQ(paths[0], "GET " + orderPath());
    bool deliverRole = false;
    for (const auto &r : backend.requests())
        if (r.path.endsWith("/warehouses/access")) deliverRole = queryOf(r, "warehouseRole") == "DELIVER";
    EXPECT_TRUE(deliverRole);
}

TEST_F(OrderDeliverCubitTest, AFailedLoadIsAnErrorWithTheOrderStillLoading) {
    addLine("a", 100);
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 500, "ErrInternal", "The order service is down");
    auto cubit = deliver();
    EXPECT_EQ(cubit->state().initStatus.error, QString("The order service is down"));
    EXPECT_TRUE(cubit->state().order.isInProgress());
    runTask(cubit->onInit());
    EXPECT_TRUE(cubit->state().initStatus.isComplete());
}

TEST_F(OrderDeliverCubitTest, TogglingTakesTheReservedQuantityAndAllowedRulesHold) {
    addLine("a", 300, 0, 200);
    addLine("none-reserved", 100, 0, 0);
    addLine("unpaid", 100).orderReceiptUid.clear();
    addLine("no-action", 100).allowedActions.clear();
    addLine("own-serial", 100).serialnumber = "SN-OWN";
    auto cubit = deliver();
    runTask(cubit->onItemSelectionToggled("a"));
    EXPECT_EQ(lineOf(*cubit, "a").inputDetails.quantity, 200);
    EXPECT_TRUE(lineOf(*cubit, "a").isFullySelected());
    runTask(cubit->onItemSelectionToggled("none-reserved"));
    EXPECT_FALSE(lineOf(*cubit, "none-reserved").isSelected());
    EXPECT_FALSE(lineOf(*cubit, "unpaid").isAllowed());
    EXPECT_FALSE(lineOf(*cubit, "no-action").isAllowed());
    runTask(cubit->onItemSelectionToggled("unpaid"));
    EXPECT_FALSE(lineOf(*cubit, "unpaid").isSelected());

    // A changed serial number goes back to the line's own one on deselecting.
    setQuantity(*cubit, "own-serial", 100);
    runTask(cubit->onItemChanged("own-serial", OrderItemDeliverUpdate{std::nullopt, QString("SN-X"), std::nullopt}));
    runTask(cubit->onItemSelectionToggled("own-serial"));
    EXPECT_EQ(lineOf(*cubit, "own-serial").inputDetails.serialnumber, QString("SN-OWN"));
    EXPECT_TRUE(serials.asked.isEmpty());
}

TEST_F(OrderDeliverCubitTest, TheSerialPromptAsksWithTheLinesTermsAndKeepsTheFirstNumber) {
    needSerials(addLine("ret", -300, 0, -300), true);
    needSerials(addLine("two", 200), false);
    auto &noWarehouse = addLine("no-warehouse", 100);
    noWarehouse.warehouseUid.clear();
    needSerials(noWarehouse);
    auto cubit = deliver();

    serials.answers << QStringList{"S1", "S2", "S3"};
    runTask(cubit->onItemSelectionToggled("ret"));
    ASSERT_EQ(serials.asked.size(), 1);
    const SerialnumberItem &asked = serials.asked[0];
    EXPECT_EQ(asked.itemUid, QString("ret"));
    EXPECT_EQ(asked.availabilityType, AvailabilityTypeENUM::receive);
    EXPECT_EQ(asked.expectedQuantity, 300);
    EXPECT_FALSE(asked.skipAvailabilityCheck);
    EXPECT_EQ(asked.storeUid, backend.script().storeUid);
    EXPECT_EQ(asked.warehouseUid, QString(floor));
    EXPECT_EQ(lineOf(*cubit, "ret").inputDetails.quantity, -300);
    EXPECT_EQ(lineOf(*cubit, "ret").inputDetails.serialnumber, QString("S1"));

    serials.answers << QStringList{"T1", "T2"};
    runTask(cubit->onItemSelectionToggled("two"));
    EXPECT_EQ(serials.asked.last().availabilityType, AvailabilityTypeENUM::deliver);
    EXPECT_TRUE(serials.asked.last().skipAvailabilityCheck);
    EXPECT_EQ(lineOf(*cubit, "two").inputDetails.serialnumber, QString("T1"));

    // A warehouse change while selected and the edit button both ask again; a dismissed prompt
    // leaves the line as it was.
    serials.answers << QStringList{"U1", "U2"};
    runTask(cubit->onOrderItemWarehouseChanged("two", {"Back store", back}));
    EXPECT_EQ(serials.asked.last().warehouseUid, QString(back));
    EXPECT_EQ(lineOf(*cubit, "two").inputDetails.serialnumber, QString("U1"));
    const OrderDeliverActionItem before = lineOf(*cubit, "two");
    runTask(cubit->onItemChanged("two", OrderItemDeliverUpdate{std::nullopt, QString(), std::nullopt}));
    EXPECT_EQ(serials.asked.size(), 4);
    EXPECT_EQ(lineOf(*cubit, "two"), before);

    // No warehouse: selected without asking.
    runTask(cubit->onItemSelectionToggled("no-warehouse"));
    EXPECT_EQ(serials.asked.size(), 4);
    EXPECT_TRUE(lineOf(*cubit, "no-warehouse").isSelected());
}

TEST_F(OrderDeliverCubitTest, SelectAllWithTheSecondPromptDismissedChangesNoLine) {
    needSerials(addLine("a", 100));
    needSerials(addLine("b", 100));
    addLine("c", 100);
    auto cubit = deliver();
    const auto before = cubit->state().allItems;
    serials.answers << QStringList{"S1"};
    runTask(cubit->onItemSelectionToggledAll());
    EXPECT_EQ(serials.asked.size(), 2);
    EXPECT_EQ(cubit->state().allItems, before);
}

TEST_F(OrderDeliverCubitTest, TheProductCodeCheckRunsOnlyWhenTheLineBecomesSelected) {
    requireGtinScan(true);
    withGtin(addLine("g", 500));
    addLine("plain", 500);
    auto cubit = deliver();
    gtin.answer = std::nullopt;
    setQuantity(*cubit, "g", 100);
    EXPECT_FALSE(lineOf(*cubit, "g").isSelected());
    gtin.answer = false; // skipped still goes on
    setQuantity(*cubit, "g", 100);
    setQuantity(*cubit, "g", 300);
    setQuantity(*cubit, "plain", 100);
    EXPECT_EQ(gtin.asked, (QStringList{"g", "g"}));
    EXPECT_EQ(lineOf(*cubit, "g").inputDetails.quantity, 300);
}

TEST_F(OrderDeliverCubitTest, WholeUnitDigitsAndWaitingForMoreDigits) {
    const std::pair<qint64, int> digits[] = {{0, 1}, {999, 1}, {1000, 2}, {9999, 2}, {10000, 3}, {-1500, 2}};
    for (auto [q, n] : digits) EXPECT_EQ(OrderDeliverActionItem::wholeUnitDigitCount(q), n) << q;

    OrderItem item;
    item.quantityReserved = 1200;
    item.gtins << ProductGtin{QString("7038010000010"), std::nullopt, std::nullopt};
    OrderDeliverActionItem line(item, {}, true);
    EXPECT_TRUE(line.shouldWaitForMoreDigits(100));
    EXPECT_FALSE(line.shouldWaitForMoreDigits(1200));
    EXPECT_FALSE(line.shouldWaitForMoreDigits(0));
    EXPECT_FALSE(OrderDeliverActionItem(item, {}, false).shouldWaitForMoreDigits(100));
    EXPECT_FALSE(line.copyWith({100, "", {}}).shouldWaitForMoreDigits(100));
    item.quantityReserved = 500;
    EXPECT_FALSE(OrderDeliverActionItem(item, {}, true).shouldWaitForMoreDigits(500));
}

TEST_F(OrderDeliverCubitTest, TheHandOutSavesWarehousesFirstThenSharesOneNewDelivery) {
    addLine("a", 300, 0, 150);
    addLine("b", 200);
    addLine("moved", 100);
    auto cubit = deliver();
    setQuantity(*cubit, "a", 150);
    setQuantity(*cubit, "b", 200);
    runTask(cubit->onOrderItemWarehouseChanged("moved", {"Back store", back}));
    EXPECT_TRUE(cubit->state().isAnyChange());
    runTask(cubit->onSubmitted());

    const QStringList expected = {"POST " + tenantPath() + "/orders/reservations", "GET " + orderPath(),
                                  "POST " + orderPath() + "/deliveries", itemDeliveries("a"), itemDeliveries("b")};
    ASSERT_EQ(lines(), expected);
    const auto &r = backend.requests();
    EXPECT_EQ(bodyOf(r[0]), (nlohmann::json{{"uid", back},
                                            {"reservationType", "WAREHOUSE"},
                                            {"orders", {{{"orderUid", "order-1001"}, {"orderItemUid", "moved"}}}}}));
    EXPECT_EQ(bodyOf(r[2]), nlohmann::json::object());
    const QString deliveryUid = backendLine("a").deliveryUid;
    EXPECT_FALSE(deliveryUid.isEmpty());
    EXPECT_EQ(backendLine("b").deliveryUid, deliveryUid);
    EXPECT_EQ(bodyOf(r[3]), (nlohmann::json{{"deliveryUid", deliveryUid.toStdString()},
                                            {"quantityDelivered", 150},
                                            {"serialnumber", ""},
                                            {"sku", "SKU-a"},
                                            {"warehouseUid", floor}}));
    EXPECT_EQ(backendLine("moved").warehouseUid, QString(back));
    const OrderDeliverState &s = cubit->state();
    ASSERT_TRUE(s.deliverySubmissionState.isComplete());
    EXPECT_EQ(s.deliverySubmissionState.data, 3);
    EXPECT_EQ(s.order.value().items[1].quantityDelivered, 200);
    EXPECT_EQ(AppLocalizations::current().orderHandlingOrderDeliverySubmissionSuccessfulText(3),
              QString("3 products was delivered"));
}

TEST_F(OrderDeliverCubitTest, ALineWithADeliveryUsesItsOwnAndAMissingWarehouseSendsNothing) {
    runTask(scope->repositories().orderRepository().createOrderDelivery({}, "order-1001", outlet,
                                                                        backend.script().tenantUid));
    const QString own = backend.tenant().deliveries["order-1001"].last().deliveryUid;
    addLine("a", 100).deliveryUid = own;
    addLine("lost", 100).warehouseUid.clear();
    auto cubit = deliver();
    setQuantity(*cubit, "a", 100);
    setQuantity(*cubit, "lost", 100);
    runTask(cubit->onSubmitted());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(cubit->state().deliverySubmissionState.error,
              QString("Select a warehouse for all products being delivered"));
    // Pressed again: the refusal is a new state, so the dialog tells it again.
    int emits = 0;
    QObject::connect(cubit.get(), &CubitBase::changed, [&] { ++emits; });
    runTask(cubit->onSubmitted());
    EXPECT_EQ(emits, 2);
    EXPECT_TRUE(cubit->state().deliverySubmissionState.isError());

    setQuantity(*cubit, "lost", 0);
    runTask(cubit->onSubmitted());
    ASSERT_EQ(lines(), QStringList{itemDeliveries("a")});
    EXPECT_EQ(bodyOf(backend.requests()[0])["deliveryUid"], own.toStdString());
}

TEST_F(OrderDeliverCubitTest, AFailedThirdHandOutIsRetriedAloneOnTheDeliveryMadeBefore) {
    addLine("a", 100);
    addLine("b", 100);
    addLine("c", 300, 0, 300);
    auto cubit = deliver();
    runTask(cubit->onItemSelectionToggledAll());
    backend.failNext("POST", itemDeliveriesPattern("c"), 500, "ErrInternal", "The stock service is down");
    runTask(cubit->onSubmitted());
    const OrderDeliverState &s = cubit->state();
    ASSERT_TRUE(s.deliverySubmissionState.isError());
    EXPECT_EQ(s.deliverySubmissionState.error, QString("The stock service is down"));
    EXPECT_TRUE(lineOf(*cubit, "a").isFinished());
    EXPECT_FALSE(lineOf(*cubit, "a").isSelected());
    EXPECT_TRUE(lineOf(*cubit, "b").isFinished());
    EXPECT_EQ(lineOf(*cubit, "c").inputDetails.quantity, 300);
    EXPECT_EQ(s.order.value().items[1].quantityDelivered, 100);

    const QString made = backendLine("a").deliveryUid;
    backend.server().clearRequests();
    runTask(cubit->onSubmitted());
    ASSERT_EQ(lines(), QStringList{itemDeliveries("c")});
    EXPECT_EQ(bodyOf(backend.requests()[0])["deliveryUid"], made.toStdString());
    EXPECT_EQ(cubit->state().deliverySubmissionState.data, 3);
    EXPECT_EQ(backend.tenant().deliveries["order-1001"].size(), 1);
}

TEST_F(OrderDeliverCubitTest, ALostAnswerCountsByTheReReadOrderAndIsNeverSentTwice) {
    addLine("a", 100);
    addLine("b", 200);
    addLine("c", 100);
    auto cubit = deliver();
    runTask(cubit->onItemSelectionToggledAll());
    backend.dropAnswerAfterApply("POST", itemDeliveriesPattern("b"));
    runTask(cubit->onSubmitted());
    ASSERT_TRUE(cubit->state().deliverySubmissionState.isError());
    EXPECT_TRUE(lineOf(*cubit, "b").isFinished());
    EXPECT_FALSE(lineOf(*cubit, "b").isSelected());
    EXPECT_TRUE(lineOf(*cubit, "c").isSelected());

    backend.server().clearRequests();
    runTask(cubit->onSubmitted());
    EXPECT_EQ(lines(), QStringList{itemDeliveries("c")});
    EXPECT_EQ(backend.appliedWrites("deliverOrderItem"), 3);
    EXPECT_EQ(backendLine("b").quantityDelivered, 200);
}

TEST_F(OrderDeliverCubitTest, AFailedWarehouseSaveShowsTheLinesAsTheBackendHasThem) {
    addLine("a", 100);
    addLine("b", 100);
    auto cubit = deliver();
    runTask(cubit->onOrderItemWarehouseChanged("a", {"Back store", back}));
    runTask(cubit->onOrderItemWarehouseChanged("b", {"Back store", back}));
    // Both moves are made; the read after them fails.
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 500, "ErrInternal", "Busy");
    runTask(cubit->onSaveWarehouseChanges());
    ASSERT_TRUE(cubit->state().saveWarehouseChangesState.isError());
    EXPECT_FALSE(cubit->state().isAnyChange());
    EXPECT_EQ(lineOf(*cubit, "a").item.warehouseUid, QString(back));

    runTask(cubit->onOrderItemWarehouseChanged("a", {"Shop floor", floor}));
    backend.server().clearRequests();
    runTask(cubit->onSaveWarehouseChanges());
    EXPECT_TRUE(cubit->state().saveWarehouseChangesState.isComplete());
    EXPECT_EQ(lines(), (QStringList{"POST " + tenantPath() + "/orders/reservations", "GET " + orderPath()}));
    EXPECT_EQ(backendLine("a").warehouseUid, QString(floor));
    EXPECT_EQ(cubit->state().order.value().items[0].warehouseUid, QString(floor));
}

} // namespace
} // namespace palvik::test
