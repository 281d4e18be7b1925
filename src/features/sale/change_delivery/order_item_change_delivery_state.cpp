// The change-delivery dialog's state: its start from the lines and its derived rules.
#include "features/sale/change_delivery/order_item_change_delivery_state.h"

#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

namespace palvik {

namespace {

const OrderDeliveryWithDetails *findDelivery(const QList<OrderDeliveryWithDetails> &list, const QString &uid) {
    if (uid.isEmpty()) return nullptr;
    for (const OrderDeliveryWithDetails &d : list)
        if (d.delivery.deliveryUid == uid) return &d;
    return nullptr;
}

} // namespace

OrderItemDeliveryChange OrderItemDeliveryChange::fromOrderItem(const QList<OrderDeliveryWithDetails> &deliveries,
                                                               const OrderItem &line,
                                                               const QList<OrderDeliveryWithDetails> &pickups,
                                                               const QString &defaultWarehouseUid) {
    const OrderDeliveryWithDetails *delivery = findDelivery(deliveries, line.deliveryUid);
    const OrderDeliveryWithDetails *pickup = findDelivery(pickups, line.deliveryUid);
    OrderItemDeliveryChange change;
    if (isAny(line.reservationType))
        change.deliverOutOption = delivery ? DeliverOutOption::deliverToAddress : DeliverOutOption::pickedUpLater;
    else
        change.deliverOutOption = DeliverOutOption::deliverOutNow;
    change.warehouseUid = line.warehouseUid.isEmpty() ? defaultWarehouseUid : line.warehouseUid;
    change.purchaseSelection = OrderItemPurchaseSelection::fromOrderItem(line);
    change.deliveryUid = delivery ? delivery->delivery.deliveryUid : QString();
    if (change.deliverOutOption == DeliverOutOption::pickedUpLater && pickup)
        change.pickupDeliveryUid = pickup->delivery.deliveryUid;
    return change;
}

bool isListedWarehouseMissing(bool listLoaded, const QList<QString> &listedUids, bool showWarehouses,
                              const QString &warehouseUid) {
    if (!showWarehouses) return false;
    if (!listLoaded) return true;
    return !listedUids.isEmpty() && !listedUids.contains(warehouseUid);
}

bool showEstimatedDateToStore(DeliverOutOption option, bool forecastLoaded, bool isRequest) {
    return option == DeliverOutOption::pickedUpLater && isRequest && forecastLoaded;
}

OrderItemChangeDeliveryState OrderItemChangeDeliveryState::initial(QList<OrderDeliveryWithDetails> deliveries,
                                                                   Order order, QList<OrderItem> orderItems,
                                                                   QList<OrderDeliveryWithDetails> storePickups,
                                                                   const QString &defaultWarehouseUid) {
    OrderItemChangeDeliveryState s;
    QList<DeliverOutOption> options;
    QList<QString> warehouses;
    QList<QString> deliveryUids;
    QList<QString> pickupUids;
    for (const OrderItem &line : orderItems) {
        const OrderItemDeliveryChange change =
            OrderItemDeliveryChange::fromOrderItem(deliveries, line, storePickups, defaultWarehouseUid);
        options << change.deliverOutOption;
        warehouses << change.warehouseUid;
        deliveryUids << change.deliveryUid;
        pickupUids << change.pickupDeliveryUid;
        s.initialChanges.insert(line.orderItemUid, change);
        s.serialnumbers.insert(line.orderItemUid, line.serialnumber);
    }
    if (const auto option = commonValue(options)) {
        s.deliverOutOption = *option;
        s.isDeliverOutOptionChosen = true;
    }
    if (orderItems.size() == 1) s.purchaseSelection = s.initialChanges.value(orderItems.first().orderItemUid).purchaseSelection;
    s.itemSource = s.purchaseSelection ? ItemSource::purchase : ItemSource::warehouse;
    s.warehouseUid = commonValue(warehouses).value_or(defaultWarehouseUid);
    s.deliveryUid = commonValue(deliveryUids).value_or(QString());
    const std::optional<QString> pickup = commonValue(pickupUids);
    s.pickupDeliveryUid = pickup.value_or(QString());
    s.isPickupChosen = pickup.has_value();

    s.order = std::move(order);
    s.orderItems = std::move(orderItems);
    s.deliveries = std::move(deliveries);
    s.storePickups = std::move(storePickups);
    return s;
}

OrderItemChangeDeliveryState OrderItemChangeDeliveryState::next() const {
    OrderItemChangeDeliveryState copy = *this;
    copy.submission = ChangeDeliverySubmission::idle();
    return copy;
}

// Tiles.

std::optional<QString> OrderItemChangeDeliveryState::selectedTileKey() const {
    if (!isDeliverOutOptionChosen) return std::nullopt;
    switch (deliverOutOption) {
    case DeliverOutOption::pickedUpLater:
        if (isPickupChosen && createNewPickup) return newPickupTileKey;
        if (isPickupChosen && !pickupDeliveryUid.isEmpty()) return pickupDeliveryUid;
        return std::nullopt;
    case DeliverOutOption::deliverToAddress:
        if (createNewDelivery) return QString();
        if (!deliveryUid.isEmpty()) return deliveryUid;
        return std::nullopt;
    case DeliverOutOption::deliverOutNow:
        break;
    }
    return std::nullopt;
}

OrderDeliveryTileSnapshot OrderItemChangeDeliveryState::selectedTileState() const {
    const std::optional<QString> key = selectedTileKey();
    return key ? tileStates.value(*key) : nullptr;
}

QList<OrderDeliveryWithDetails> OrderItemChangeDeliveryState::pickups() const {
    if (sharedData.isComplete() && sharedData.data) return sharedData.data->pickupDeliveries;
    return sortedPickups(storePickups);
}

bool OrderItemChangeDeliveryState::isPickupTile(const QString &key) const {
    return key == newPickupTileKey || findDelivery(pickups(), key);
}

QString OrderItemChangeDeliveryState::deliveryLabel(const QString &key) const {
    const AppLocalizations &t = AppLocalizations::current();
    if (key.isEmpty()) return t.newDelivery();
    if (isPickupTile(key)) {
        const OrderDeliveryTileSnapshot tile = tileStates.value(key);
        const std::optional<DateTime> date = tile ? tile->agreedPickupDate() : std::nullopt;
        return date ? t.changeDeliveryPickupLabel(formatDate(*date)) : t.changeDeliveryPickup();
    }
    const QList<OrderDeliveryWithDetails> shown =
        sharedData.data ? sharedData.data->shippingDeliveries : QList<OrderDeliveryWithDetails>();
    qsizetype position = 0;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i].delivery.deliveryUid == key) position = i + 1;
    return t.delivery() + u' ' + QString::number(position);
}

