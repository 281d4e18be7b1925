// The change-delivery dialog's state holder: its loads, the tiles, the choices, the serial number
// checks and the save.
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "app/device_tenant_extensions.h"
#include "core/app_exception.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/product_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/warehouse_repository.h"
#include "features/orders/order_delivery/order_delivery_rules.h"
#include "features/orders/order_services.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/sale/change_delivery/change_delivery_serialnumber_rules.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

namespace {

// Thrown inside a load's try block when its answer is no longer wanted; the check after the block
// then drops it.
struct StaleAnswer {};

QString tenantUid() { return requireDeviceContext().tenantUid(); }

QString defaultWarehouseUid() {
    try {
        return requireDeviceContext().defaultWarehouseUid();
    } catch (...) {
        return {};
    }
}

// A write of the save that could not be made (a tile or line that is gone, a service missing).
[[noreturn]] void failSaveTask() {
    throw AppException(QStringLiteral("ChangeDeliveryError"),
                       AppLocalizations::current().somethingWentWrong());
}

QList<std::pair<QString, QString>> pairsOf(const QHash<QString, QString> &map) {
    QList<std::pair<QString, QString>> pairs;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs;
}

QList<QString> namesOf(const QList<OrderItem> &lines) {
    QList<QString> names;
    for (const OrderItem &line : lines)
        names << line.name;
    return names;
}

QList<WarehouseStockDetails> zeroStockRows(const QList<WarehouseAccess> &access) {
    QList<WarehouseStockDetails> rows;
    for (const WarehouseAccess &entry : access)
        rows << WarehouseStockDetails::fromWarehouseAccess(entry);
    return rows;
}

} // namespace

bool isDeliveryShown(const OrderDelivery &delivery, const QList<QString> &deliveryUids) {
    return delivery.deliveryState != DeliveryStateENUM::delivered ||
           deliveryUids.contains(delivery.deliveryUid);
}

QString fraWarehouseAfterTileChange(const QList<QString> &allowedUids, bool lockedByTile,
                                    const QString &current) {
    if (lockedByTile) return current;
    const std::optional<QString> chosen = current.isEmpty() ? std::nullopt : std::optional<QString>(current);
    return clearDisallowedWarehouse(allowedUids, chosen).value_or(QString());
}

QString pickupToPreselect(const QList<OrderDeliveryWithDetails> &pickups) {
    QList<QString> open;
    for (const OrderDeliveryWithDetails &p : pickups)
        if (!p.delivery.isCollected()) open << p.delivery.deliveryUid;
    return open.size() == 1 ? open.first() : QString();
}

std::optional<SupplyForecastItem> latestSupplyForecast(const QList<SupplyForecastItem> &items,
                                                       const QList<QString> &productUids) {
    std::optional<SupplyForecastItem> latest;
    for (const QString &uid : productUids) {
        const auto it = std::find_if(items.cbegin(), items.cend(), [&uid](const SupplyForecastItem &item) {
            return item.productUid == uid;
        });
        if (it == items.cend() || !it->confirmedDate) return std::nullopt;
        if (!latest || latest->confirmedDate->isBefore(*it->confirmedDate)) latest = *it;
    }
    return latest;
}

OrderItemChangeDeliveryCubit::OrderItemChangeDeliveryCubit(OrderItemChangeDeliveryArgs args,
                                                           ChangeDeliveryRepositories repositories,
                                                           QObject *parent)
    : Cubit(OrderItemChangeDeliveryState::initial(std::move(args.deliveries), std::move(args.order),
                                                  std::move(args.orderItems), std::move(args.storePickups),
                                                  defaultWarehouseUid()),
            parent),
      repositories_(repositories) {
    // However the holder is closed, its tiles close first.
    QObject::connect(this, &CubitBase::closed, this, [this] { closeTiles(); });
    startUnawaited(onLoadWarehouses());
    startUnawaited(loadSupplyForecast());
    startUnawaited(onLoadSharedData());
}

OrderItemChangeDeliveryCubit::~OrderItemChangeDeliveryCubit() { closeTiles(); }

void OrderItemChangeDeliveryCubit::close() { CubitBase::close(); }

OrderDeliveryTile *OrderItemChangeDeliveryCubit::tileCubit(const QString &key) const {
    const auto it = tileCubits_.find(key);
    return it == tileCubits_.end() ? nullptr : it->second.get();
}

OrderItemChangeDeliveryState OrderItemChangeDeliveryCubit::working() const {
    OrderItemChangeDeliveryState s = state().next();
    // A running save is no outcome: a tile changing meanwhile must not make it look idle.
    if (state().submission.isInProgress()) s.submission = state().submission;
    return s;
}

QList<OrderItem> OrderItemChangeDeliveryCubit::freshOrderItems() const {
    QList<OrderItem> lines = state().orderItems;
    if (!state().sharedData.isComplete() || !state().sharedData.data) return lines;
    const QList<OrderItem> &fresh = state().sharedData.data->order.items;
    for (OrderItem &line : lines) {
        const auto it = std::find_if(fresh.cbegin(), fresh.cend(), [&line](const OrderItem &f) {
            return f.orderItemUid == line.orderItemUid;
        });
        if (it != fresh.cend()) line = *it;
    }
    return lines;
}

