// The change-delivery dialog's state: the purchase selection, the start from the lines, what a
// save writes per line, and what may be submitted.
#include "features/purchase_orders/purchase_order_items_for_product_result.h"
#include "core/teskal_core_api_exception.h"
#include "features/sale/change_delivery/change_delivery_serialnumber_rules.h"
#include "features/sale/change_delivery/change_delivery_tasks.h"
#include "features/sale/change_delivery/order_item_change_delivery_state.h"
#include "l10n/exception_message.h"
#include "l10n/locale.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"

#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::FakeTimeSource;

namespace {

const QString defaultWarehouse = QStringLiteral("WD");

OrderItem line(const QString &uid, SalesReservationTypeENUM reservation = SalesReservationTypeENUM::warehouse,
               const QString &warehouseUid = QStringLiteral("W1"), const QString &deliveryUid = {}) {
    OrderItem i;
    i.orderItemUid = uid;
    i.name = QStringLiteral("Item ") + uid;
    i.quantityOrdered = 100;
    i.productType = ProductTypeENUM::stock;
    i.reservationType = reservation;
    i.warehouseUid = warehouseUid;
    i.deliveryUid = deliveryUid;
    return i;
}

OrderItem onPurchaseOrder(const QString &uid, const QString &poLine) {
    OrderItem i = line(uid, SalesReservationTypeENUM::purchaseorder);
    SalesReservationPurchaseOrder po;
    po.purchaseOrderUid = QStringLiteral("PO");
    po.purchaseOrderItemUid = poLine;
    po.purchaseOrderNumber = QStringLiteral("4711");
    i.reservationDetails.purchaseOrder = po;
    return i;
}

OrderDeliveryWithDetails delivery(const QString &uid) {
    OrderDeliveryWithDetails d;
    d.delivery.deliveryUid = uid;
    return d;
}

OrderDeliveryWithDetails pickup(const QString &uid) {
    OrderDeliveryWithDetails d = delivery(uid);
    d.delivery.storePickup = OrderDeliveryStorePickup{};
    return d;
}

OrderItemChangeDeliveryState start(QList<OrderItem> lines, QList<OrderDeliveryWithDetails> deliveries = {},
                                   QList<OrderDeliveryWithDetails> pickups = {}) {
    Order order;
    order.orderUid = QStringLiteral("O");
    order.storeUid = QStringLiteral("S");
    return OrderItemChangeDeliveryState::initial(std::move(deliveries), order, std::move(lines), std::move(pickups),
                                                 defaultWarehouse);
}

class ScriptedTile final : public OrderDeliveryTileState {
public:
    bool touched = true;
    bool submittable = true;
    bool deleted = false;
    bool sameWarehouse = false;
    bool isTouched() const override { return touched; }
    bool canSubmit() const override { return submittable; }
    bool willBeDeleted() const override { return deleted; }
    QList<OrderDeliverySaveStep> saveSteps() const override { return {}; }
    std::optional<QString> warehouseOfItem(const OrderItem &) const override { return std::nullopt; }
    bool useSameWarehouseForSelectedItems() const override { return sameWarehouse; }
    QList<WarehouseAccess> validWarehouses() const override { return {}; }
    bool useDeliveryOptionsLookup() const override { return false; }
    QList<OrderItem> joiningItems() const override { return {}; }
    QList<OrderItem> leavingItems() const override { return {}; }
    bool isPickup() const override { return false; }
    std::optional<OrderDelivery> savedDelivery() const override { return std::nullopt; }
    std::optional<DateTime> agreedPickupDate() const override { return std::nullopt; }
};

OrderDeliveryTileSnapshot tile(bool submittable = true, bool sameWarehouse = false) {
    auto t = std::make_shared<ScriptedTile>();
    t->submittable = submittable;
    t->sameWarehouse = sameWarehouse;
    return t;
}

WarehouseStockDetails stockRow(const QString &warehouseUid) {
    WarehouseStockDetails row;
    row.warehouseUid = warehouseUid;
    row.storeUid = QStringLiteral("S");
    return row;
}

} // namespace