QList<QString> OrderItemChangeDeliveryState::touchedTileKeys() const {
    QList<QString> order;
    if (sharedData.data)
        for (const OrderDeliveryWithDetails &d : sharedData.data->shippingDeliveries)
            order << d.delivery.deliveryUid;
    order << QString();
    for (const OrderDeliveryWithDetails &p : pickups())
        order << p.delivery.deliveryUid;
    order << newPickupTileKey;
    QList<QString> touched;
    for (const QString &key : order) {
        const OrderDeliveryTileSnapshot tile = tileStates.value(key);
        if (tile && tile->isTouched()) touched << key;
    }
    return touched;
}

QList<QString> OrderItemChangeDeliveryState::leavingTileKeys() const {
    QList<QString> keys;
    if (sharedData.data)
        for (const OrderDeliveryWithDetails &d : sharedData.data->shippingDeliveries) {
            const OrderDeliveryTileSnapshot tile = tileStates.value(d.delivery.deliveryUid);
            if (tile && !tile->leavingItems().isEmpty() && (tile->willBeDeleted() || tile->useDeliveryOptionsLookup()))
                keys << d.delivery.deliveryUid;
        }
    if (deliverOutOption != DeliverOutOption::pickedUpLater)
        for (const OrderDeliveryWithDetails &p : pickups()) {
            const OrderDeliveryTileSnapshot tile = tileStates.value(p.delivery.deliveryUid);
            if (tile && !tile->leavingItems().isEmpty() && tile->willBeDeleted()) keys << p.delivery.deliveryUid;
        }
    return keys;
}

