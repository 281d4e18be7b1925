// The change-delivery dialog's state holder over the stand-in: the shared data's reads in order,
// warehouses by role, the preselections, the ordered save with scripted tiles and its report, a
// purchase order filled across a failed save, and the serial number checks.
#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_provider_method_list_response.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/product_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/timeslot_repository.h"
#include "data/repository/warehouse_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "features/orders/order_services.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/sale/change_delivery/fra_warehouse_dropdown_widget.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "l10n/locale.h"
#include "l10n/localization_scope.h"

#include <QLabel>
#include <QPointer>

using namespace palvik;
using namespace palvik::test;

namespace {

QString stepName(OrderDeliverySaveStep step) {
    switch (step) {
    case OrderDeliverySaveStep::createDelivery:
        return QStringLiteral("createDelivery");
    case OrderDeliverySaveStep::takeItemsOff:
        return QStringLiteral("takeItemsOff");
    case OrderDeliverySaveStep::moveWarehouses:
        return QStringLiteral("moveWarehouses");
    case OrderDeliverySaveStep::putItemsOn:
        return QStringLiteral("putItemsOn");
    case OrderDeliverySaveStep::saveDelivery:
        return QStringLiteral("saveDelivery");
    case OrderDeliverySaveStep::deleteDelivery:
        return QStringLiteral("deleteDelivery");
    case OrderDeliverySaveStep::setCustomer:
        return QStringLiteral("setCustomer");
    }
    return {};
}

class TileSnapshot final : public OrderDeliveryTileState {
public:
    bool touched = false;
    QList<OrderDeliverySaveStep> steps;
    QHash<QString, QString> warehouses;
    QList<WarehouseAccess> valid;
    QList<OrderItem> joining;
    QList<OrderItem> leaving;
    bool pickup = false;
    bool sameWarehouse = false;
    std::optional<WarehouseInfo> info;
    std::optional<OrderDelivery> saved;

    bool isTouched() const override { return touched; }
    bool canSubmit() const override { return true; }
    bool willBeDeleted() const override { return false; }
    QList<OrderDeliverySaveStep> saveSteps() const override { return steps; }
    std::optional<QString> warehouseOfItem(const OrderItem &line) const override {
        if (warehouses.contains(line.orderItemUid)) return warehouses.value(line.orderItemUid);
        return std::nullopt;
    }
    bool useSameWarehouseForSelectedItems() const override { return sameWarehouse; }
    QList<WarehouseAccess> validWarehouses() const override { return valid; }
    bool useDeliveryOptionsLookup() const override { return false; }
    QList<OrderItem> joiningItems() const override { return joining; }
    QList<OrderItem> leavingItems() const override { return leaving; }
    bool isPickup() const override { return pickup; }
    std::optional<OrderDelivery> savedDelivery() const override { return saved; }
    std::optional<DateTime> agreedPickupDate() const override { return std::nullopt; }
    std::optional<WarehouseInfo> warehouseInfo() const override { return info; }
};

class ScriptedTile;

// What a tile does when lines join or leave it: its save steps, the warehouse it gives lines,
// and what each step writes.
struct TileScript {
    QList<OrderDeliverySaveStep> steps;
    QHash<QString, QString> warehouseOfItem;
    std::function<QCoro::Task<>(ScriptedTile &, OrderDeliverySaveStep)> onStep;
    // The warehouses it allows (all ship warehouses when none), and the one it uses for all lines.
    std::optional<QList<QString>> allowed;
    std::optional<WarehouseInfo> lockedWarehouse;
};

class ScriptedTile final : public QObject, public OrderDeliveryTile {
public:
    ScriptedTile(QString key, OrderDeliveryTileArgs args, TileScript script, OrderRepository &orders,
                 std::shared_ptr<QStringList> log)
        : key(std::move(key)), orders(orders), args_(std::move(args)), script_(std::move(script)),
          log_(std::move(log)) {}

    OrderDeliveryTileSnapshot snapshot() const override {
        auto s = std::make_shared<TileSnapshot>();
        s->joining = args_.move.joiningItems;
        s->leaving = args_.move.leavingItems;
        s->touched = !s->joining.isEmpty() || !s->leaving.isEmpty();
        if (s->touched) s->steps = script_.steps;
        if (args_.isSelected) s->warehouses = script_.warehouseOfItem;
        for (const WarehouseAccess &w : args_.sharedData.warehouses)
            if (!script_.allowed || script_.allowed->contains(w.warehouseUid)) s->valid << w;
        s->sameWarehouse = script_.lockedWarehouse.has_value();
        s->info = script_.lockedWarehouse;
        s->pickup = args_.isNewPickup || (args_.existing && args_.existing->delivery.storePickup);
        s->saved = saved;
        return s;
    }
    int listenSnapshots(QObject *context, std::function<void(OrderDeliveryTileSnapshot)> fn) override {
        listeners_.insert(++lastId_, {QPointer<QObject>(context), std::move(fn)});
        return lastId_;
    }
    void unlistenSnapshots(int id) override { listeners_.remove(id); }
    QCoro::Task<> loadTimeslots() override { co_return; }
    void onChoiceChanged(bool isSelected, OrderDeliveryMove move) override {
        if (isSelected == args_.isSelected && move == args_.move) return;
        args_.isSelected = isSelected;
        args_.move = std::move(move);
        publish();
    }
    QCoro::Task<> onSaveStep(OrderDeliverySaveStep step) override {
        log_->append(key + u':' + stepName(step));
        if (script_.onStep) co_await script_.onStep(*this, step);
    }
    void onSharedDataChanged(OrderDeliverySharedData sharedData) override {
        log_->append(key + QStringLiteral(":order"));
        args_.sharedData = std::move(sharedData);
    }
    void dispose() override { deleteLater(); }

    // The tile now delivers the line from another warehouse.
    void moveLine(const QString &orderItemUid, const QString &warehouseUid) {
        script_.warehouseOfItem.insert(orderItemUid, warehouseUid);
        publish();
    }
    void publish() {
        const OrderDeliveryTileSnapshot s = snapshot();
        for (const auto &[context, fn] : std::as_const(listeners_))
            if (context) fn(s);
    }
    const OrderDeliveryTileArgs &args() const { return args_; }

