// The credit state holder against the stand-in: the load with its reasons, return warehouses
// and credited orders, the row rules and serial prompt, the credit's requests, and a credit
// made at most once when a line fails or its answer is lost.
#include "features/orders/order_credit/order_credit_cubit.h"
#include "l10n/app_localizations.h"
#include "order_lines_fixture.h"

#include <QRegularExpression>

namespace palvik::test {
namespace {

class OrderCreditCubitTest : public OrderLinesFixture {
protected:
    void SetUp() override {
        OrderLinesFixture::SetUp();
        setDefaultReturnWarehouse(back);
    }
    void setDefaultReturnWarehouse(const QString &uid) {
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.defaultReturnWarehouseUid = uid;
        info.storeInfo.defaultWarehouseUid = floor;
        runTask(manager->setDeviceInfo(info));
    }
    // A settled line that may be credited, handed out unless delivered says otherwise.
    api::OrderItemResponseSchema &creditable(const QString &uid, qint64 ordered, qint64 credited = 0,
                                             std::optional<qint64> delivered = std::nullopt) {
        api::OrderItemResponseSchema &l = addLine(uid, ordered, delivered.value_or(ordered), 0, credited);
        l.allowedActions = {api::AllowedActionENUM::credit};
        return l;
    }
    std::unique_ptr<OrderCreditCubit> credit() {
        auto &r = scope->repositories();
        auto cubit = std::make_unique<OrderCreditCubit>(r.orderRepository(), "order-1001", r.reasonsRepository(), outlet,
                                                        r.warehouseRepository(), *manager);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !cubit->state().initStatus.isInProgress() && !cubit->state().alreadyCreditedOrderItemsOrders.isInProgress();
        }, 5000));
        backend.server().clearRequests();
        return cubit;
    }
    static const OrderCreditActionItem &rowOf(const OrderCreditCubit &c, const QString &uid) {
        for (const auto &l : c.state().allItems)
            if (l.itemUid() == uid) return l;
        throw std::runtime_error("no such row");
    }
    static void setQuantity(OrderCreditCubit &c, const QString &uid, std::optional<qint64> q) {
        runTask(c.onItemChanged(uid, OrderItemCreditUpdate{q}));
    }
    QString deviceStore() const { return backend.script().storeUid; }
    QString deviceOrders() const { return tenantPath() + "/stores/" + deviceStore() + "/orders"; }
    static constexpr const char *itemsPattern = "/tenants/{t}/stores/{s}/orders/{o}/items";
    QList<devbackend::BackendRequest> posts(const QString &suffix) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith(suffix)) out << r;
        return out;
    }
    // Two lines a and b selected whole; a credit order with a's line made before b is sent.
    std::unique_ptr<OrderCreditCubit> twoSelected() {
        creditable("a", 100);
        creditable("b", 200);
        auto cubit = credit();
        runTask(cubit->onItemSelectionToggledAll());
        return cubit;
    }
    // Arms fault once the first line of the credit is answered, so it hits the second line.
    void onSecondLine(OrderCreditCubit &cubit, std::function<void()> fault) {
        auto armed = std::make_shared<bool>(false);
        QObject::connect(&cubit, &CubitBase::changed, &cubit, [&cubit, armed, fault] {
            if (*armed || cubit.state().allItems.empty() || !cubit.state().allItems[0].inCreditOrder) return;
            *armed = true;
            fault();
        });
    }
};

TEST_F(OrderCreditCubitTest, TheLoadReadsOrderReasonsAndReturnWarehousesAndPreselectsTheDefault) {
    creditable("a", 100);
    auto &r = scope->repositories();
    auto cubit = std::make_unique<OrderCreditCubit>(r.orderRepository(), "order-1001", r.reasonsRepository(), outlet,
                                                    r.warehouseRepository(), *manager);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().initStatus.isComplete(); }, 5000));
    const OrderCreditState &s = cubit->state();
    ASSERT_EQ(lines().size(), 3);
    EXPECT_EQ(lines()[0], "GET " + orderPath());
    EXPECT_EQ(lines()[1], "GET " + tenantPath() + "/reasons");
    EXPECT_EQ(queryOf(backend.requests()[1], "reasonType"), "RETURN");
    EXPECT_EQ(lines()[2], "GET " + tenantPath() + "/stores/" + deviceStore() + "/warehouses/access");
    EXPECT_EQ(queryOf(backend.requests()[2], "warehouseRole"), "RETURN");
    EXPECT_TRUE(queryOf(backend.requests()[2], "pageSize").isEmpty());
    ASSERT_TRUE(s.selectedWarehouse.has_value());
    EXPECT_EQ(s.selectedWarehouse->warehouseUid, QString(back));
    EXPECT_EQ(s.creditReasons.value().size(), 3);
    EXPECT_EQ(s.allItems.size(), 1u);
    // Without credit links nothing more is read.
    EXPECT_TRUE(s.alreadyCreditedOrderItemsOrders.isIdle());

    // No default return warehouse: the store's default one.
    setDefaultReturnWarehouse("");
    auto second = credit();
    EXPECT_EQ(second->state().selectedWarehouse->warehouseUid, QString(floor));
}