TEST(OrderItemPurchaseSelection, IsReadFromTheLinesReservationAndComparesOnlyWhatIdentifiesTheChoice) {
    const auto fromPo = OrderItemPurchaseSelection::fromOrderItem(onPurchaseOrder("L1", "POL1"));
    ASSERT_TRUE(fromPo);
    EXPECT_EQ(fromPo->kind, OrderItemPurchaseSelectionKind::purchaseOrder);
    EXPECT_EQ(fromPo->purchaseOrderNumber, "4711");
    EXPECT_EQ(fromPo->purchaseOrderItemUid, "POL1");
    EXPECT_FALSE(fromPo->isInterStore());

    const auto request = OrderItemPurchaseSelection::fromOrderItem(line("L2", SalesReservationTypeENUM::requestPurchaseorder));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, OrderItemPurchaseSelectionKind::request);
    EXPECT_EQ(request->reservationType(), SalesReservationTypeENUM::requestPurchaseorder);
    EXPECT_FALSE(OrderItemPurchaseSelection::fromOrderItem(line("L3")));

    // Another store's line, owned by this line: that store is the seller.
    OrderItem interStore = line("L4", SalesReservationTypeENUM::purchaseOrderConfirmed);
    SalesReservationInterStorePurchaseOrder isp;
    isp.storeUid = QStringLiteral("S2");
    isp.storeName = QStringLiteral("Bergen");
    isp.purchaseOrderItemUid = QStringLiteral("ISP1");
    interStore.reservationDetails.interStorePurchaseOrder = isp;
    OrderProductLinePropertyResponse owner;
    owner.key = QStringLiteral("INTER_STORE_RESERVATION");
    interStore.properties << owner;
    const auto seller = OrderItemPurchaseSelection::fromOrderItem(interStore);
    ASSERT_TRUE(seller);
    EXPECT_EQ(seller->purchaseOrderItemUid, "ISP1");
    EXPECT_EQ(seller->sellerStoreName, "Bergen");
    EXPECT_TRUE(seller->isInterStore());

    OrderItemPurchaseSelection renumbered = *fromPo;
    renumbered.purchaseOrderNumber = QStringLiteral("9999");
    renumbered.expectedDeliveryDate = DateTime::fromMicrosecondsSinceEpoch(0, true);
    EXPECT_EQ(renumbered, *fromPo);
    renumbered.sellerStoreUid = QStringLiteral("S2");
    EXPECT_NE(renumbered, *fromPo);
}

TEST(OrderItemPurchaseSelection, FromThePickerSetsTheSellerOnlyForOtherLocationsAndMatchesLinesOneByOne) {
    PurchaseOrderItemWithOrderInfo chosen;
    chosen.purchaseOrderItemUid = QStringLiteral("POL1");
    chosen.storeUid = QStringLiteral("S2");
    chosen.storeName = QStringLiteral("Bergen");
    PurchaseOrderItemsForProductResult result;
    EXPECT_FALSE(OrderItemPurchaseSelection::fromPurchaseOrderItemsForProductResult(result)) << "no line chosen";
    result.purchaseOrderItem = chosen;
    EXPECT_FALSE(OrderItemPurchaseSelection::fromPurchaseOrderItemsForProductResult(result)->isInterStore());
    result.source = PurchaseOrderSelectionSource::otherLocations;
    EXPECT_EQ(OrderItemPurchaseSelection::fromPurchaseOrderItemsForProductResult(result)->sellerStoreUid, "S2");
    result.action = PurchaseOrderItemsForProductAction::createPurchaseOrder;
    EXPECT_EQ(OrderItemPurchaseSelection::fromPurchaseOrderItemsForProductResult(result)->kind,
              OrderItemPurchaseSelectionKind::createPurchaseOrder);

    const QList<OrderItem> lines{line("L1"), line("L2")};
    PurchaseOrderItemsForProductResult matched;
    matched.source = PurchaseOrderSelectionSource::otherLocations;
    matched.purchaseOrderItems = {chosen};
    EXPECT_TRUE(OrderItemPurchaseSelection::byItemFromPurchaseOrderItemsForProductResult(matched, lines).isEmpty());
    PurchaseOrderItemWithOrderInfo second = chosen;
    second.purchaseOrderItemUid = QStringLiteral("POL2");
    matched.purchaseOrderItems << second;
    const auto byItem = OrderItemPurchaseSelection::byItemFromPurchaseOrderItemsForProductResult(matched, lines);
    ASSERT_EQ(byItem.size(), 2);
    EXPECT_EQ(byItem.value("L2").purchaseOrderItemUid, "POL2");
    EXPECT_FALSE(byItem.value("L1").isInterStore()) << "matched lines are always the own store's";
}