    const QString key;
    OrderRepository &orders;
    std::optional<OrderDelivery> saved;

private:
    OrderDeliveryTileArgs args_;
    TileScript script_;
    std::shared_ptr<QStringList> log_;
    QHash<int, std::pair<QPointer<QObject>, std::function<void(OrderDeliveryTileSnapshot)>>> listeners_;
    int lastId_ = 0;
};

class ScriptedTileServices final : public OrderServices {
public:
    OrderDeliveryTileHandle createOrderDeliveryTile(OrderRepository &orders, TimeslotRepository &,
                                                    OrderDeliveryTileArgs args) override {
        const QString key = args.existing ? args.existing->delivery.deliveryUid
                                          : (args.isNewPickup ? newPickupTileKey : QString());
        return OrderDeliveryTileHandle(
            new ScriptedTile(key, std::move(args), scripts.value(key), orders, log));
    }
    QHash<QString, TileScript> scripts;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
};

// Adds a line per call to the purchase order; the sales line is then reserved with a PUT of it,
// which a test can make fail on the stand-in.
class RecordingPurchasing final : public PurchaseOrderServices {
public:
    QCoro::Task<std::optional<PurchaseOrder>>
    addPurchaseOrderItemWithReservation(PurchaseOrderItemWithReservation reservation,
                                        std::function<void(const PurchaseOrder &, const QString &)> onAdded,
                                        PurchaseOrder purchaseOrder, QString tenantUid) override {
        calls << QStringLiteral("add ") + reservation.salesOrderItemUid;
        PurchaseOrderItem item;
        item.purchaseOrderItemUid = QStringLiteral("POL-%1").arg(++lines);
        item.productUid = reservation.purchaseOrderItem.productUid;
        purchaseOrder.items << item;
        onAdded(purchaseOrder, item.purchaseOrderItemUid);
        co_await reserve(reservation.salesOrderItemUid, reservation.salesOrderUid, tenantUid);
        co_return purchaseOrder;
    }
    QCoro::Task<std::optional<bool>> reserveOrderItemOnPurchaseOrderItem(QString orderItemUid,
                                                                         QString salesOrderUid,
                                                                         QString purchaseOrderItemUid,
                                                                         QString tenantUid) override {
        calls << QStringLiteral("reserve ") + orderItemUid + QStringLiteral(" on ") + purchaseOrderItemUid;
        co_await reserve(orderItemUid, salesOrderUid, tenantUid);
        co_return true;
    }
    QCoro::Task<> reserve(QString orderItemUid, QString salesOrderUid, QString tenantUid) {
        if (beforeReserve) beforeReserve(orderItemUid);
        OrderItemUpdate update;
        update.reservationType = SalesReservationTypeENUM::purchaseorder;
        co_await orders->updateOrderItem(update, orderItemUid, salesOrderUid, store, tenantUid);
    }
    OrderRepository *orders = nullptr;
    QString store;
    std::function<void(const QString &orderItemUid)> beforeReserve;
    QStringList calls;
    int lines = 0;
};

class ChangeDeliveryCubitTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = store();
        device.defaultWarehouse = floor;
        customers.emplace(*clients->coreApi);
        deliveries.emplace(*clients->coreApi);
        orders.emplace(*clients->coreApi);
        products.emplace(*clients->coreApi);
        purchases.emplace(*clients->coreApi);
        stock.emplace(*clients->coreApi);
        timeslots.emplace(*clients->coreApi);
        warehouses.emplace(*clients->coreApi);
        purchasing.orders = &*orders;
        purchasing.store = store();
        OrderServices::install(&tiles);
        PurchaseOrderServices::install(&purchasing);
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        OrderServices::install(nullptr);
        PurchaseOrderServices::install(nullptr);
        ClientOverDevBackendTest::TearDown();
    }

    // An order of `count` lines of stock products in the floor warehouse; edit changes the stand-in's
    // lines before the order is read back.
    Order seedOrder(int count, const std::function<void(api::OrderItemResponseSchema &, int)> &edit = {}) {
        Order order = runTask(orders->createOrder(OrderCreate{}, store(), tenant()));
        int added = 0;
        for (const auto &p : backend.tenant().products) {
            if (p.record.productType != api::ProductTypeENUM::stock || added == count) continue;
            OrderItemCreate line;
            line.productUid = p.record.productUid;
            line.quantityOrdered = 100;
            line.warehouseUid = floor;
            order = runTask(orders->createOrderItem(line, order.orderUid, store(), tenant()));
            ++added;
        }
        if (edit) {
            api::OrderResponseSchema *stored = backend.tenant().order(order.orderUid);
            for (int i = 0; i < stored->items.size(); ++i)
                edit(stored->items[i], i);
        }
        return runTask(orders->getOrder(order.orderUid, store(), tenant()));
    }

    api::OrderDeliveryResponseSchema &addDelivery(const QString &orderUid, bool withAddress, bool pickup) {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = backend.tenant().newUid(QStringLiteral("delivery"));
        d.deliveryState = api::DeliveryStateENUM::notDelivered;
        if (withAddress) {
            api::OrderDeliveryShippingResponseSchema shipping;
            shipping.deliveryAddress.address = QStringLiteral("Storgata 1");
            shipping.deliveryAddress.city = QStringLiteral("Oslo");
            d.shipping = shipping;
        }
        if (pickup) d.storePickup = api::OrderDeliveryStorePickupResponseSchema{};
        backend.tenant().deliveries[orderUid] << d;
        return backend.tenant().deliveries[orderUid].last();
    }

    // The dialog over every line, with the order's address deliveries and pickups as the sale
    // passes them.
    OrderItemChangeDeliveryCubit &start(const Order &order) {
        OrderItemChangeDeliveryArgs args{{}, order, order.items, {}};
        for (const OrderDelivery &d :
             runTask(orders->listDeliveriesForAnOrder(order.orderUid, store(), tenant())).items) {
            if (!d.shipping.deliveryAddress.isEmpty())
                args.deliveries << OrderDeliveryWithDetails{d, std::nullopt};
            if (d.storePickup) args.storePickups << OrderDeliveryWithDetails{d, std::nullopt};
        }
        ChangeDeliveryRepositories repos{*customers, *deliveries, *orders,    *products,
                                         *purchases, *stock,      *timeslots, *warehouses};
        startMark = backend.requests().size();
        cubit = std::make_unique<OrderItemChangeDeliveryCubit>(std::move(args), repos);
        return *cubit;
    }
    bool loaded() {
        return QTest::qWaitFor(
            [&] {
                return cubit->state().sharedData.isComplete() &&
                       (cubit->state().warehouseStockDetails.isComplete() ||
                        cubit->state().warehouseStockDetails.isError());
            },
            5000);
    }
    // Every request the stand-in took, but those still held, has reached the client.
    bool allAnswered(int stillHeld = 0) {
        const bool answered = QTest::qWaitFor(
            [&] {
                const auto reached = std::count_if(log->cbegin(), log->cend(), [](const QString &entry) {
                    return entry.contains(u":response#") || entry.contains(u":failure#");
                });
                return reached + stillHeld >= backend.requests().size();
            },
            5000);
        QCoreApplication::processEvents();
        return answered;
    }
    QStringList linesSince(qsizetype mark, const std::function<bool(const QString &)> &keep = {}) const {
        QStringList out;
        for (qsizetype i = mark; i < backend.requests().size(); ++i) {
            const QString line = backend.requests()[i].requestLine();
            if (!keep || keep(line)) out << line;
        }
        return out;
    }
    int requestsTo(const QString &part) const {
        return int(std::count_if(backend.requests().cbegin(), backend.requests().cend(),
                                 [&](const auto &r) { return r.requestLine().contains(part); }));
    }
    QString t(const QString &path) const { return QStringLiteral("/tenants/") + tenant() + path; }
    QString s(const QString &path) const { return t(QStringLiteral("/stores/") + store() + path); }
    static QStringList labelsAndStatuses(const QList<ChangeDeliveryTaskResult> &results) {
        QStringList out;
        for (const ChangeDeliveryTaskResult &r : results) {
            const char *status = r.status == ChangeDeliveryTaskStatus::done     ? "done"
                                 : r.status == ChangeDeliveryTaskStatus::failed ? "failed"
                                                                                : "not run";
            out << changeDeliveryTaskLabel(r.task) + QStringLiteral(" | ") + QString::fromLatin1(status) +
                       (r.error ? QStringLiteral(" | ") + *r.error : QString());
        }
        return out;
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    const QString floor = QStringLiteral("dev-warehouse-floor");
    const QString back = QStringLiteral("dev-warehouse-back");
    std::optional<CustomerRepository> customers;
    std::optional<DeliveryRepository> deliveries;
    std::optional<OrderRepository> orders;
    std::optional<ProductRepository> products;
    std::optional<PurchaseRepository> purchases;
    std::optional<StockRepository> stock;
    std::optional<TimeslotRepository> timeslots;
    std::optional<WarehouseRepository> warehouses;
    ScriptedTileServices tiles;
    RecordingPurchasing purchasing;
    std::unique_ptr<OrderItemChangeDeliveryCubit> cubit;
    // The requests before the holder was made.
    qsizetype startMark = 0;
};