TEST_F(OrderCreditCubitTest, CreditedOrdersAreReadEachInItsOwnStoreOneAfterTheOther) {
    api::OrderItemResponseSchema &l = creditable("a", 300, 200);
    // C2 was made at this device's store, not the credited order's.
    const QString own = deviceStore();
    for (const auto &[uid, store] : {std::pair<QString, QString>{"C1", "dev-store-2"}, std::pair<QString, QString>{"C2", own}}) {
        api::OrderResponseSchema &c = addOrder(uid);
        c.orderUid = uid;
        c.storeUid = store;
        api::OrderItemResponseSchema cl;
        cl.orderItemUid = uid + "-line";
        cl.quantityOrdered = -100;
        cl.orderLinks << api::OrderLinkTypeSchema{"order-1001", "a", "1001", outlet, api::OrderLinkTypeResponseENUM::credit};
        c.items << cl;
        // addOrder may move the vector: find the source line again.
        backendLine("a");
    }
    for (auto &line : backend.tenant().order("order-1001")->items) {
        if (line.orderItemUid != "a") continue;
        line.orderLinks << api::OrderLinkTypeSchema{"C1", "C1-line", "C1", "dev-store-2", api::OrderLinkTypeResponseENUM::credit};
        line.orderLinks << api::OrderLinkTypeSchema{"C2", "C2-line", "C2", own, api::OrderLinkTypeResponseENUM::credit};
        line.orderLinks << api::OrderLinkTypeSchema{"C2", "C2-line", "C2", own, api::OrderLinkTypeResponseENUM::credit};
    }
    (void)l;
    auto &r = scope->repositories();
    auto cubit = std::make_unique<OrderCreditCubit>(r.orderRepository(), "order-1001", r.reasonsRepository(), outlet,
                                                    r.warehouseRepository(), *manager);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().alreadyCreditedOrderItemsOrders.isComplete(); }, 5000))
        << cubit->state().alreadyCreditedOrderItemsOrders.error.value_or("").toStdString() << lines().join(",").toStdString();
    QStringList reads;
    for (const QString &line : lines())
        if (line.contains("/orders/C")) reads << line;
    EXPECT_EQ(reads, (QStringList{"GET " + tenantPath() + "/stores/dev-store-2/orders/C1",
                                  "GET " + tenantPath() + "/stores/" + own + "/orders/C2"}));
    const QList<Order> shown = cubit->state().getAlreadyCreditedOrdersForOrderItem(rowOf(*cubit, "a").item);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].orderUid, "C1");
    EXPECT_TRUE(cubit->state().initStatus.isComplete());

    // A failed read drops the whole list.
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/C2", 500, "ErrInternal", "Down");
    auto failed = std::make_unique<OrderCreditCubit>(r.orderRepository(), "order-1001", r.reasonsRepository(), outlet,
                                                     r.warehouseRepository(), *manager);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed->state().alreadyCreditedOrderItemsOrders.isError(); }, 5000));
    EXPECT_EQ(failed->state().alreadyCreditedOrderItemsOrders.error, QString("Down"));
    EXPECT_TRUE(failed->state().getAlreadyCreditedOrdersForOrderItem(rowOf(*failed, "a").item).isEmpty());
}