// The lines.

bool OrderItemChangeDeliveryState::isStockProduct() const {
    return std::any_of(orderItems.cbegin(), orderItems.cend(),
                       [](const OrderItem &line) { return line.productType == ProductTypeENUM::stock; });
}

QList<OrderItem> OrderItemChangeDeliveryState::purchasableOrderItems() const {
    QList<OrderItem> lines;
    for (const OrderItem &line : orderItems)
        if (line.productType == ProductTypeENUM::stock) lines << line;
    return lines;
}

QList<OrderItem> OrderItemChangeDeliveryState::notPurchasableOrderItems() const {
    QList<OrderItem> lines;
    for (const OrderItem &line : orderItems)
        if (line.productType != ProductTypeENUM::stock) lines << line;
    return lines;
}

bool OrderItemChangeDeliveryState::isReturn() const {
    return std::any_of(orderItems.cbegin(), orderItems.cend(), [](const OrderItem &line) { return line.isReturn(); });
}

WarehouseAccessRoleENUM OrderItemChangeDeliveryState::accessRole() const {
    if (isReturn()) return WarehouseAccessRoleENUM::return_;
    return deliverOutOption == DeliverOutOption::deliverOutNow ? WarehouseAccessRoleENUM::deliver
                                                                : WarehouseAccessRoleENUM::reserve;
}

bool OrderItemChangeDeliveryState::isFromPurchase() const {
    return deliverOutOption != DeliverOutOption::deliverOutNow && itemSource == ItemSource::purchase;
}

bool OrderItemChangeDeliveryState::isPurchased(const OrderItem &line) const {
    return isFromPurchase() && line.productType == ProductTypeENUM::stock;
}

bool OrderItemChangeDeliveryState::showSerialnumberField(const OrderItem &line) const {
    return (line.isAllowed(AllowedActionENUM::serialnumber) || line.isAllowed(AllowedActionENUM::serialnumberRequired)) &&
           !isPurchased(line);
}

QString OrderItemChangeDeliveryState::serialnumberOf(const OrderItem &line) const {
    const auto it = serialnumbers.constFind(line.orderItemUid);
    return it != serialnumbers.cend() ? *it : line.serialnumber;
}

bool OrderItemChangeDeliveryState::serialnumberChanged(const OrderItem &line) const {
    return showSerialnumberField(line) && serialnumberOf(line).trimmed() != line.serialnumber;
}

// What the dialog offers.

std::optional<OrderItem> OrderItemChangeDeliveryState::itemNotAllowedToDeliverOutNow() const {
    for (const OrderItem &line : orderItems)
        if (!line.isReturn() && line.allowDeliveryIsNoOrInFuture()) return line;
    return std::nullopt;
}

QList<DeliverOutOption> OrderItemChangeDeliveryState::deliverOutOptions() const {
    QList<DeliverOutOption> options;
    if (isDeliverOutNowAllowed() || deliverOutOption == DeliverOutOption::deliverOutNow)
        options << DeliverOutOption::deliverOutNow;
    options << DeliverOutOption::pickedUpLater;
    if (!isReturn()) options << DeliverOutOption::deliverToAddress;
    return options;
}

bool OrderItemChangeDeliveryState::showItemSource() const {
    return isDeliverOutOptionChosen && !isReturn() && isStockProduct();
}