TEST_F(ChangeDeliveryCubitTest, TheSharedDataIsReadInOrderAndKeepsEveryShipWarehouse) {
    for (int i = 0; i < 201; ++i)
        backend.tenant().warehouses << devbackend::DemoWarehouse{
            QStringLiteral("dev-warehouse-%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Extra %1").arg(i)};
    backend.server().override(
        "GET", QStringLiteral("/tenants/{tenantUid}/delivery-providers"),
        [](const devbackend::BackendRequest &, const devbackend::PathParams &) {
            api::DeliveryProviderListResponse page;
            api::DeliveryProviderResponseSchema provider;
            provider.deliveryProviderUid = QStringLiteral("prov-1");
            provider.name = QStringLiteral("Carrier");
            page.items << provider;
            page.paging = devbackend::pagingOf(1);
            return devbackend::ok(page);
        },
        10);
    backend.server().override(
        "GET", QStringLiteral("/tenants/{tenantUid}/delivery-providers/{p}/methods"),
        [](const devbackend::BackendRequest &, const devbackend::PathParams &) {
            api::DeliveryProviderMethodListResponse page;
            api::DeliveryProviderMethodResponseSchema method;
            method.deliveryProviderMethodUid = QStringLiteral("method-1");
            method.name = QStringLiteral("Home");
            page.items << method;
            page.paging = devbackend::pagingOf(1);
            return devbackend::ok(page);
        },
        10);
    Order order = seedOrder(2);
    OrderCreate head;
    head.customerUid = QStringLiteral("dev-customer-2");
    order = runTask(orders->updateOrder(head, order.orderUid, store(), tenant()));

    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(loaded());
    // The warehouse load of the lines runs beside it, in the deliver role.
    const QStringList shared =
        linesSince(startMark, [](const QString &line) { return !line.contains(u"warehouseRole=DELIVER"); });
    const QString access =
        s(QStringLiteral("/warehouses/access?warehouseRole=SHIP&pageNumber=%1&pageSize=100"));
    EXPECT_EQ(shared,
              (QStringList{QStringLiteral("GET ") + s(QStringLiteral("/orders/") + order.orderUid),
                           QStringLiteral("GET ") +
                               s(QStringLiteral("/orders/") + order.orderUid + QStringLiteral("/deliveries")),
                           QStringLiteral("GET ") + t(QStringLiteral("/delivery-providers")),
                           QStringLiteral("GET ") + t(QStringLiteral("/delivery-providers/prov-1/methods")),
                           QStringLiteral("GET ") + t(QStringLiteral("/customers/dev-customer-2")),
                           QStringLiteral("GET ") + access.arg(1), QStringLiteral("GET ") + access.arg(2),
                           QStringLiteral("GET ") + access.arg(3),
                           QStringLiteral("POST ") + t(QStringLiteral("/products/stock"))}));
    const OrderDeliverySharedData &data = *holder.state().sharedData.data;
    EXPECT_EQ(data.warehouses.size(), 203);
    ASSERT_EQ(data.providerMethods.size(), 1);
    EXPECT_EQ(data.providerMethods.first().method.deliveryProviderMethodUid, "method-1");
    EXPECT_EQ(data.warehouseStock.size(), 2);
    // One tile for the new delivery and one for the new pickup: the order has no deliveries.
    EXPECT_EQ(QSet<QString>(holder.state().tileStates.keyBegin(), holder.state().tileStates.keyEnd()),
              (QSet<QString>{QString(), newPickupTileKey}));
}