std::optional<OrderItem> OrderItemChangeDeliveryCubit::freshOrderItem(const QString &uid) const {
    for (const OrderItem &line : freshOrderItems())
        if (line.orderItemUid == uid) return line;
    return std::nullopt;
}

// Loading.

QCoro::Task<> OrderItemChangeDeliveryCubit::onLoadSharedData() {
    QPointer self(this);
    const int load = ++sharedDataLoad_;
    {
        OrderItemChangeDeliveryState s = working();
        s.sharedData = AsyncData<OrderDeliverySharedData>::inProgress();
        emit(std::move(s));
    }
    const Order start = state().order;
    QSet<QString> lineUids;
    for (const OrderItem &line : state().orderItems)
        lineUids.insert(line.orderItemUid);
    auto stale = [&] { return !self || load != sharedDataLoad_ || isClosed(); };

    std::optional<OrderDeliverySharedData> data;
    std::exception_ptr failure;
    try {
        const QString tenant = tenantUid();
        OrderDeliverySharedData d;
        d.order = co_await repositories_.orders.getOrder(start.orderUid, start.storeUid, tenant);
        if (stale()) throw StaleAnswer{};
        const OrderDeliveryListResponse deliveries =
            co_await repositories_.orders.listDeliveriesForAnOrder(start.orderUid, start.storeUid, tenant);
        if (stale()) throw StaleAnswer{};
        const DeliveryProviderWithMethodListResponse providers =
            co_await repositories_.deliveries.listDeliveryMethodsWithProvider(tenant);
        if (stale()) throw StaleAnswer{};
        d.providerMethods = providers.items;

        QList<QString> deliveryUidsOfLines;
        for (const OrderItem &line : d.order.items)
            if (lineUids.contains(line.orderItemUid)) deliveryUidsOfLines << line.deliveryUid;
        QList<OrderDeliveryWithDetails> pickups;
        for (const OrderDelivery &delivery : deliveries.items) {
            if (!isDeliveryShown(delivery, deliveryUidsOfLines)) continue;
            if (!delivery.shipping.deliveryAddress.isEmpty()) {
                OrderDeliveryWithDetails withProvider{delivery, std::nullopt};
                for (const DeliveryProviderWithMethod &p : d.providerMethods)
                    if (p.method.deliveryProviderMethodUid == delivery.shipping.deliveryProviderMethodUid) {
                        withProvider.providerWithMethod = p;
                        break;
                    }
                d.shippingDeliveries << withProvider;
            }
            if (delivery.storePickup) pickups << OrderDeliveryWithDetails{delivery, std::nullopt};
        }
        d.pickupDeliveries = sortedPickups(pickups);

        if (!d.order.customerUid.isEmpty()) {
            const Customer customer =
                co_await repositories_.customers.getCustomer(d.order.customerUid, tenant);
            if (stale()) throw StaleAnswer{};
            d.customerDeliveryAddresses = customer.deliveryAddresses();
        }

        const QList<WarehouseAccess> ship = co_await repositories_.warehouses.listAllWarehouseAccessForRole(
            start.storeUid, tenant, WarehouseAccessRoleENUM::ship);
        if (stale()) throw StaleAnswer{};
        for (const WarehouseStockDetails &row :
             StockRepository::sortWarehouseStockDetails(zeroStockRows(ship), start.storeUid))
            for (const WarehouseAccess &entry : ship)
                if (entry.warehouseUid == row.warehouseUid) {
                    d.warehouses << entry;
                    break;
                }

        QList<QString> productUids;
        for (const OrderItem &line : d.order.items)
            if (!isAnyPurchaseOrder(line.reservationType) && !productUids.contains(line.productUid))
                productUids << line.productUid;
        if (!productUids.isEmpty() && !d.warehouses.isEmpty()) {
            d.warehouseStock = co_await repositories_.stock.getWarehouseStockDetailsForProducts(
                WarehouseAccessRoleENUM::ship, productUids, start.storeUid, tenant, d.warehouses);
            if (stale()) throw StaleAnswer{};
        }
        data = std::move(d);
    } catch (...) {
        failure = std::current_exception();
    }
    if (stale()) co_return;
    if (failure) {
        OrderItemChangeDeliveryState s = working();
        s.sharedData = AsyncData<OrderDeliverySharedData>::failed(exceptionMessage(failure));
        emit(std::move(s));
        co_return;
    }

    closeTiles();
    {
        OrderItemChangeDeliveryState s = working();
        s.sharedData = AsyncData<OrderDeliverySharedData>::complete(*data);
        s.tileStates.clear();
        emit(std::move(s));
    }
    preselectNewDeliveryWhenNoDeliveries();

    try {
        QList<std::pair<QString, std::optional<OrderDeliveryWithDetails>>> keys;
        for (const OrderDeliveryWithDetails &d : data->shippingDeliveries)
            keys.append({d.delivery.deliveryUid, d});
        keys.append({QString(), std::nullopt});
        for (const OrderDeliveryWithDetails &p : data->pickupDeliveries)
            keys.append({p.delivery.deliveryUid, p});
        keys.append({newPickupTileKey, std::nullopt});

        const std::optional<QString> selected = state().selectedTileKey();
        for (const auto &[key, existing] : keys) {
            // A delivery with an address that is also a store pickup gets one tile.
            if (tileCubits_.count(key)) continue;
            OrderDeliveryTileArgs args;
            args.existing = existing;
            args.isSelected = selected && *selected == key;
            args.isNewPickup = key == newPickupTileKey;
            args.move = moveFor(key);
            args.sharedData = *data;
            OrderDeliveryTileHandle tile = OrderServices::get().createOrderDeliveryTile(
                repositories_.orders, repositories_.timeslots, std::move(args));
            if (!tile) continue;
            startUnawaited(tile->loadTimeslots());
            OrderDeliveryTile *raw = tile.get();
            const QString tileKey = key;
            const int id = raw->listenSnapshots(this, [this, tileKey](OrderDeliveryTileSnapshot snapshot) {
                onTileChanged(tileKey, std::move(snapshot));
            });
            tileSubscriptions_.append({raw, id});
            tileCubits_[key] = std::move(tile);
        }
        // Taken now: a tile may have changed while the later ones were built.
        QHash<QString, OrderDeliveryTileSnapshot> recorded;
        for (const auto &[key, tile] : tileCubits_)
            recorded.insert(key, tile->snapshot());
        OrderItemChangeDeliveryState s = working();
        s.tileStates = recorded;
        emit(std::move(s));
        ensureFraWarehouseAllowed();
    } catch (...) {
        OrderItemChangeDeliveryState s = working();
        s.sharedData = AsyncData<OrderDeliverySharedData>::failed(exceptionMessage(std::current_exception()));
        emit(std::move(s));
    }
}