bool OrderItemChangeDeliveryState::showWarehouses() const {
    return isDeliverOutOptionChosen && isStockProduct() && deliverOutOption != DeliverOutOption::deliverToAddress &&
           (deliverOutOption == DeliverOutOption::deliverOutNow || itemSource == ItemSource::warehouse);
}

bool OrderItemChangeDeliveryState::showWarehouseDropdown() const {
    return isDeliverOutOptionChosen && isStockProduct() && deliverOutOption == DeliverOutOption::deliverToAddress &&
           itemSource != ItemSource::purchase;
}

QList<WarehouseAccess> OrderItemChangeDeliveryState::fraWarehouses() const {
    if (const OrderDeliveryTileSnapshot tile = selectedTileState()) return tile->validWarehouses();
    if (sharedData.isComplete() && sharedData.data) return sharedData.data->warehouses;
    return {};
}

bool OrderItemChangeDeliveryState::isFraWarehouseLockedByTile() const {
    const OrderDeliveryTileSnapshot tile = selectedTileState();
    return showWarehouseDropdown() && tile && tile->useSameWarehouseForSelectedItems();
}

bool OrderItemChangeDeliveryState::isWarehouseChoiceMissing() const {
    QList<QString> listed;
    if (warehouseStockDetails.data)
        for (const WarehouseStockDetails &row : *warehouseStockDetails.data)
            listed << row.warehouseUid;
    return isListedWarehouseMissing(warehouseStockDetails.isComplete(), listed, showWarehouses(), warehouseUid);
}

bool OrderItemChangeDeliveryState::showWarehouseStock() const {
    return orderItems.size() == 1 && orderItems.first().productType == ProductTypeENUM::stock;
}

bool OrderItemChangeDeliveryState::noWarehousesHaveStock() const {
    if (!showWarehouseStock() || !warehouseStockDetails.isComplete() || !warehouseStockDetails.data) return false;
    const QList<WarehouseStockDetails> &rows = *warehouseStockDetails.data;
    return std::all_of(rows.cbegin(), rows.cend(), [](const WarehouseStockDetails &row) { return row.quantityStock < 100; });
}

QList<WarehouseStockDetails> OrderItemChangeDeliveryState::warehouseStockDetailsOrderStore() const {
    QList<WarehouseStockDetails> rows;
    if (warehouseStockDetails.data)
        for (const WarehouseStockDetails &row : *warehouseStockDetails.data)
            if (row.storeUid == order.storeUid) rows << row;
    return rows;
}

QList<WarehouseStockDetails> OrderItemChangeDeliveryState::warehouseStockDetailsOtherStores() const {
    QList<WarehouseStockDetails> rows;
    if (warehouseStockDetails.data)
        for (const WarehouseStockDetails &row : *warehouseStockDetails.data)
            if (row.storeUid != order.storeUid) rows << row;
    return rows;
}

std::optional<SupplyForecastItem> OrderItemChangeDeliveryState::estimatedDateToStoreForecast() const {
    const bool isRequest = purchaseSelection && purchaseSelection->kind == OrderItemPurchaseSelectionKind::request;
    const bool loaded = supplyForecastItem.isComplete() && supplyForecastItem.data.has_value();
    if (!showEstimatedDateToStore(deliverOutOption, loaded, isRequest)) return std::nullopt;
    return supplyForecastItem.data;
}

// What a save will write.

OrderItemDeliveryChange OrderItemChangeDeliveryState::change() const {
    OrderItemDeliveryChange c;
    c.deliverOutOption = deliverOutOption;
    c.warehouseUid = warehouseUid;
    if (isFromPurchase()) c.purchaseSelection = purchaseSelection;
    const bool toAddress = deliverOutOption == DeliverOutOption::deliverToAddress;
    if (toAddress && !createNewDelivery) c.deliveryUid = deliveryUid;
    c.createNewDelivery = toAddress && createNewDelivery;
    if (deliverOutOption == DeliverOutOption::pickedUpLater && !createNewPickup) c.pickupDeliveryUid = pickupDeliveryUid;
    return c;
}