TEST_F(ChangeDeliveryCubitTest,
       AChoiceThatChangesTheRoleReloadsTheWarehousesAndALateAnswerOfTheEarlierRoleIsDropped) {
    const Order order = seedOrder(2);
    devbackend::HeldAnswer held =
        backend.holdNext("GET", QStringLiteral("/tenants/{t}/stores/{s}/warehouses/access"));
    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().sharedData.isComplete(); }, 5000));
    EXPECT_EQ(holder.state().deliverOutOption, DeliverOutOption::deliverOutNow);
    // The held answer lists the two warehouses; the store then gets a third.
    backend.tenant().warehouses << devbackend::DemoWarehouse{QStringLiteral("dev-warehouse-annex"),
                                                             QStringLiteral("Annex")};

    holder.onDeliverOutOptionChanged(DeliverOutOption::deliverToAddress);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().warehouseStockDetails.isComplete(); }, 5000));
    EXPECT_EQ(requestsTo(QStringLiteral("warehouseRole=RESERVE")), 1);
    EXPECT_EQ(holder.state().warehouseStockDetails.data->size(), 3);
    // No address delivery: the new delivery is chosen at once.
    EXPECT_EQ(holder.state().selectedTileKey(), std::optional<QString>(QString()));

    held.release();
    ASSERT_TRUE(allAnswered());
    EXPECT_EQ(holder.state().warehouseStockDetails.data->size(), 3);
}

TEST_F(ChangeDeliveryCubitTest, PickedUpLaterPreselectsTheOnlyOpenPickup) {
    struct Case {
        int openPickups;
        bool expectOne;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        const Order seeded = seedOrder(1);
        QString first;
        for (int i = 0; i < c.openPickups; ++i) {
            const QString uid = addDelivery(seeded.orderUid, false, true).deliveryUid;
            if (first.isEmpty()) first = uid;
        }
        // A delivered pickup without the lines is not shown at all.
        addDelivery(seeded.orderUid, false, true).deliveryState = api::DeliveryStateENUM::delivered;
        OrderItemChangeDeliveryCubit &holder = start(seeded);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(holder.state().pickups().size(), c.openPickups);
        holder.onDeliverOutOptionChanged(DeliverOutOption::pickedUpLater);
        EXPECT_TRUE(holder.state().isPickupChosen);
        EXPECT_EQ(holder.state().pickupDeliveryUid, c.expectOne ? first : QString()) << c.openPickups;
        EXPECT_EQ(holder.state().selectedTileKey(),
                  c.expectOne ? std::optional<QString>(first) : std::nullopt);
        if (c.expectOne) {
            // The selected pickup's tile takes the line.
            auto *tile = dynamic_cast<ScriptedTile *>(holder.tileCubit(first));
            ASSERT_NE(tile, nullptr);
            EXPECT_TRUE(tile->args().isSelected);
            EXPECT_EQ(tile->args().move.joiningItems.size(), 1);
        } else {
            // A pickup chosen by hand stays through a detour to another option.
            const QString second = holder.state().pickups().last().delivery.deliveryUid;
            holder.onPickupSelected(second);
            holder.onDeliverOutOptionChanged(DeliverOutOption::deliverToAddress);
            holder.onDeliverOutOptionChanged(DeliverOutOption::pickedUpLater);
            EXPECT_EQ(holder.state().selectedTileKey(), std::optional<QString>(second));
        }
        cubit->close();
        cubit.reset();
    }
}

TEST_F(ChangeDeliveryCubitTest, TheFromWarehouseKeepsWithinTheSelectedDeliveryOrShowsTheOneItChose) {
    const Order order = seedOrder(2, [&](api::OrderItemResponseSchema &line, int) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
    });
    const QString a = addDelivery(order.orderUid, true, false).deliveryUid;
    TileScript onlyBack;
    onlyBack.allowed = QList<QString>{back};
    tiles.scripts[QString()] = onlyBack;
    TileScript locks;
    locks.lockedWarehouse = WarehouseInfo{QStringLiteral("Back store"), back};
    tiles.scripts[a] = locks;
    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(loaded());
    FraWarehouseDropdownWidget widget(holder);

    holder.onDeliverOutOptionChanged(DeliverOutOption::deliverToAddress);
    holder.onCreateNewDeliverySelected();
    // The new delivery allows only the back store: the choice moves there.
    EXPECT_EQ(holder.state().warehouseUid, back);
    ASSERT_TRUE(widget.dropDown());
    EXPECT_EQ(widget.dropDown()->value()->warehouseUid, back);
    EXPECT_EQ(widget.dropDown()->face()->text(), "Back store");
    EXPECT_FALSE(widget.lockedField());

    holder.onWarehouseChanged(floor);
    EXPECT_EQ(holder.state().warehouseUid, back) << "a warehouse the delivery does not allow is replaced";

    holder.onDeliverySelected(a);
    ASSERT_TRUE(holder.state().isFraWarehouseLockedByTile());
    EXPECT_FALSE(widget.dropDown());
    ASSERT_TRUE(widget.lockedField());
    EXPECT_EQ(widget.lockedField()->text(), "Back store");
    EXPECT_EQ(widget.lockedNote()->text(), "The warehouse is chosen on Delivery 1.");
    holder.onWarehouseChanged(QString());
    EXPECT_TRUE(holder.state().canSubmit()) << "the delivery's own warehouse stands in for an empty choice";
}