TEST_F(OrderCreditCubitTest, RowRules) {
    creditable("part", 300, 100);
    creditable("done", 200, 200);
    addLine("nocredit", 100, 100);
    creditable("negative", -100);
    auto cubit = credit();
    EXPECT_TRUE(rowOf(*cubit, "done").isFinished());
    EXPECT_FALSE(rowOf(*cubit, "done").isSelectable());
    EXPECT_FALSE(rowOf(*cubit, "nocredit").isSelectable());
    EXPECT_FALSE(rowOf(*cubit, "nocredit").isFinished());

    runTask(cubit->onItemSelectionToggled("part"));
    EXPECT_EQ(rowOf(*cubit, "part").inputDetails, (OrderCreditActionInputDetails{200, ""}));
    EXPECT_TRUE(rowOf(*cubit, "part").isFullySelected());
    runTask(cubit->onItemSelectionToggled("part"));
    EXPECT_EQ(rowOf(*cubit, "part").inputDetails, (OrderCreditActionInputDetails{0, ""}));
    setQuantity(*cubit, "part", 150);
    EXPECT_FALSE(rowOf(*cubit, "part").isFullySelected());
    EXPECT_TRUE(rowOf(*cubit, "part").isSelected());
    // The same quantity again changes nothing.
    int emits = 0;
    QObject::connect(cubit.get(), &CubitBase::changed, [&] { ++emits; });
    setQuantity(*cubit, "part", 150);
    EXPECT_EQ(emits, 0);
    EXPECT_TRUE(serials.asked.isEmpty());
}

TEST_F(OrderCreditCubitTest, AHandedOutSerialLineAsksToReceiveItsRecordedNumber) {
    auto &l = creditable("sn", 300, 100, 300);
    l.serialnumber = "ABCD5678";
    needSerials(l);
    auto &notOut = creditable("later", 100, 0, 0);
    needSerials(notOut);
    auto cubit = credit();

    runTask(cubit->onItemSelectionToggled("later"));
    EXPECT_TRUE(serials.asked.isEmpty());
    EXPECT_TRUE(rowOf(*cubit, "later").isSelected());

    // Cancelled: the row stays as it was.
    runTask(cubit->onItemSelectionToggled("sn"));
    ASSERT_EQ(serials.asked.size(), 1);
    const SerialnumberItem &asked = serials.asked[0];
    EXPECT_EQ(asked.availabilityType, AvailabilityTypeENUM::receive);
    EXPECT_EQ(asked.expectedQuantity, 200);
    EXPECT_EQ(asked.expectedSerialnumbers, QStringList{"ABCD5678"});
    EXPECT_EQ(asked.helperText, "S/N: ****5678");
    EXPECT_EQ(asked.warehouseUid, QString(back));
    EXPECT_EQ(asked.itemUid, product(0));
    EXPECT_FALSE(asked.skipAvailabilityCheck);
    EXPECT_FALSE(rowOf(*cubit, "sn").isSelected());

    serials.answers.enqueue({"X1", "X2"});
    runTask(cubit->onItemSelectionToggled("sn"));
    EXPECT_EQ(rowOf(*cubit, "sn").inputDetails, (OrderCreditActionInputDetails{200, "X1"}));

    // Without a return warehouse nothing is asked and the row stays unselected.
    runTask(cubit->onItemSelectionToggled("sn"));
    cubit->onWarehouseChanged(std::nullopt);
    runTask(cubit->onItemSelectionToggled("sn"));
    EXPECT_EQ(serials.asked.size(), 2);
    EXPECT_TRUE(cubit->state().warehouseMissing);
    EXPECT_FALSE(rowOf(*cubit, "sn").isSelected());
    cubit->onWarehouseChanged(cubit->state().warehouses[0]);
    EXPECT_FALSE(cubit->state().warehouseMissing);
}

TEST_F(OrderCreditCubitTest, ReasonsAndTheirReference) {
    creditable("a", 100);
    auto cubit = credit();
    EXPECT_FALSE(cubit->state().requireReasonReference());
    const QList<Reason> reasons = cubit->state().creditReasons.value();
    cubit->onReturnReasonChanged(reasons[2]);
    EXPECT_TRUE(cubit->state().requireReasonReference());
    cubit->onReturnReasonReferenceChanged("  RMA-7 ");
    EXPECT_EQ(cubit->state().reasonReference, QString("RMA-7"));
    cubit->onReturnReasonChanged(reasons[0]);
    EXPECT_FALSE(cubit->state().reasonReference.has_value());
    EXPECT_FALSE(cubit->state().requireReasonReference());
    // A reason not in the list needs no reference.
    cubit->onReturnReasonChanged(Reason{"OTHER", "Other", true});
    EXPECT_FALSE(cubit->state().requireReasonReference());
}