void OrderItemChangeDeliveryCubit::closeTiles() {
    for (const auto &[tile, id] : tileSubscriptions_)
        tile->unlistenSnapshots(id);
    tileSubscriptions_.clear();
    tileCubits_.clear();
}

QCoro::Task<> OrderItemChangeDeliveryCubit::onLoadWarehouses() {
    if (!state().isStockProduct()) co_return;
    QPointer self(this);
    const WarehouseAccessRoleENUM role = state().accessRole();
    requestedAccessRole_ = role;
    {
        OrderItemChangeDeliveryState s = working();
        s.warehouseStockDetails = AsyncData<QList<WarehouseStockDetails>>::inProgress();
        emit(std::move(s));
    }
    const QString storeUid = state().order.storeUid;
    const QList<OrderItem> lines = state().orderItems;
    const bool isReturn = state().isReturn();
    auto dropped = [&] { return !self || requestedAccessRole_ != role; };

    std::optional<QList<WarehouseStockDetails>> rows;
    std::exception_ptr failure;
    try {
        const QString tenant = tenantUid();
        const QList<WarehouseAccess> access =
            co_await repositories_.warehouses.listAllWarehouseAccessForRole(storeUid, tenant, role);
        if (dropped()) throw StaleAnswer{};
        if (lines.size() > 1) {
            rows = StockRepository::sortWarehouseStockDetails(zeroStockRows(access), storeUid, isReturn);
        } else {
            QList<QString> warehouseUids;
            for (const WarehouseAccess &entry : access)
                warehouseUids << entry.warehouseUid;
            ProductSearchStockRequest request;
            request.productUids = QList<QString>{lines.first().productUid};
            request.warehouseUids = warehouseUids;
            const ProductSearchStockListResponse stock =
                co_await repositories_.stock.getStockListForProductsAndLocations(request, tenant);
            if (dropped()) throw StaleAnswer{};
            const std::optional<ProductSearchStockDetails> product =
                stock.getStockForProduct(lines.first().productUid);
            rows = StockRepository::sortWarehouseStockDetails(product ? product->warehouseStockDetails
                                                                      : QList<WarehouseStockDetails>(),
                                                              storeUid, isReturn);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (dropped()) co_return;
    OrderItemChangeDeliveryState s = working();
    s.warehouseStockDetails = failure
                                  ? AsyncData<QList<WarehouseStockDetails>>::failed(exceptionMessage(failure))
                                  : AsyncData<QList<WarehouseStockDetails>>::complete(std::move(*rows));
    emit(std::move(s));
}

QCoro::Task<> OrderItemChangeDeliveryCubit::loadSupplyForecast() {
    if (!deviceTenantHasExtension(ExtensionCodeENUM::brenmarkDirect)) co_return;
    QList<QString> productUids;
    for (const OrderItem &line : state().purchasableOrderItems())
        if (!productUids.contains(line.productUid)) productUids << line.productUid;
    if (productUids.isEmpty()) co_return;
    QPointer self(this);
    {
        OrderItemChangeDeliveryState s = working();
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::inProgress();
        emit(std::move(s));
    }
    QList<SupplyForecastProduct> products;
    for (const QString &uid : productUids)
        products << SupplyForecastProduct{uid};
    const QString storeUid = state().order.storeUid;
    std::optional<SupplyForecastListResponse> answer;
    std::exception_ptr failure;
    try {
        answer =
            co_await repositories_.products.getSupplyForecastForProducts(products, storeUid, tenantUid());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderItemChangeDeliveryState s = working();
    if (failure) {
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::failed(exceptionMessage(failure));
    } else if (const std::optional<SupplyForecastItem> latest =
                   latestSupplyForecast(answer->items, productUids)) {
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::complete(*latest);
    } else {
        s.supplyForecastItem = AsyncData<SupplyForecastItem>::idle();
    }
    emit(std::move(s));
}

// Tiles.

OrderDeliveryMove OrderItemChangeDeliveryCubit::moveFor(const QString &key) const {
    return orderDeliveryMoveFor(key, state().selectedTileKey(), freshOrderItems(), state().isFromPurchase(),
                                state().warehouseUid);
}

void OrderItemChangeDeliveryCubit::onTileChanged(const QString &key, OrderDeliveryTileSnapshot snapshot) {
    OrderItemChangeDeliveryState s = working();
    s.tileStates.insert(key, std::move(snapshot));
    emit(std::move(s));
    if (state().submission.isInProgress()) return;
    const std::optional<QString> selected = state().selectedTileKey();
    if (!selected || *selected != key) return;
    ensureFraWarehouseAllowed();
    revalidateSerialnumbersOnWarehouseChange();
}

void OrderItemChangeDeliveryCubit::updateTiles() {
    const std::optional<QString> selected = state().selectedTileKey();
    QList<QString> keys;
    for (const auto &entry : tileCubits_)
        keys << entry.first;
    for (const QString &key : keys) {
        // A tile's answer may run a choice that rebuilds nothing but still looks the tile up again.
        if (OrderDeliveryTile *tile = tileCubit(key))
            tile->onChoiceChanged(selected && *selected == key, moveFor(key));
    }
    ensureFraWarehouseAllowed();
    revalidateSerialnumbersOnWarehouseChange();
}

void OrderItemChangeDeliveryCubit::ensureFraWarehouseAllowed() {
    if (!state().showWarehouseDropdown() || !state().sharedData.isComplete()) return;
    QList<QString> allowed;
    for (const WarehouseAccess &entry : state().fraWarehouses())
        allowed << entry.warehouseUid;
    const QString next =
        fraWarehouseAfterTileChange(allowed, state().isFraWarehouseLockedByTile(), state().warehouseUid);
    if (next != state().warehouseUid) onWarehouseChanged(next);
}

// Choices.

void OrderItemChangeDeliveryCubit::onDeliverOutOptionChanged(DeliverOutOption option) {
    const std::optional<OrderItemPurchaseSelectionKind> kindBefore = state().pendingPurchaseOrderKind();
    const bool wasPickedUpLater =
        state().isDeliverOutOptionChosen && state().deliverOutOption == DeliverOutOption::pickedUpLater;
    OrderItemChangeDeliveryState s = working();
    s.deliverOutOption = option;
    s.isDeliverOutOptionChosen = true;
    if (option == DeliverOutOption::deliverOutNow) {
        s.itemSource = ItemSource::warehouse;
        s.purchaseSelection.reset();
        s.purchaseSelectionsByItem.clear();
    }
    emit(std::move(s));
    forgetObtainedPurchaseOrderWhenChoiceChanged(kindBefore);
    preselectNewDeliveryWhenNoDeliveries();
    if (!wasPickedUpLater) preselectPickup();
    updateTiles();
    if (state().accessRole() != requestedAccessRole_) startUnawaited(onLoadWarehouses());
}

void OrderItemChangeDeliveryCubit::onItemSourceChanged(ItemSource source) {
    const std::optional<OrderItemPurchaseSelectionKind> kindBefore = state().pendingPurchaseOrderKind();
    OrderItemChangeDeliveryState s = working();
    s.itemSource = source;
    if (source == ItemSource::warehouse) {
        s.purchaseSelection.reset();
        s.purchaseSelectionsByItem.clear();
    }
    emit(std::move(s));
    forgetObtainedPurchaseOrderWhenChoiceChanged(kindBefore);
    updateTiles();
}

void OrderItemChangeDeliveryCubit::onPurchaseSelected(
    OrderItemPurchaseSelection selection, QHash<QString, OrderItemPurchaseSelection> selectionsByItem) {
    const std::optional<OrderItemPurchaseSelectionKind> kindBefore = state().pendingPurchaseOrderKind();
    if (state().deliverOutOption == DeliverOutOption::deliverOutNow)
        onDeliverOutOptionChanged(DeliverOutOption::pickedUpLater);
    OrderItemChangeDeliveryState s = working();
    s.itemSource = ItemSource::purchase;
    s.purchaseSelection = std::move(selection);
    s.purchaseSelectionsByItem = std::move(selectionsByItem);
    emit(std::move(s));
    forgetObtainedPurchaseOrderWhenChoiceChanged(kindBefore);
    updateTiles();
}

void OrderItemChangeDeliveryCubit::onDeliverySelected(const QString &deliveryUid) {
    OrderItemChangeDeliveryState s = working();
    s.deliveryUid = deliveryUid;
    s.createNewDelivery = false;
    emit(std::move(s));
    updateTiles();
}

void OrderItemChangeDeliveryCubit::onCreateNewDeliverySelected() {
    OrderItemChangeDeliveryState s = working();
    s.deliveryUid.clear();
    s.createNewDelivery = true;
    emit(std::move(s));
    updateTiles();
}

void OrderItemChangeDeliveryCubit::onPickupSelected(const QString &pickupDeliveryUid) {
    OrderItemChangeDeliveryState s = working();
    s.pickupDeliveryUid = pickupDeliveryUid;
    s.createNewPickup = false;
    s.isPickupChosen = true;
    emit(std::move(s));
    updateTiles();
}

void OrderItemChangeDeliveryCubit::onNewPickupSelected() {
    OrderItemChangeDeliveryState s = working();
    s.pickupDeliveryUid.clear();
    s.createNewPickup = true;
    s.isPickupChosen = true;
    emit(std::move(s));
    updateTiles();
}

void OrderItemChangeDeliveryCubit::onNoAgreedPickupSelected() {
    OrderItemChangeDeliveryState s = working();
    s.pickupDeliveryUid.clear();
    s.createNewPickup = false;
    s.isPickupChosen = true;
    emit(std::move(s));
    updateTiles();
}

void OrderItemChangeDeliveryCubit::onWarehouseChanged(const QString &warehouseUid) {
    OrderItemChangeDeliveryState s = working();
    s.warehouseUid = warehouseUid;
    emit(std::move(s));
    updateTiles();
}

void OrderItemChangeDeliveryCubit::forgetObtainedPurchaseOrderWhenChoiceChanged(
    std::optional<OrderItemPurchaseSelectionKind> kindBefore) {
    if (!state().obtainedPurchaseOrder || state().pendingPurchaseOrderKind() == kindBefore) return;
    OrderItemChangeDeliveryState s = working();
    s.obtainedPurchaseOrder.reset();
    s.itemsOnObtainedPurchaseOrder.clear();
    s.unreservedPurchaseOrderItems.clear();
    emit(std::move(s));
}

void OrderItemChangeDeliveryCubit::preselectNewDeliveryWhenNoDeliveries() {
    if (state().deliverOutOption != DeliverOutOption::deliverToAddress || state().selectedTileKey()) return;
    const bool loaded = state().sharedData.isComplete() && state().sharedData.data;
    const bool hasDeliveries =
        loaded ? !state().sharedData.data->shippingDeliveries.isEmpty() : !state().deliveries.isEmpty();
    if (hasDeliveries) return;
    OrderItemChangeDeliveryState s = working();
    s.deliveryUid.clear();
    s.createNewDelivery = true;
    emit(std::move(s));
}

void OrderItemChangeDeliveryCubit::preselectPickup() {
    if (state().deliverOutOption != DeliverOutOption::pickedUpLater || state().selectedTileKey()) return;
    OrderItemChangeDeliveryState s = working();
    s.pickupDeliveryUid = pickupToPreselect(state().pickups());
    s.createNewPickup = false;
    s.isPickupChosen = true;
    emit(std::move(s));
}

// Serial numbers.

QString OrderItemChangeDeliveryCubit::serialnumberWarehouseUid(const OrderItem &line) const {
    if (const OrderDeliveryTileSnapshot tile = state().selectedTileState())
        if (const std::optional<QString> fromTile = tile->warehouseOfItem(line)) return *fromTile;
    return state().warehouseUid;
}

void OrderItemChangeDeliveryCubit::onSerialnumberChanged(const QString &orderItemUid, const QString &text) {
    OrderItemChangeDeliveryState s = working();
    s.serialnumbers.insert(orderItemUid, text);
    s.serialnumberErrors.remove(orderItemUid);
    emit(std::move(s));
}

QCoro::Task<> OrderItemChangeDeliveryCubit::onSerialnumberValidated(QString orderItemUid) {
    const std::optional<OrderItem> found = freshOrderItem(orderItemUid);
    if (!found || !state().showSerialnumberField(*found)) co_return;
    const OrderItem line = *found;
    const QString serial = state().serialnumberOf(line).trimmed();
    const QString warehouse = serialnumberWarehouseUid(line);
    OrderItemChangeDeliveryState s = working();
    s.serialnumberErrors.remove(orderItemUid);
    const AppLocalizations &t = AppLocalizations::current();

    if (duplicateSerialnumberItemUids(pairsOf(state().serialnumbers)).contains(orderItemUid)) {
        s.serialnumberErrors.insert(orderItemUid, t.serialnumberValidationErrorDuplicate());
        emit(std::move(s));
        co_return;
    }
    if (!needsSerialnumberCheck(line.serialnumber, line.warehouseUid, serial, warehouse)) {
        validatedWarehouseUids_.insert(orderItemUid, warehouse);
        s.serialnumberChecksInProgress.remove(orderItemUid);
        emit(std::move(s));
        co_return;
    }
    if (warehouse.isEmpty()) {
        s.serialnumberErrors.insert(orderItemUid, t.serialnumberValidationErrorMissingWarehouse());
        emit(std::move(s));
        co_return;
    }
    if (const auto remembered = checkResults_.constFind(orderItemUid);
        remembered != checkResults_.cend() &&
        serialnumberCheckApplies(remembered->serialnumber, remembered->warehouseUid, serial, warehouse)) {
        if (remembered->error) s.serialnumberErrors.insert(orderItemUid, *remembered->error);
        emit(std::move(s));
        co_return;
    }

    const AvailabilityTypeENUM type =
        line.quantityOrdered < 0 ? AvailabilityTypeENUM::receive : AvailabilityTypeENUM::deliver;
    const int generation = checkGenerations_.value(orderItemUid) + 1;
    checkGenerations_.insert(orderItemUid, generation);
    s.serialnumberChecksInProgress.insert(orderItemUid);
    emit(std::move(s));

    QPointer self(this);
    const QString storeUid = state().order.storeUid;
    std::optional<QString> error;
    try {
        co_await repositories_.warehouses.checkAvailableSerialnumber(type, line.productUid, serial, storeUid,
                                                                     tenantUid(), warehouse);
    } catch (...) {
        error = availabilityErrorText(std::current_exception(), type);
    }
    if (!self || checkGenerations_.value(orderItemUid) != generation) co_return;
    validatedWarehouseUids_.insert(orderItemUid, warehouse);
    checkResults_.insert(orderItemUid, SerialCheckResult{error, serial, warehouse});
    OrderItemChangeDeliveryState answered = working();
    if (error) {
        const std::optional<OrderItem> now = freshOrderItem(orderItemUid);
        if (now && state().serialnumberOf(*now).trimmed() == serial &&
            serialnumberWarehouseUid(*now) == warehouse)
            answered.serialnumberErrors.insert(orderItemUid, *error);
    }
    answered.serialnumberChecksInProgress.remove(orderItemUid);
    emit(std::move(answered));
}

void OrderItemChangeDeliveryCubit::revalidateSerialnumbersOnWarehouseChange() {
    QHash<QString, QString> current;
    for (const OrderItem &line : freshOrderItems())
        if (state().showSerialnumberField(line))
            current.insert(line.orderItemUid, serialnumberWarehouseUid(line));
    QList<std::pair<QString, QString>> serials;
    for (auto it = validatedWarehouseUids_.cbegin(); it != validatedWarehouseUids_.cend(); ++it)
        serials.append({it.key(), state().serialnumbers.value(it.key())});
    const QHash<QString, QString> validated = validatedWarehouseUids_;
    for (const QString &uid : orderItemUidsToRevalidate(serials, current, validated))
        startUnawaited(onSerialnumberValidated(uid));
}

QCoro::Task<bool> OrderItemChangeDeliveryCubit::onValidated() {
    if (!state().canSubmit()) co_return false;
    QPointer self(this);
    for (const OrderItem &line : freshOrderItems()) {
        if (!state().showSerialnumberField(line)) continue;
        const QString serial = state().serialnumberOf(line).trimmed();
        if (needsSerialnumberCheck(line.serialnumber, line.warehouseUid, serial,
                                   serialnumberWarehouseUid(line))) {
            co_await onSerialnumberValidated(line.orderItemUid);
            if (!self) co_return false;
        }
    }
    co_return state().canSubmit();
}

// The save.

QList<ChangeDeliveryTask> OrderItemChangeDeliveryCubit::buildTasks() const {
    const std::optional<QString> selected = state().selectedTileKey();
    QList<ChangeDeliveryTileSummary> summaries;
    for (const QString &key : state().touchedTileKeys()) {
        const OrderDeliveryTileSnapshot tile = state().tileStates.value(key);
        ChangeDeliveryTileSummary summary;
        summary.tileKey = key;
        summary.deliveryLabel = state().deliveryLabel(key);
        summary.isNew = isNewTileKey(key);
        summary.isPickup = tile->isPickup();
        summary.isSelected = selected && *selected == key;
        summary.saveSteps = tile->saveSteps();
        summary.joiningItemNames = namesOf(tile->joiningItems());
        summary.leavingItemNames = namesOf(tile->leavingItems());
        summaries << summary;
    }
    QList<std::pair<QString, QString>> items;
    for (const OrderItem &line : freshOrderItems())
        if (state().itemChanges(line)) items.append({line.name, line.orderItemUid});
    return buildChangeDeliveryTasks(items, summaries);
}

QCoro::Task<> OrderItemChangeDeliveryCubit::onSubmitted(std::optional<PurchaseOrder> purchaseOrder) {
    QPointer self(this);
    if (purchaseOrder) {
        OrderItemChangeDeliveryState s = working();
        s.obtainedPurchaseOrder = purchaseOrder;
        emit(std::move(s));
    }
    const bool valid = co_await onValidated();
    if (!self || !valid) co_return;
    if (state().pendingPurchaseOrderKind() && !state().obtainedPurchaseOrder) co_return;
    if (!state().hasChanges()) {
        OrderItemChangeDeliveryState s = working();
        s.submission =
            ChangeDeliverySubmission::complete(resultOnClose(s.hasSavedPartially, s.obtainedPurchaseOrder));
        emit(std::move(s));
        co_return;
    }

    const QList<ChangeDeliveryTask> tasks = buildTasks();
    {
        OrderItemChangeDeliveryState s = working();
        s.submission = ChangeDeliverySubmission::inProgress();
        emit(std::move(s));
    }
    QList<OrderLineUpdateResultData> results;
    std::optional<PurchaseOrder> atHand = state().obtainedPurchaseOrder;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        std::exception_ptr failure;
        try {
            co_await runTask(tasks[i], atHand, results);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            OrderItemChangeDeliveryState s = working();
            s.hasSavedPartially = true;
            s.submission = ChangeDeliverySubmission::failed(taskResults(tasks, exceptionMessage(failure), i));
            emit(std::move(s));
            co_return;
        }
    }

    std::optional<Order> order;
    try {
        const Order &start = state().order;
        order = co_await repositories_.orders.getOrder(start.orderUid, start.storeUid, tenantUid());
    } catch (...) {
        // The sale reads the order itself.
    }
    if (!self) co_return;
    OrderItemChangeDeliveryState s = working();
    s.submission = ChangeDeliverySubmission::complete(OrderItemChangeDeliveryResult{order, results, atHand});
    emit(std::move(s));
}

QCoro::Task<> OrderItemChangeDeliveryCubit::runTask(ChangeDeliveryTask task,
                                                    std::optional<PurchaseOrder> &purchaseOrder,
                                                    QList<OrderLineUpdateResultData> &results) {
    QPointer self(this);
    if (const auto *tileTask = std::get_if<ChangeDeliveryTileTask>(&task)) {
        OrderDeliveryTile *tile = tileCubit(tileTask->tileKey);
        if (!tile) failSaveTask();
        co_await tile->onSaveStep(tileTask->step);
        if (!self) co_return;
        co_await refreshTileOrders();
        co_return;
    }
    const std::optional<OrderItem> line = freshOrderItem(std::get<ChangeDeliveryItemTask>(task).orderItemUid);
    if (!line) failSaveTask();
    const std::optional<OrderItemPurchaseSelection> selection = state().purchaseSelectionFor(*line);
    const bool toPurchaseOrder =
        selection && (selection->kind == OrderItemPurchaseSelectionKind::createPurchaseOrder ||
                      selection->kind == OrderItemPurchaseSelectionKind::addToExistingPurchaseOrder);
    if (purchaseOrder && toPurchaseOrder) {
        purchaseOrder = co_await putOnPurchaseOrder(*line, *purchaseOrder);
        co_return;
    }
    const std::optional<OrderLineUpdateResultData> result = co_await saveItemChange(*line);
    if (self && result) results << *result;
}

QCoro::Task<> OrderItemChangeDeliveryCubit::refreshTileOrders() {
    QPointer self(this);
    const Order start = state().order;
    const Order fresh = co_await repositories_.orders.getOrder(start.orderUid, start.storeUid, tenantUid());
    if (!self || !state().sharedData.data) co_return;
    const OrderDeliverySharedData shared = state().sharedData.data->copyWith(fresh);
    for (const auto &entry : tileCubits_)
        entry.second->onSharedDataChanged(shared);
}

QCoro::Task<std::optional<OrderLineUpdateResultData>>
OrderItemChangeDeliveryCubit::saveItemChange(OrderItem line) {
    const OrderItemDeliveryChange change = state().change();
    const std::optional<OrderItemPurchaseSelection> selection = state().purchaseSelectionFor(line);
    const QString serial = state().serialnumberOf(line).trimmed();
    const bool showsSerial = state().showSerialnumberField(line);
    const QString effectiveWarehouse = state().effectiveWarehouseUidOf(line);
    const Order start = state().order;
    const QString tenant = tenantUid();
    OrderRepository &orders = repositories_.orders;

    if (change.deliverOutOption == DeliverOutOption::deliverOutNow) {
        OrderItemUpdate update;
        update.quantityOrdered = line.quantityOrdered;
        update.serialnumber = serial;
        update.warehouseUid = change.warehouseUid;
        update.deliveryUid = QString();
        update.reservationType = SalesReservationTypeENUM::none;
        update.purchaseOrderItemUid = QString();
        co_await orders.updateOrderItem(update, line.orderItemUid, start.orderUid, start.storeUid, tenant);
        co_return std::nullopt;
    }
    if (selection && selection->isInterStore()) {
        InterStoreReservationCreate reservation;
        reservation.sellerStoreUid = selection->sellerStoreUid;
        reservation.sellerPurchaseOrderUid = selection->purchaseOrderUid;
        reservation.sellerPurchaseOrderItemUid = selection->purchaseOrderItemUid;
        reservation.quantity = line.quantityOrdered;
        co_await orders.reserveOrderItemFromAnotherStoresPurchaseOrder(
            reservation, line.orderItemUid, start.orderUid, start.storeUid, tenant);
        co_return OrderLineUpdateResultData{line, false, !isOnPurchaseOrder(line.reservationType)};
    }
    if (selection) {
        const bool isRequest = selection->kind == OrderItemPurchaseSelectionKind::request;
        OrderItemUpdate update;
        update.serialnumber = QString();
        update.reservationType = selection->reservationType();
        if (!isRequest) update.purchaseOrderItemUid = selection->purchaseOrderItemUid;
        const Order updated = co_await orders.updateOrderItem(update, line.orderItemUid, start.orderUid,
                                                              start.storeUid, tenant);
        SalesReservationTypeENUM now = SalesReservationTypeENUM::unknown;
        for (const OrderItem &item : updated.items)
            if (item.orderItemUid == line.orderItemUid) now = item.reservationType;
        const bool toRequest = line.reservationType != SalesReservationTypeENUM::requestPurchaseorder &&
                               now == SalesReservationTypeENUM::requestPurchaseorder;
        const bool toPurchaseOrder = !isOnPurchaseOrder(line.reservationType) && isOnPurchaseOrder(now);
        co_return OrderLineUpdateResultData{line, toRequest, toPurchaseOrder};
    }
    OrderItemUpdate update;
    update.serialnumber = showsSerial ? serial : QString();
    update.warehouseUid = effectiveWarehouse;
    update.reservationType = SalesReservationTypeENUM::warehouse;
    update.purchaseOrderItemUid = QString();
    co_await orders.updateOrderItem(update, line.orderItemUid, start.orderUid, start.storeUid, tenant);
    co_return std::nullopt;
}

QCoro::Task<PurchaseOrder> OrderItemChangeDeliveryCubit::putOnPurchaseOrder(OrderItem line,
                                                                            PurchaseOrder purchaseOrder) {
    QPointer self(this);
    const QString uid = line.orderItemUid;
    const Order start = state().order;
    const QString tenant = tenantUid();
    PurchaseOrderServices &purchasing = PurchaseOrderServices::get();
    const auto unreserved = state().unreservedPurchaseOrderItems.constFind(uid);
    // The line as read again after a failed save: a reservation whose answer was lost is already
    // there and is not sent a second time.
    const std::optional<SalesReservationPurchaseOrder> &reservedOn = line.reservationDetails.purchaseOrder;
    const bool alreadyReserved = isOnPurchaseOrder(line.reservationType) && reservedOn &&
                                 reservedOn->purchaseOrderUid == purchaseOrder.purchaseOrderUid;
    if (!alreadyReserved && unreserved == state().unreservedPurchaseOrderItems.cend()) {
        PurchaseOrderItemWithReservation reservation{purchaseOrderItemsToCreate({line}).first(),
                                                     start.orderUid, uid};
        // The new line is recorded before the reservation, so a retry only reserves.
        auto onAdded = [self, uid](const PurchaseOrder &returned, const QString &newItemUid) {
            if (!self) return;
            OrderItemChangeDeliveryState s = self->working();
            s.obtainedPurchaseOrder = returned;
            s.unreservedPurchaseOrderItems.insert(uid, newItemUid);
            self->emit(std::move(s));
        };
        const std::optional<PurchaseOrder> returned = co_await purchasing.addPurchaseOrderItemWithReservation(
            reservation, onAdded, purchaseOrder, tenant);
        if (!returned) failSaveTask();
        purchaseOrder = *returned;
    } else if (!alreadyReserved) {
        const QString purchaseOrderItemUid = *unreserved;
        const std::optional<bool> reserved = co_await purchasing.reserveOrderItemOnPurchaseOrderItem(
            uid, start.orderUid, purchaseOrderItemUid, tenant);
        if (!reserved) failSaveTask();
    }
    if (!self) co_return purchaseOrder;
    if (!line.serialnumber.isEmpty()) {
        OrderItemUpdate update;
        update.serialnumber = QString();
        co_await repositories_.orders.updateOrderItem(update, uid, start.orderUid, start.storeUid, tenant);
        if (!self) co_return purchaseOrder;
    }
    OrderItemChangeDeliveryState s = working();
    s.obtainedPurchaseOrder = purchaseOrder;
    s.itemsOnObtainedPurchaseOrder.insert(uid);
    s.unreservedPurchaseOrderItems.remove(uid);
    emit(std::move(s));
    co_return purchaseOrder;
}

QCoro::Task<> OrderItemChangeDeliveryCubit::onReloadAfterFailedSave() {
    QPointer self(this);
    OrderItemChangeDeliveryState s = working();
    if (s.createNewDelivery) {
        const OrderDeliveryTileSnapshot tile = s.tileStates.value(QString());
        if (const std::optional<OrderDelivery> saved = tile ? tile->savedDelivery() : std::nullopt) {
            s.deliveryUid = saved->deliveryUid;
            s.createNewDelivery = false;
        }
    }
    if (s.createNewPickup) {
        const OrderDeliveryTileSnapshot tile = s.tileStates.value(newPickupTileKey);
        if (const std::optional<OrderDelivery> saved = tile ? tile->savedDelivery() : std::nullopt) {
            s.pickupDeliveryUid = saved->deliveryUid;
            s.createNewPickup = false;
        }
    }
    s.submission = ChangeDeliverySubmission::idle();
    emit(std::move(s));
    co_await onLoadSharedData();
}

} // namespace palvik