TEST_F(ChangeDeliveryCubitTest, MovingTwoLinesFromADeliveryToANewOneRunsTheOldTileTheNewTileThenTheLines) {
    QString a;
    const Order order = seedOrder(2, [&](api::OrderItemResponseSchema &line, int) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
    });
    a = addDelivery(order.orderUid, true, false).deliveryUid;
    for (api::OrderItemResponseSchema &line : backend.tenant().order(order.orderUid)->items)
        line.deliveryUid = a;
    const Order onA = runTask(orders->getOrder(order.orderUid, store(), tenant()));
    tiles.scripts[a] = TileScript{{OrderDeliverySaveStep::takeItemsOff}, {}, {}};
    tiles.scripts[QString()] =
        TileScript{{OrderDeliverySaveStep::createDelivery, OrderDeliverySaveStep::putItemsOn,
                    OrderDeliverySaveStep::saveDelivery},
                   {{onA.items[0].orderItemUid, back}},
                   {}};

    OrderItemChangeDeliveryCubit &holder = start(onA);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(holder.state().selectedTileKey(), std::optional<QString>(a));
    holder.onCreateNewDeliverySelected();
    ASSERT_TRUE(holder.state().canSubmit());
    tiles.log->clear();
    // The line's own write fails: the report then names every task.
    backend.failNext("PUT", QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/items/{i}"), 409,
                     "ErrConflict", "Changed elsewhere");
    runTask(holder.onSubmitted(std::nullopt));

    // After every tile step the order is read again and handed to every tile.
    const QStringList refreshed{QStringLiteral(":order"), a + QStringLiteral(":order"),
                                QStringLiteral("new-pickup:order")};
    QStringList expected;
    for (const QString &step : {a + QStringLiteral(":takeItemsOff"), QStringLiteral(":createDelivery"),
                                QStringLiteral(":putItemsOn"), QStringLiteral(":saveDelivery")})
        expected << step << refreshed;
    EXPECT_EQ(*tiles.log, expected);
    ASSERT_TRUE(holder.state().submission.isError());
    const QString first = onA.items[0].name;
    EXPECT_EQ(
        labelsAndStatuses(*holder.state().submission.error),
        (QStringList{QStringLiteral("Take 2 items off Delivery 1 | done"),
                     QStringLiteral("Create new delivery | done"),
                     QStringLiteral("Put 2 items on New delivery | done"),
                     QStringLiteral("Update New delivery | done"),
                     QStringLiteral("Change ") + first + QStringLiteral(" | failed | Changed elsewhere")}));
    EXPECT_TRUE(holder.state().hasSavedPartially);
    // The line goes to the warehouse its new tile gives it.
    const QString put = QStringLiteral("PUT ") + s(QStringLiteral("/orders/") + order.orderUid +
                                                   QStringLiteral("/items/") + onA.items[0].orderItemUid);
    const auto request = std::find_if(backend.requests().cbegin(), backend.requests().cend(),
                                      [&](const auto &r) { return r.requestLine() == put; });
    ASSERT_NE(request, backend.requests().cend());
    EXPECT_EQ(
        request->body.toStdString(),
        R"({"serialnumber":"","warehouseUid":"dev-warehouse-back","reservationType":"WAREHOUSE","purchaseOrderItemUid":""})");
}

TEST_F(ChangeDeliveryCubitTest,
       AFailureAtTheSecondOfFiveTasksStopsThereAndTheCreatedDeliveryIsChosenAfterTheReload) {
    const Order order = seedOrder(2, [&](api::OrderItemResponseSchema &line, int) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
    });
    bool savingAfterTileChange = false;
    TileScript create;
    create.steps = {OrderDeliverySaveStep::createDelivery, OrderDeliverySaveStep::putItemsOn,
                    OrderDeliverySaveStep::saveDelivery};
    create.warehouseOfItem = {{order.items[0].orderItemUid, back}, {order.items[1].orderItemUid, back}};
    create.onStep = [this, &savingAfterTileChange](ScriptedTile &tile,
                                                   OrderDeliverySaveStep step) -> QCoro::Task<> {
        const QString orderUid = tile.args().sharedData.order.orderUid;
        if (step == OrderDeliverySaveStep::createDelivery) {
            OrderDeliveryCreate request;
            OrderDeliveryShippingRequest shipping;
            OrderDeliveryAddress address;
            address.address = QStringLiteral("Storgata 2");
            shipping.deliveryAddress = address;
            request.shipping = shipping;
            tile.saved = co_await tile.orders.createOrderDelivery(request, orderUid, store(), tenant());
            tile.publish();
        } else if (step == OrderDeliverySaveStep::putItemsOn) {
            // The created delivery's change came in meanwhile; the save still shows as running.
            savingAfterTileChange = cubit->state().submission.isInProgress();
            for (const OrderItem &line : tile.args().move.joiningItems) {
                OrderItemUpdate update;
                update.deliveryUid = tile.saved->deliveryUid;
                co_await tile.orders.updateOrderItem(update, line.orderItemUid, orderUid, store(), tenant());
            }
        }
    };
    tiles.scripts[QString()] = create;

    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(loaded());
    holder.onDeliverOutOptionChanged(DeliverOutOption::deliverToAddress);
    ASSERT_EQ(holder.state().selectedTileKey(), std::optional<QString>(QString()));
    backend.failNext("PUT", QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/items/{i}"), 500,
                     "ErrInternal", "The backend is down");
    runTask(holder.onSubmitted(std::nullopt));

    EXPECT_TRUE(savingAfterTileChange);
    ASSERT_TRUE(holder.state().submission.isError());
    EXPECT_EQ(labelsAndStatuses(*holder.state().submission.error),
              (QStringList{QStringLiteral("Create new delivery | done"),
                           QStringLiteral("Put 2 items on New delivery | failed | The backend is down"),
                           QStringLiteral("Update New delivery | not run"),
                           QStringLiteral("Change ") + order.items[0].name + QStringLiteral(" | not run"),
                           QStringLiteral("Change ") + order.items[1].name + QStringLiteral(" | not run")}));
    EXPECT_TRUE(holder.state().hasSavedPartially);
    EXPECT_EQ(backend.appliedWrites(QStringLiteral("createOrderDelivery")), 1);
    const QString created = holder.state().tileStates.value(QString())->savedDelivery()->deliveryUid;

    runTask(holder.onReloadAfterFailedSave());
    EXPECT_TRUE(holder.state().submission.isIdle());
    EXPECT_FALSE(holder.state().createNewDelivery);
    EXPECT_EQ(holder.state().deliveryUid, created);
    EXPECT_EQ(holder.state().selectedTileKey(), std::optional<QString>(created));
    ASSERT_TRUE(holder.state().sharedData.isComplete());
    EXPECT_EQ(holder.state().sharedData.data->shippingDeliveries.size(), 1);
    EXPECT_TRUE(holder.tileCubit(created));
    EXPECT_TRUE(holder.state().hasSavedPartially);
}