TEST(OrderItemChangeDeliveryState, StartsFromWhatTheLinesShare) {
    FakeTimeSource clock;
    {
        // One handed out, one on a delivery: nothing chosen, no tile, nothing to submit.
        auto s = start({line("L1", SalesReservationTypeENUM::none), line("L2", SalesReservationTypeENUM::warehouse, "W1", "D1")},
                       {delivery("D1")});
        EXPECT_FALSE(s.isDeliverOutOptionChosen);
        EXPECT_EQ(s.deliverOutOption, DeliverOutOption::pickedUpLater);
        EXPECT_FALSE(s.selectedTileKey());
        s.sharedData = AsyncData<OrderDeliverySharedData>::complete({});
        EXPECT_FALSE(s.canSubmit());
    }
    {
        const auto s = start({line("L1", SalesReservationTypeENUM::none, "W1"), line("L2", SalesReservationTypeENUM::none, "W2")});
        EXPECT_EQ(s.warehouseUid, defaultWarehouse);
        EXPECT_EQ(s.deliverOutOption, DeliverOutOption::deliverOutNow);
        EXPECT_EQ(s.accessRole(), WarehouseAccessRoleENUM::deliver);
    }
    {
        // Collected later without an agreed pickup is a choice made.
        const auto s = start({line("L1"), line("L2")}, {}, {pickup("P1")});
        EXPECT_TRUE(s.isPickupChosen);
        EXPECT_EQ(s.pickupDeliveryUid, "");
        EXPECT_FALSE(s.selectedTileKey());
        EXPECT_EQ(s.accessRole(), WarehouseAccessRoleENUM::reserve);
    }
    {
        const auto one = start({onPurchaseOrder("L1", "POL1")});
        EXPECT_EQ(one.itemSource, ItemSource::purchase);
        ASSERT_TRUE(one.purchaseSelection);
        EXPECT_EQ(one.purchaseSelection->purchaseOrderItemUid, "POL1");
        const auto two = start({onPurchaseOrder("L1", "POL1"), onPurchaseOrder("L2", "POL2")});
        EXPECT_EQ(two.itemSource, ItemSource::warehouse);
        EXPECT_FALSE(two.purchaseSelection);
    }
    {
        OrderItem credited = line("L1");
        credited.quantityOrdered = -100;
        const auto s = start({credited});
        EXPECT_FALSE(s.deliverOutOptions().contains(DeliverOutOption::deliverToAddress));
        EXPECT_EQ(s.accessRole(), WarehouseAccessRoleENUM::return_);
        EXPECT_FALSE(s.showItemSource());
    }
    {
        // Not to be delivered before tomorrow: not offered to hand out now, unless already chosen.
        OrderItem later = line("L1");
        later.allowDelivery = AllowDeliveryENUM::notBeforeDate;
        later.allowDeliveryFromDate = clock.now().addSeconds(86400);
        auto s = start({later});
        EXPECT_EQ(s.deliverOutOptions(), (QList{DeliverOutOption::pickedUpLater, DeliverOutOption::deliverToAddress}));
        s.deliverOutOption = DeliverOutOption::deliverOutNow;
        EXPECT_TRUE(s.deliverOutOptions().contains(DeliverOutOption::deliverOutNow));
    }
}

TEST(OrderItemChangeDeliveryState, ALineIsWrittenOnlyWhenItsPlaceChanges) {
    FakeTimeSource clock;
    auto out = start({line("L1", SalesReservationTypeENUM::none, "W1")});
    EXPECT_FALSE(out.itemChanges(out.orderItems.first()));
    out.warehouseUid = QStringLiteral("W2");
    EXPECT_TRUE(out.itemChanges(out.orderItems.first()));

    auto reserved = start({line("L1", SalesReservationTypeENUM::warehouse, "W1")}, {}, {pickup("P1")});
    EXPECT_FALSE(reserved.itemChanges(reserved.orderItems.first()));
    reserved.warehouseUid = QStringLiteral("W2");
    EXPECT_TRUE(reserved.itemChanges(reserved.orderItems.first()));

    // On the purchase order obtained by an earlier, partly failed save: not written again.
    auto purchased = start({line("L1")});
    purchased.itemSource = ItemSource::purchase;
    purchased.purchaseSelection = OrderItemPurchaseSelection{.kind = OrderItemPurchaseSelectionKind::createPurchaseOrder};
    EXPECT_TRUE(purchased.itemChanges(purchased.orderItems.first()));
    EXPECT_EQ(purchased.pendingPurchaseOrderKind(), OrderItemPurchaseSelectionKind::createPurchaseOrder);
    purchased.itemsOnObtainedPurchaseOrder.insert(QStringLiteral("L1"));
    EXPECT_FALSE(purchased.itemChanges(purchased.orderItems.first()));
}