OrderItemDeliveryChange OrderItemChangeDeliveryState::initialChangeOf(const OrderItem &line) const {
    return initialChanges.value(line.orderItemUid);
}

std::optional<OrderItemPurchaseSelection> OrderItemChangeDeliveryState::purchaseSelectionFor(const OrderItem &line) const {
    if (!isPurchased(line)) return std::nullopt;
    const auto it = purchaseSelectionsByItem.constFind(line.orderItemUid);
    if (it != purchaseSelectionsByItem.cend()) return *it;
    return purchaseSelection;
}

QString OrderItemChangeDeliveryState::effectiveWarehouseUidOf(const OrderItem &line) const {
    if (const OrderDeliveryTileSnapshot tile = selectedTileState())
        if (const std::optional<QString> fromTile = tile->warehouseOfItem(line)) return *fromTile;
    if (!isFromPurchase() || isPurchased(line)) return warehouseUid;
    return line.warehouseUid.isEmpty() ? warehouseUid : line.warehouseUid;
}

bool OrderItemChangeDeliveryState::itemChanges(const OrderItem &line) const {
    const OrderItemDeliveryChange start = initialChangeOf(line);
    const bool serialUnchanged = !serialnumberChanged(line);
    if (deliverOutOption == DeliverOutOption::deliverOutNow) {
        if (serialUnchanged && start.deliverOutOption == DeliverOutOption::deliverOutNow)
            return warehouseUid != start.warehouseUid;
        return true;
    }
    if (const std::optional<OrderItemPurchaseSelection> selection = purchaseSelectionFor(line)) {
        if (itemsOnObtainedPurchaseOrder.contains(line.orderItemUid)) return false;
        return selection != start.purchaseSelection;
    }
    if (serialUnchanged && line.reservationType == SalesReservationTypeENUM::warehouse)
        return effectiveWarehouseUidOf(line) != line.warehouseUid;
    return true;
}

bool OrderItemChangeDeliveryState::hasChanges() const {
    return std::any_of(orderItems.cbegin(), orderItems.cend(), [this](const OrderItem &line) { return itemChanges(line); }) ||
           !touchedTileKeys().isEmpty();
}

std::optional<OrderItemPurchaseSelectionKind> OrderItemChangeDeliveryState::pendingPurchaseOrderKind() const {
    if (!isFromPurchase() || !purchaseSelection) return std::nullopt;
    const OrderItemPurchaseSelectionKind kind = purchaseSelection->kind;
    if (kind == OrderItemPurchaseSelectionKind::createPurchaseOrder ||
        kind == OrderItemPurchaseSelectionKind::addToExistingPurchaseOrder)
        return kind;
    return std::nullopt;
}

bool OrderItemChangeDeliveryState::canStartSubmission(const ChangeDeliverySubmission &submission) {
    return submission.isIdle() || submission.isError();
}

bool OrderItemChangeDeliveryState::canSubmit() const {
    if (!canStartSubmission(submission)) return false;
    if (!sharedData.isComplete()) return false;
    if (!isDeliverOutOptionChosen) return false;
    if (itemSource == ItemSource::purchase && deliverOutOption != DeliverOutOption::deliverOutNow && !purchaseSelection)
        return false;
    if (deliverOutOption == DeliverOutOption::deliverToAddress && !selectedTileKey()) return false;
    if (deliverOutOption == DeliverOutOption::pickedUpLater && !isPickupChosen) return false;
    if (showWarehouseDropdown() && !isFraWarehouseLockedByTile() && warehouseUid.isEmpty()) return false;
    if (isWarehouseChoiceMissing()) return false;
    if (!serialnumberErrors.isEmpty() || !serialnumberChecksInProgress.isEmpty()) return false;
    for (const QString &key : touchedTileKeys()) {
        const OrderDeliveryTileSnapshot tile = tileStates.value(key);
        if (!tile || !tile->canSubmit()) return false;
    }
    return true;
}

} // namespace palvik