TEST_F(ChangeDeliveryCubitTest,
       APurchaseOrderFilledAcrossAFailedSaveReservesTheHalfDoneLineAndAddsOnlyTheRest) {
    const Order order = seedOrder(3, [&](api::OrderItemResponseSchema &line, int i) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
        if (i == 0) line.serialnumber = QStringLiteral("sn-1");
    });
    const QString l1 = order.items[0].orderItemUid, l2 = order.items[1].orderItemUid,
                  l3 = order.items[2].orderItemUid;
    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(loaded());
    OrderItemPurchaseSelection create;
    create.kind = OrderItemPurchaseSelectionKind::createPurchaseOrder;
    holder.onPurchaseSelected(create, {});
    EXPECT_EQ(holder.state().pendingPurchaseOrderKind(), OrderItemPurchaseSelectionKind::createPurchaseOrder);
    PurchaseOrder purchaseOrder;
    purchaseOrder.purchaseOrderUid = QStringLiteral("PO-1");

    // The reservation of the second line is refused.
    const QString l2Path = QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/items/") + l2;
    backend.failNext("PUT", l2Path, 409, "ErrReservation", "Reservation refused");
    runTask(holder.onSubmitted(purchaseOrder));
    ASSERT_TRUE(holder.state().submission.isError());
    EXPECT_EQ(purchasing.calls, (QStringList{QStringLiteral("add ") + l1, QStringLiteral("add ") + l2}));
    EXPECT_EQ(holder.state().obtainedPurchaseOrder->items.size(), 2);
    EXPECT_EQ(holder.state().itemsOnObtainedPurchaseOrder, QSet<QString>{l1});
    EXPECT_EQ(holder.state().unreservedPurchaseOrderItems,
              (QHash<QString, QString>{{l2, QStringLiteral("POL-2")}}));
    // The first line's serial number is cleared once it is on the purchase order.
    EXPECT_EQ(backend.tenant().order(order.orderUid)->items[0].serialnumber, "");

    runTask(holder.onReloadAfterFailedSave());
    EXPECT_FALSE(holder.state().itemChanges(*std::find_if(
        order.items.cbegin(), order.items.cend(), [&](const OrderItem &l) { return l.orderItemUid == l1; })));
    purchasing.calls.clear();
    runTask(holder.onSubmitted(std::nullopt));
    ASSERT_TRUE(holder.state().submission.isComplete());
    EXPECT_EQ(purchasing.calls, (QStringList{QStringLiteral("reserve ") + l2 + QStringLiteral(" on POL-2"),
                                             QStringLiteral("add ") + l3}));
    const OrderItemChangeDeliveryResult &result = *holder.state().submission.data;
    ASSERT_TRUE(result.purchaseOrder);
    EXPECT_EQ(result.purchaseOrder->purchaseOrderUid, "PO-1");
    EXPECT_EQ(result.purchaseOrder->items.size(), 3);
    ASSERT_TRUE(result.order);
    EXPECT_EQ(result.order->orderUid, order.orderUid);
    EXPECT_TRUE(holder.state().unreservedPurchaseOrderItems.isEmpty());

    // Handing the lines out now instead forgets the purchase order.
    holder.onDeliverOutOptionChanged(DeliverOutOption::deliverOutNow);
    EXPECT_FALSE(holder.state().obtainedPurchaseOrder);
    EXPECT_TRUE(holder.state().itemsOnObtainedPurchaseOrder.isEmpty());
}

TEST_F(ChangeDeliveryCubitTest, AReservationWhoseAnswerWasLostIsNotSentAgain) {
    const Order order = seedOrder(2, [&](api::OrderItemResponseSchema &line, int) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
    });
    const QString l1 = order.items[0].orderItemUid, l2 = order.items[1].orderItemUid;
    // The stand-in keeps where a line is reserved, as the backend does.
    purchasing.beforeReserve = [&](const QString &uid) {
        for (api::OrderItemResponseSchema &line : backend.tenant().order(order.orderUid)->items)
            if (line.orderItemUid == uid) {
                api::SalesReservationPurchaseOrderSchema on;
                on.purchaseOrderUid = QStringLiteral("PO-1");
                on.purchaseOrderItemUid = QStringLiteral("POL-%1").arg(purchasing.lines);
                line.reservationDetails.purchaseOrder = on;
            }
    };
    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(loaded());
    OrderItemPurchaseSelection create;
    create.kind = OrderItemPurchaseSelectionKind::createPurchaseOrder;
    holder.onPurchaseSelected(create, {});
    PurchaseOrder purchaseOrder;
    purchaseOrder.purchaseOrderUid = QStringLiteral("PO-1");
    backend.dropAnswerAfterApply("PUT", QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/items/") + l1);
    runTask(holder.onSubmitted(purchaseOrder));
    ASSERT_TRUE(holder.state().submission.isError());
    EXPECT_EQ(holder.state().unreservedPurchaseOrderItems.value(l1), "POL-1");

    runTask(holder.onReloadAfterFailedSave());
    purchasing.calls.clear();
    runTask(holder.onSubmitted(std::nullopt));
    ASSERT_TRUE(holder.state().submission.isComplete());
    EXPECT_EQ(purchasing.calls, QStringList{QStringLiteral("add ") + l2});
    EXPECT_EQ(holder.state().itemsOnObtainedPurchaseOrder, (QSet<QString>{l1, l2}));
    EXPECT_EQ(holder.state().submission.data->purchaseOrder->items.size(), 2);
}

TEST(ChangeDeliveryHolderRules, TheLatestForecastNeedsADateForEveryProduct) {
    auto item = [](const char *product, std::optional<qint64> day) {
        SupplyForecastItem i;
        i.productUid = QString::fromLatin1(product);
        if (day) i.confirmedDate = DateTime::fromMicrosecondsSinceEpoch(*day * 86400000000LL, true);
        return i;
    };
    const QList<QString> both{QStringLiteral("P1"), QStringLiteral("P2")};
    EXPECT_FALSE(latestSupplyForecast({item("P1", 10), item("P2", std::nullopt)}, both));
    EXPECT_FALSE(latestSupplyForecast({item("P1", 10)}, both));
    EXPECT_EQ(latestSupplyForecast({item("P1", 10), item("P2", 12), item("P2", 30)}, both)->productUid, "P2");
    EXPECT_EQ(latestSupplyForecast({item("P2", 10), item("P1", 10)}, both)->productUid, "P1")
        << "a tie goes to the earlier product";

    EXPECT_EQ(fraWarehouseAfterTileChange({QStringLiteral("W2")}, false, QStringLiteral("W1")), "W2");
    EXPECT_EQ(fraWarehouseAfterTileChange({QStringLiteral("W1"), QStringLiteral("W2")}, false,
                                          QStringLiteral("W3")),
              "");
    EXPECT_EQ(fraWarehouseAfterTileChange({QStringLiteral("W1"), QStringLiteral("W2")}, false,
                                          QStringLiteral("W2")),
              "W2");
    EXPECT_EQ(fraWarehouseAfterTileChange({QStringLiteral("W2")}, true, QStringLiteral("W1")), "W1");
}