TEST_F(OrderCreditCubitTest, TheCreditIsANewOrderInTheDeviceStoreWithOneLinkedLinePerRow) {
    auto &a = creditable("a", 300, 100);
    a.reservationType = api::SalesReservationTypeENUM::purchaseorderConfirmed;
    a.itemDiscountAmount = 500;
    a.discountReasonCode = "STAFF";
    a.serialnumber = "SN-1";
    creditable("b", 100).reservationType = api::SalesReservationTypeENUM::none;
    auto cubit = credit();
    runTask(cubit->onItemSelectionToggledAll());
    runTask(cubit->onSubmitted());
    ASSERT_TRUE(cubit->state().createCreditOrderState.isComplete());
    const Order made = *cubit->state().createCreditOrderState.data;
    EXPECT_TRUE(made.items.isEmpty());
    ASSERT_EQ(lines(), (QStringList{"POST " + deviceOrders(), "POST " + deviceOrders() + "/" + made.orderUid + "/items",
                                    "POST " + deviceOrders() + "/" + made.orderUid + "/items"}));
    const nlohmann::json head = bodyOf(backend.requests()[0]);
    QStringList keys;
    for (auto it = head.begin(); it != head.end(); ++it) keys << QString::fromStdString(it.key());
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"customerAddress", "customerContactUid", "customerUid", "type", "vatFree"}));
    EXPECT_EQ(head["type"], "ORDER");
    EXPECT_EQ(head["customerUid"], customerUid);

    const nlohmann::json first = bodyOf(backend.requests()[1]);
    EXPECT_EQ(first["quantityOrdered"], -200);
    EXPECT_EQ(first["orderItemLink"], (nlohmann::json{{"linkType", "CREDIT"}, {"orderItemUid", "a"}}));
    EXPECT_EQ(first["reservationType"], "WAREHOUSE");
    EXPECT_EQ(first["warehouseUid"], back);
    EXPECT_EQ(first["serialnumber"], "SN-1");
    EXPECT_EQ(first["discountReasonCode"], "STAFF");
    EXPECT_EQ(first["itemDiscountAmount"], 500);
    EXPECT_FALSE(first.contains("returnReasonCode"));
    EXPECT_FALSE(first.contains("returnReference"));
    EXPECT_FALSE(first.contains("itemPrice"));
    EXPECT_EQ(bodyOf(backend.requests()[2])["reservationType"], "NONE");
    EXPECT_EQ(backendLine("a").quantityCredited, 300);
    EXPECT_EQ(backend.tenant().order(made.orderUid)->storeUid, deviceStore());
}

TEST_F(OrderCreditCubitTest, AReasonAndReferenceGoOnEveryLine) {
    creditable("a", 100);
    auto cubit = credit();
    runTask(cubit->onItemSelectionToggled("a"));
    cubit->onReturnReasonChanged(cubit->state().creditReasons.value()[2]);
    cubit->onReturnReasonReferenceChanged("RMA-7");
    runTask(cubit->onSubmitted());
    const nlohmann::json line = bodyOf(posts("/items").first());
    EXPECT_EQ(line["returnReasonCode"], "WARRANTY");
    EXPECT_EQ(line["returnReference"], "RMA-7");
}

// A failed or lost second line: the next submit reads the credit order and adds only what it
// lacks, to the same credit order.
TEST_F(OrderCreditCubitTest, AfterAFailedOrLostLineTheCreditOrderDecidesWhatIsStillSent) {
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost answer" : "500");
        backend.tenant().order("order-1001")->items.clear();
        const int ordersBefore = backend.appliedWrites("createOrder");
        const int linesBefore = backend.appliedWrites("createOrderItem");
        auto cubit = twoSelected();
        onSecondLine(*cubit, [&] {
            if (lost) backend.dropAnswerAfterApply("POST", itemsPattern);
            else backend.failNext("POST", itemsPattern, 500, "ErrInternal", "The order service is down");
        });
        runTask(cubit->onSubmitted());
        ASSERT_TRUE(cubit->state().createCreditOrderState.isError());
        if (!lost) EXPECT_EQ(cubit->state().createCreditOrderState.error, QString("The order service is down"));
        ASSERT_TRUE(cubit->state().creditOrder.has_value());
        const QString creditUid = cubit->state().creditOrder->orderUid;
        EXPECT_TRUE(rowOf(*cubit, "a").isFinished());
        EXPECT_TRUE(rowOf(*cubit, "b").isSelected());

        backend.server().clearRequests();
        runTask(cubit->onSubmitted());
        QStringList expected{"GET " + deviceOrders() + "/" + creditUid};
        if (!lost) expected << "POST " + deviceOrders() + "/" + creditUid + "/items";
        EXPECT_EQ(lines(), expected);
        ASSERT_TRUE(cubit->state().createCreditOrderState.isComplete());
        EXPECT_EQ(cubit->state().createCreditOrderState.data->orderUid, creditUid);
        EXPECT_EQ(backend.appliedWrites("createOrderItem") - linesBefore, 2);
        EXPECT_EQ(backend.appliedWrites("createOrder") - ordersBefore, 1);
        EXPECT_EQ(backend.tenant().order(creditUid)->items.size(), 2);
        EXPECT_EQ(backendLine("b").quantityCredited, 200);
    }
}