TEST(OrderItemChangeDeliveryState, EachSubmitRuleBlocksOnItsOwn) {
    FakeTimeSource clock;
    // Collected later on pickup P1, from W1, whose tile is touched and ready.
    auto ready = start({line("L1", SalesReservationTypeENUM::warehouse, "W1", "P1")}, {}, {pickup("P1")});
    ready.sharedData = AsyncData<OrderDeliverySharedData>::complete({.pickupDeliveries = {pickup("P1")}});
    ready.warehouseStockDetails = AsyncData<QList<WarehouseStockDetails>>::complete({stockRow("W1")});
    ready.tileStates.insert(QStringLiteral("P1"), tile());
    ASSERT_EQ(ready.selectedTileKey(), "P1");
    ASSERT_TRUE(ready.canSubmit());

    using Change = std::function<void(OrderItemChangeDeliveryState &)>;
    const std::pair<const char *, Change> rules[] = {
        {"a save running", [](auto &s) { s.submission = ChangeDeliverySubmission::inProgress(); }},
        {"shared data not loaded", [](auto &s) { s.sharedData = AsyncData<OrderDeliverySharedData>::inProgress(); }},
        {"no way out chosen", [](auto &s) { s.isDeliverOutOptionChosen = false; }},
        {"purchase without a choice", [](auto &s) { s.itemSource = ItemSource::purchase; }},
        {"no pickup chosen", [](auto &s) { s.isPickupChosen = false; }},
        {"address without a tile", [](auto &s) { s.deliverOutOption = DeliverOutOption::deliverToAddress; }},
        {"no warehouse in the drop-down",
         [](auto &s) {
             s.deliverOutOption = DeliverOutOption::deliverToAddress;
             s.deliveryUid = QStringLiteral("P1");
             s.warehouseUid.clear();
         }},
        {"warehouse not among the listed", [](auto &s) { s.warehouseUid = QStringLiteral("W9"); }},
        {"warehouse list not loaded",
         [](auto &s) { s.warehouseStockDetails = AsyncData<QList<WarehouseStockDetails>>::inProgress(); }},
        {"a serial number error", [](auto &s) { s.serialnumberErrors.insert(QStringLiteral("L1"), QStringLiteral("x")); }},
        {"a serial number check running", [](auto &s) { s.serialnumberChecksInProgress.insert(QStringLiteral("L1")); }},
        {"a touched tile not ready", [](auto &s) { s.tileStates.insert(QStringLiteral("P1"), tile(false)); }},
    };
    for (const auto &[name, change] : rules) {
        OrderItemChangeDeliveryState s = ready;
        change(s);
        EXPECT_FALSE(s.canSubmit()) << name;
    }

    // The tile locks the warehouse: an empty one is no longer missing; a loaded empty list is no
    // missing choice either.
    OrderItemChangeDeliveryState locked = ready;
    locked.deliverOutOption = DeliverOutOption::deliverToAddress;
    locked.deliveryUid = QStringLiteral("P1");
    locked.warehouseUid.clear();
    locked.tileStates.insert(QStringLiteral("P1"), tile(true, true));
    EXPECT_TRUE(locked.canSubmit());
    OrderItemChangeDeliveryState emptyList = ready;
    emptyList.warehouseStockDetails = AsyncData<QList<WarehouseStockDetails>>::complete({});
    emptyList.warehouseUid = QStringLiteral("W9");
    EXPECT_TRUE(emptyList.canSubmit());
}