TEST_F(ChangeDeliveryCubitTest,
       ALineOnAnotherStoresPurchaseOrderIsReservedThereAndReportedAsAPurchaseOrderReservation) {
    const Order order = seedOrder(1, [&](api::OrderItemResponseSchema &line, int) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
    });
    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(loaded());
    OrderItemPurchaseSelection seller;
    seller.kind = OrderItemPurchaseSelectionKind::purchaseOrder;
    seller.purchaseOrderUid = QStringLiteral("SPO");
    seller.purchaseOrderItemUid = QStringLiteral("SPOL");
    seller.sellerStoreUid = QStringLiteral("dev-store-2");
    holder.onPurchaseSelected(seller, {});
    runTask(holder.onSubmitted(std::nullopt));

    ASSERT_TRUE(holder.state().submission.isComplete());
    const OrderItemChangeDeliveryResult &result = *holder.state().submission.data;
    ASSERT_EQ(result.itemResults.size(), 1);
    EXPECT_EQ(result.itemResults.first().orderItem.orderItemUid, order.items[0].orderItemUid);
    EXPECT_FALSE(result.itemResults.first().changedToRequestPurchase);
    EXPECT_TRUE(result.itemResults.first().changedToPurchaseOrder);
    const QString post = QStringLiteral("POST ") +
                         s(QStringLiteral("/orders/") + order.orderUid + QStringLiteral("/items/") +
                           order.items[0].orderItemUid + QStringLiteral("/inter-store-reservations"));
    const auto request = std::find_if(backend.requests().cbegin(), backend.requests().cend(),
                                      [&](const auto &r) { return r.requestLine() == post; });
    ASSERT_NE(request, backend.requests().cend());
    EXPECT_EQ(
        request->body.toStdString(),
        R"({"sellerStoreUid":"dev-store-2","sellerPurchaseOrderUid":"SPO","sellerPurchaseOrderItemUid":"SPOL","quantity":100})");
    EXPECT_EQ(result.order->items[0].reservationType, SalesReservationTypeENUM::purchaseorder);
}

TEST_F(ChangeDeliveryCubitTest, SavingWithoutChangesClosesWithoutAResultAndAFailedLoadKeepsTheTiles) {
    const Order order = seedOrder(1, [&](api::OrderItemResponseSchema &line, int) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
    });
    // A delivered delivery that holds the line is shown; one that holds none is not.
    api::OrderDeliveryResponseSchema &held = addDelivery(order.orderUid, true, false);
    held.deliveryState = api::DeliveryStateENUM::delivered;
    const QString heldUid = held.deliveryUid;
    backend.tenant().order(order.orderUid)->items[0].deliveryUid = heldUid;
    addDelivery(order.orderUid, true, false).deliveryState = api::DeliveryStateENUM::delivered;
    // A delivery with an address that is also a store pickup is both, with one tile.
    const QString both = addDelivery(order.orderUid, true, true).deliveryUid;
    const Order onHeld = runTask(orders->getOrder(order.orderUid, store(), tenant()));
    OrderItemChangeDeliveryCubit &holder = start(onHeld);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(holder.state().sharedData.data->shippingDeliveries.size(), 2);
    EXPECT_EQ(holder.state().sharedData.data->shippingDeliveries.first().delivery.deliveryUid, heldUid);
    EXPECT_EQ(holder.state().sharedData.data->pickupDeliveries.size(), 1);
    EXPECT_EQ(holder.state().tileStates.size(), 4);
    EXPECT_TRUE(holder.tileCubit(both));
    ASSERT_FALSE(holder.state().hasChanges());
    const qsizetype writes = backend.requests().size();
    runTask(holder.onSubmitted(std::nullopt));
    EXPECT_TRUE(holder.state().submission.isComplete());
    EXPECT_FALSE(holder.state().submission.data);
    EXPECT_EQ(backend.requests().size(), writes);

    OrderDeliveryTile *before = holder.tileCubit(heldUid);
    ASSERT_TRUE(before);
    backend.failNext("GET", QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/deliveries"), 503,
                     "ErrUnavailable", "Try again later");
    runTask(holder.onLoadSharedData());
    EXPECT_EQ(holder.state().sharedData.error, std::optional<QString>(QStringLiteral("Try again later")));
    EXPECT_EQ(holder.tileCubit(heldUid), before);
    EXPECT_FALSE(holder.state().canSubmit());

    // Closed through its base, the holder still lets its tiles go.
    QPointer<ScriptedTile> tile = dynamic_cast<ScriptedTile *>(before);
    static_cast<CubitBase &>(holder).close();
    EXPECT_FALSE(holder.tileCubit(heldUid));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile.isNull(); }, 2000));
}

class ChangeDeliverySerialTest : public ChangeDeliveryCubitTest {
protected:
    // Lines that take serial numbers, reserved in the floor warehouse, collected later.
    OrderItemChangeDeliveryCubit &startWithSerials(int count, qint64 quantity = 100) {
        order = seedOrder(count, [&](api::OrderItemResponseSchema &line, int) {
            line.reservationType = api::SalesReservationTypeENUM::warehouse;
            line.allowedActions = {api::AllowedActionENUM::serialnumber};
            line.quantityOrdered = quantity;
        });
        OrderItemChangeDeliveryCubit &holder = start(order);
        EXPECT_TRUE(loaded());
        return holder;
    }
    QString uid(int i) const { return order.items[i].orderItemUid; }
    QString error(int i) const { return cubit->state().serialnumberErrors.value(uid(i)); }
    int checks() const { return requestsTo(QStringLiteral("/serialnumbers/")); }
    void inStock(int i, const QString &serial, const QString &warehouse) {
        backend.tenant().serialnumbersInStock[warehouse + u'/' + order.items[i].productUid] << serial;
    }
    Order order;
};