// The create is applied but its answer lost: the next submit finds that order and adds the
// lines to it; no second order is made.
TEST_F(OrderCreditCubitTest, AfterALostCreateTheRetryAddsToTheOrderItMade) {
    auto cubit = twoSelected();
    const int ordersBefore = backend.appliedWrites("createOrder");
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders");
    runTask(cubit->onSubmitted());
    ASSERT_TRUE(cubit->state().createCreditOrderState.isError());
    EXPECT_FALSE(cubit->state().creditOrder.has_value());
    ASSERT_EQ(backend.appliedWrites("createOrder") - ordersBefore, 1);
    const QString made = backend.tenant().orders.last().orderUid;

    backend.server().clearRequests();
    runTask(cubit->onSubmitted());
    ASSERT_TRUE(cubit->state().createCreditOrderState.isComplete());
    EXPECT_EQ(cubit->state().createCreditOrderState.data->orderUid, made);
    EXPECT_EQ(lines(), (QStringList{"POST " + tenantPath() + "/orders/search", "POST " + deviceOrders() + "/" + made + "/items",
                                    "POST " + deviceOrders() + "/" + made + "/items"}));
    EXPECT_EQ(backend.appliedWrites("createOrder") - ordersBefore, 1);
    EXPECT_EQ(backend.tenant().order(made)->items.size(), 2);
}

// Closing leaves no empty credit order behind: one whose create went unanswered, or one whose
// first line was refused, is deleted and nothing is handed back.
TEST_F(OrderCreditCubitTest, ClosingDeletesAnEmptyCreditOrder) {
    for (const bool lostCreate : {true, false}) {
        SCOPED_TRACE(lostCreate ? "lost create" : "refused first line");
        backend.tenant().order("order-1001")->items.clear();
        auto cubit = twoSelected();
        if (lostCreate) backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders");
        else backend.failNext("POST", itemsPattern, 400, "ErrInvalid", "Not creditable");
        runTask(cubit->onSubmitted());
        ASSERT_TRUE(cubit->state().createCreditOrderState.isError());
        const QString made = backend.tenant().orders.last().orderUid;
        ASSERT_NE(made, QString("order-1001"));
        ASSERT_TRUE(backend.tenant().order(made)->items.isEmpty());

        backend.server().clearRequests();
        EXPECT_FALSE(runTask(cubit->onClosing()).has_value());
        EXPECT_EQ(backend.tenant().order(made), nullptr);
        EXPECT_EQ(lines().filter(QRegularExpression("^DELETE ")), QStringList{"DELETE " + deviceOrders() + "/" + made});
    }
    // One with a line is handed back as it is.
    backend.tenant().order("order-1001")->items.clear();
    auto cubit = twoSelected();
    onSecondLine(*cubit, [&] { backend.failNext("POST", itemsPattern, 500, "ErrInternal", "Down"); });
    runTask(cubit->onSubmitted());
    const QString made = cubit->state().creditOrder->orderUid;
    const std::optional<Order> left = runTask(cubit->onClosing());
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->orderUid, made);
    EXPECT_NE(backend.tenant().order(made), nullptr);
}

TEST_F(OrderCreditCubitTest, ASecondSubmitWhileOneRunsIsIgnored) {
    auto cubit = twoSelected();
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders");
    auto firstRun = cubit->onSubmitted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    ASSERT_TRUE(cubit->isSubmitting());
    runTask(cubit->onSubmitted());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().createCreditOrderState.isComplete(); }, 5000));
    EXPECT_EQ(posts("/orders").size(), 1);
    EXPECT_EQ(posts("/items").size(), 2);
}

TEST_F(OrderCreditCubitTest, AFailedLoadIsAnErrorWithTheOrderStillLoading) {
    creditable("a", 100);
    backend.failNext("GET", "/tenants/{t}/reasons", 500, "ErrInternal", "No reasons today");
    auto cubit = credit();
    EXPECT_TRUE(cubit->state().initStatus.isError());
    EXPECT_EQ(cubit->state().initStatus.error, QString("No reasons today"));
    EXPECT_TRUE(cubit->state().order.isInProgress());
    EXPECT_TRUE(cubit->state().creditReasons.isInProgress());
    runTask(cubit->onInit());
    EXPECT_TRUE(cubit->state().initStatus.isComplete());
}

} // namespace
} // namespace palvik::test