TEST(ChangeDeliveryTasks, LinesLeaveTheirDeliveriesBeforeTheChosenOneIsFilledAndTheLinesComeLast) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    const ChangeDeliveryTileSummary newDelivery{.tileKey = QString(),
                                                .deliveryLabel = QStringLiteral("New delivery"),
                                                .isNew = true,
                                                .isSelected = true,
                                                .saveSteps = {OrderDeliverySaveStep::createDelivery,
                                                              OrderDeliverySaveStep::putItemsOn,
                                                              OrderDeliverySaveStep::saveDelivery},
                                                .joiningItemNames = {QStringLiteral("Drill"), QStringLiteral("Saw")}};
    const ChangeDeliveryTileSummary a{.tileKey = QStringLiteral("A"),
                                      .deliveryLabel = QStringLiteral("Delivery 1"),
                                      .saveSteps = {OrderDeliverySaveStep::takeItemsOff},
                                      .leavingItemNames = {QStringLiteral("Drill"), QStringLiteral("Saw")}};
    const QList<ChangeDeliveryTask> tasks =
        buildChangeDeliveryTasks({{QStringLiteral("Drill"), QStringLiteral("L1")}}, {newDelivery, a});
    QStringList labels;
    for (const ChangeDeliveryTask &task : tasks)
        labels << changeDeliveryTaskLabel(task);
    EXPECT_EQ(labels, QStringList({"Take 2 items off Delivery 1", "Create new delivery", "Put 2 items on New delivery",
                                   "Update New delivery", "Change Drill"}));

    const QList<ChangeDeliveryTaskResult> report = taskResults(tasks, QStringLiteral("Refused"), 1);
    QList<ChangeDeliveryTaskStatus> statuses;
    for (const ChangeDeliveryTaskResult &r : report)
        statuses << r.status;
    using enum ChangeDeliveryTaskStatus;
    EXPECT_EQ(statuses, (QList{done, failed, notRun, notRun, notRun}));
    EXPECT_EQ(report[1].error, "Refused");
    EXPECT_FALSE(report[0].error);

    EXPECT_FALSE(resultOnClose(false, std::nullopt));
    const auto afterFailure = resultOnClose(true, PurchaseOrder{});
    ASSERT_TRUE(afterFailure);
    EXPECT_FALSE(afterFailure->order) << "the sale reads its order itself";
    EXPECT_TRUE(afterFailure->purchaseOrder);
}

TEST(ChangeDeliverySerialnumberRules, AskTheBackendOncePerSerialNumberAndWarehouse) {
    struct Case {
        const char *saved, *savedWarehouse, *serial, *warehouse;
        bool needsCheck;
    } cases[] = {{"", "W1", "", "W1", false},       {"S1", "W1", "S1", "W1", false},
                 {"S1", "W1", "S1", "W2", true},     {"S1", "W1", "S2", "W1", true},
                 {"S1", "W1", "s1", "W1", true}};
    for (const Case &c : cases)
        EXPECT_EQ(needsSerialnumberCheck(c.saved, c.savedWarehouse, c.serial, c.warehouse), c.needsCheck)
            << c.saved << " " << c.serial << " " << c.warehouse;
    EXPECT_TRUE(serialnumberCheckApplies("S1", "W1", "S1", "W1"));
    EXPECT_FALSE(serialnumberCheckApplies("S1", "W1", "S1", "W2"));

    EXPECT_EQ(duplicateSerialnumberItemUids({{"L1", " ab1"}, {"L2", "AB1 "}, {"L3", "ab2"}, {"L4", ""}, {"L5", " "}}),
              (QSet<QString>{"L1", "L2"}));
    EXPECT_EQ(orderItemUidsToRevalidate({{"L1", "S1"}, {"L2", " "}, {"L3", "S3"}, {"L4", "S4"}},
                                        {{"L1", "W2"}, {"L2", "W2"}, {"L3", "W1"}},
                                        {{"L1", "W1"}, {"L2", "W1"}, {"L3", "W1"}, {"L4", "W1"}}),
              (QList<QString>{"L1", "L4"}))
        << "a line that no longer takes part has no current warehouse";
}

TEST(ChangeDeliverySerialnumberRules, AStockAnswerReadsByTheDirectionOfTheLine) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    const auto refusal = [](const char *code) {
        return std::make_exception_ptr(TeskalCoreApiException(
            ApiException(409, QByteArray("{\"code\":\"") + code + "\",\"message\":\"No\"}")));
    };
    EXPECT_EQ(availabilityErrorText(refusal("ErrWarehouseProductSerialExists"), AvailabilityTypeENUM::receive),
              "The serial number is already in stock");
    EXPECT_EQ(availabilityErrorText(refusal("ErrWarehouseProductSerialNotFound"), AvailabilityTypeENUM::deliver),
              "The serial number does not exist in this warehouse");
    EXPECT_EQ(availabilityErrorText(refusal("ErrOther"), AvailabilityTypeENUM::deliver),
              exceptionMessage(refusal("ErrOther")));
}