TEST_F(ChangeDeliverySerialTest, NumbersThatDifferOnlyInCaseAndBlanksAreDuplicatesWithoutAskingTheBackend) {
    OrderItemChangeDeliveryCubit &holder = startWithSerials(2);
    holder.onSerialnumberChanged(uid(0), QStringLiteral(" ab1"));
    holder.onSerialnumberChanged(uid(1), QStringLiteral("AB1 "));
    runTask(holder.onSerialnumberValidated(uid(1)));
    EXPECT_EQ(error(1), "The serial number is already in use");
    EXPECT_FALSE(holder.state().canSubmit());

    inStock(1, QStringLiteral("AB2"), floor);
    holder.onSerialnumberChanged(uid(1), QStringLiteral("AB2"));
    EXPECT_EQ(error(1), "");
    runTask(holder.onSerialnumberValidated(uid(1)));
    EXPECT_EQ(error(1), "");
    EXPECT_EQ(checks(), 1);
}

TEST_F(ChangeDeliverySerialTest, ThePairIsAskedOnceAndAgainOnlyAfterTheWarehouseChanged) {
    OrderItemChangeDeliveryCubit &holder = startWithSerials(1);
    holder.onSerialnumberChanged(uid(0), QStringLiteral("SN-9"));
    runTask(holder.onSerialnumberValidated(uid(0)));
    EXPECT_EQ(error(0), "The serial number does not exist in this warehouse");
    runTask(holder.onSerialnumberValidated(uid(0)));
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(error(0), "The serial number does not exist in this warehouse");

    inStock(0, QStringLiteral("SN-9"), back);
    holder.onWarehouseChanged(back);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return checks() == 2 && holder.state().serialnumberChecksInProgress.isEmpty(); }, 5000));
    EXPECT_TRUE(backend.requests().last().path.contains(u"/warehouses/dev-warehouse-back/"));
    EXPECT_EQ(error(0), "");
    EXPECT_TRUE(runTask(holder.onValidated()));
}

TEST_F(ChangeDeliverySerialTest, TheSelectedDeliveryMovingALineToAnotherWarehouseChecksItThere) {
    OrderItemChangeDeliveryCubit &holder = startWithSerials(1);
    holder.onDeliverOutOptionChanged(DeliverOutOption::deliverToAddress);
    ASSERT_EQ(holder.state().selectedTileKey(), std::optional<QString>(QString()));
    inStock(0, QStringLiteral("SN-T"), floor);
    holder.onSerialnumberChanged(uid(0), QStringLiteral("SN-T"));
    runTask(holder.onSerialnumberValidated(uid(0)));
    EXPECT_EQ(error(0), "");

    dynamic_cast<ScriptedTile *>(holder.tileCubit(QString()))->moveLine(uid(0), back);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return checks() == 2 && holder.state().serialnumberChecksInProgress.isEmpty(); }, 5000));
    EXPECT_TRUE(backend.requests().last().path.contains(u"/warehouses/dev-warehouse-back/"));
    EXPECT_EQ(error(0), "The serial number does not exist in this warehouse");
}

TEST_F(ChangeDeliverySerialTest, ASecondEntryDuringARunningCheckDropsTheFirstAnswer) {
    OrderItemChangeDeliveryCubit &holder = startWithSerials(1);
    inStock(0, QStringLiteral("SN-B"), floor);
    const QString pattern =
        QStringLiteral("/tenants/{t}/stores/{s}/warehouses/{w}/stock/{p}/serialnumbers/{n}");
    devbackend::HeldAnswer first = backend.holdNext("GET", pattern);
    holder.onSerialnumberChanged(uid(0), QStringLiteral("SN-A"));
    auto running = holder.onSerialnumberValidated(uid(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }, 5000));
    devbackend::HeldAnswer second = backend.holdNext("GET", pattern);
    holder.onSerialnumberChanged(uid(0), QStringLiteral("SN-B"));
    auto newer = holder.onSerialnumberValidated(uid(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.caught(); }, 5000));

    first.release();
    ASSERT_TRUE(allAnswered(1));
    // The first check's refusal is not shown, and the newer check still runs.
    EXPECT_EQ(error(0), "");
    EXPECT_TRUE(holder.state().serialnumberChecksInProgress.contains(uid(0)));
    second.release();
    ASSERT_TRUE(allAnswered());
    EXPECT_TRUE(holder.state().serialnumberChecksInProgress.isEmpty());
    EXPECT_EQ(error(0), "");
}

TEST_F(ChangeDeliverySerialTest, AReturnLineIsCheckedForReceiveAndANumberInStockIsRefused) {
    OrderItemChangeDeliveryCubit &holder = startWithSerials(1, -100);
    inStock(0, QStringLiteral("SN-R"), floor);
    holder.onSerialnumberChanged(uid(0), QStringLiteral("SN-R"));
    runTask(holder.onSerialnumberValidated(uid(0)));
    EXPECT_TRUE(backend.requests().last().query.contains(u"availabilityType=RECEIVE"));
    EXPECT_EQ(error(0), "The serial number is already in stock");
    EXPECT_FALSE(runTask(holder.onValidated()));
}

TEST_F(ChangeDeliverySerialTest, WithoutAWarehouseNothingIsAsked) {
    device.defaultWarehouse.clear();
    order = seedOrder(1, [&](api::OrderItemResponseSchema &line, int) {
        line.reservationType = api::SalesReservationTypeENUM::warehouse;
        line.allowedActions = {api::AllowedActionENUM::serialnumber};
        line.warehouseUid.clear();
    });
    OrderItemChangeDeliveryCubit &holder = start(order);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(holder.state().warehouseUid, "");
    holder.onSerialnumberChanged(uid(0), QStringLiteral("SN-1"));
    runTask(holder.onSerialnumberValidated(uid(0)));
    EXPECT_EQ(error(0), "Select a warehouse before entering a serial number");
    EXPECT_EQ(checks(), 0);
}

} // namespace
