// The delivery tile's state: its copies and everything derived from it.
#include "features/orders/order_delivery/order_delivery_state.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "features/orders/order_delivery/order_delivery_rules.h"

#include <algorithm>
#include <tuple>

namespace palvik {

namespace {

// None while the device holds no information.
std::optional<QString> centralWarehouseUid() {
    DeviceContext *device = DeviceContext::current();
    if (!device) return std::nullopt;
    try {
        return device->centralWarehouseUid();
    } catch (...) {
        return std::nullopt;
    }
}

QString defaultWarehouseUid() {
    DeviceContext *device = DeviceContext::current();
    if (!device) return {};
    try {
        return device->defaultWarehouseUid();
    } catch (...) {
        return {};
    }
}

bool containsUid(const QList<OrderItem> &lines, const QString &uid) {
    for (const OrderItem &line : lines)
        if (line.orderItemUid == uid) return true;
    return false;
}

} // namespace

QList<OrderDeliverySaveStep> saveStepsFor(const OrderDeliverySaveConditions &c) {
    if (c.willBeDeleted) return {OrderDeliverySaveStep::deleteDelivery};
    QList<OrderDeliverySaveStep> steps;
    if (c.isNew && !c.hasSavedDelivery) steps << OrderDeliverySaveStep::createDelivery;
    if (c.hasLeavingItems) steps << OrderDeliverySaveStep::takeItemsOff;
    if (c.hasChangedWarehouses) steps << OrderDeliverySaveStep::moveWarehouses;
    if (c.hasJoiningItems) steps << OrderDeliverySaveStep::putItemsOn;
    const bool save = c.isPickup ? (!c.isNew && c.hasChanged) : (c.isNew || c.hasChanged || c.hasServiceChanges);
    if (save) steps << OrderDeliverySaveStep::saveDelivery;
    if (c.setsCustomer) steps << OrderDeliverySaveStep::setCustomer;
    return steps;
}

QString storeDefaultDeliveryWarehouseUid() {
    try {
        return DeviceManager::instance().deviceInfo().storeInfo.defaultDeliveryWarehouseUid;
    } catch (...) {
        return {};
    }
}

std::optional<WarehouseInfo> defaultTileWarehouse(const QList<WarehouseAccess> &warehouses) {
    const auto info = [](const WarehouseAccess &w) { return WarehouseInfo{w.warehouseName, w.warehouseUid}; };
    const QString delivery = storeDefaultDeliveryWarehouseUid();
    const QString fallback = defaultWarehouseUid();
    for (const WarehouseAccess &w : warehouses)
        if (!delivery.isEmpty() && w.warehouseUid == delivery) return info(w);
    for (const WarehouseAccess &w : warehouses)
        if (!fallback.isEmpty() && w.warehouseUid == fallback) return info(w);
    if (!warehouses.isEmpty()) return info(warehouses.first());
    return std::nullopt;
}

bool OrderDeliveryState::operator==(const OrderDeliveryState &o) const {
    const auto fields = [](const OrderDeliveryState &s) {
        return std::tie(s.sharedData, s.existingDelivery, s.move, s.isSelected, s.methodChoices, s.formData,
                        s.loadedFormData, s.availableTimeslots, s.providerTimeslots, s.useSameWarehouseChoice,
                        s.warehouseInfo_, s.customer, s.customerContact, s.orderDeliveryOptionsLookupResult,
                        s.markedForDeletion, s.savedDelivery_, s.initialWarehouseInfo, s.initialUseSameWarehouse,
                        s.isPickup_);
    };
    return fields(*this) == fields(o);
}

OrderDeliveryState OrderDeliveryState::copyWith(const OrderDeliveryStateChanges &c) const {
    OrderDeliveryState s = *this;
    if (c.sharedData) s.sharedData = *c.sharedData;
    if (c.move) s.move = *c.move;
    if (c.isSelected) s.isSelected = *c.isSelected;
    if (c.formData) s.formData = *c.formData;
    if (c.availableTimeslots) s.availableTimeslots = *c.availableTimeslots;
    if (c.providerTimeslots) s.providerTimeslots = *c.providerTimeslots;
    if (c.useSameWarehouseForSelectedItems) s.useSameWarehouseChoice = *c.useSameWarehouseForSelectedItems;
    if (c.orderDeliveryOptionsLookupResult) s.orderDeliveryOptionsLookupResult = c.orderDeliveryOptionsLookupResult;
    if (c.markedForDeletion) s.markedForDeletion = *c.markedForDeletion;
    if (c.savedDelivery) s.savedDelivery_ = c.savedDelivery;
    s.warehouseInfo_ = applyWrapped(warehouseInfo_, c.warehouseInfo);
    s.customer = applyWrapped(customer, c.customer);
    s.customerContact = applyWrapped(customerContact, c.customerContact);
    return s;
}

OrderDeliveryState OrderDeliveryState::withInitialWarehouse() const {
    OrderDeliveryState s = *this;
    s.initialWarehouseInfo = warehouseInfo_;
    s.initialUseSameWarehouse = useSameWarehouseChoice;
    return s;
}

QString OrderDeliveryState::tileDeliveryUid() const {
    if (savedDelivery_) return savedDelivery_->deliveryUid;
    if (existingDelivery) return existingDelivery->delivery.deliveryUid;
    return {};
}

std::optional<DeliveryProviderMethod> OrderDeliveryState::deliveryProviderMethod() const {
    for (const DeliveryProviderWithMethod &choice : methodChoices)
        if (formData.deliveryProviderUid && choice.provider.deliveryProviderUid == *formData.deliveryProviderUid &&
            formData.deliveryProviderMethodUid &&
            choice.method.deliveryProviderMethodUid == *formData.deliveryProviderMethodUid)
            return choice.method;
    return std::nullopt;
}

bool OrderDeliveryState::useDeliveryOptionsLookup() const {
    const std::optional<DeliveryProviderMethod> method = deliveryProviderMethod();
    return method && method->dynamicOptions;
}

bool OrderDeliveryState::allowMultipleWarehouses() const {
    const std::optional<DeliveryProviderMethod> method = deliveryProviderMethod();
    return !method || method->allowMultipleWarehouses;
}

bool OrderDeliveryState::useSameWarehouseForSelectedItems() const {
    if (isPickup_) return false;
    return allowMultipleWarehouses() ? useSameWarehouseChoice : true;
}

bool OrderDeliveryState::tileWarehouseChangedBySeller() const {
    return !(warehouseInfo_ == initialWarehouseInfo && useSameWarehouseChoice == initialUseSameWarehouse);
}

bool OrderDeliveryState::isJoining(const OrderItem &item) const {
    return containsUid(move.joiningItems, item.orderItemUid);
}

bool OrderDeliveryState::isDialogItem(const OrderItem &item) const {
    return isJoining(item) || containsUid(move.stayingItems, item.orderItemUid);
}

bool OrderDeliveryState::isItemFromWarehouse(const OrderItem &item) const {
    return isDialogItem(item) ? move.itemsFromWarehouse : item.isFromWarehouse();
}

std::optional<QString> OrderDeliveryState::warehouseOfItem(const OrderItem &item) const {
    if (!isItemFromWarehouse(item)) return std::nullopt;
    const bool dialogItem = isDialogItem(item);
    if (useSameWarehouseForSelectedItems() && (dialogItem || tileWarehouseChangedBySeller())) {
        if (!warehouseInfo_) return std::nullopt;
        return warehouseInfo_->warehouseUid;
    }
    if (dialogItem) return move.dialogWarehouseUid;
    if (item.warehouseUid.isEmpty()) return std::nullopt;
    return item.warehouseUid;
}

QList<OrderItem> OrderDeliveryState::itemsOnDelivery() const {
    if (isNew()) return {};
    const QString uid = tileDeliveryUid();
    return productItemsOnDelivery(uid, existingDelivery->delivery.shipping.freightOrderItemUid, sharedData.order.items);
}

QList<OrderItem> OrderDeliveryState::itemsAfterChange() const {
    const QList<OrderItem> on = itemsOnDelivery();
    QList<OrderItem> out;
    for (const OrderItem &line : on)
        if (!containsUid(move.leavingItems, line.orderItemUid)) out << line;
    for (const OrderItem &line : move.joiningItems)
        if (!containsUid(on, line.orderItemUid)) out << line;
    return out;
}

QList<OrderItem> OrderDeliveryState::itemsWithChangedWarehouse() const {
    if (isPickup_) return {};
    QList<OrderItem> out;
    for (const OrderItem &line : itemsAfterChange()) {
        if (isJoining(line)) continue;
        const std::optional<QString> warehouse = warehouseOfItem(line);
        if (warehouse && *warehouse != line.warehouseUid) out << line;
    }
    return out;
}

QSet<QString> OrderDeliveryState::selectedWarehouseUids() const {
    QSet<QString> out;
    for (const OrderItem &line : itemsAfterChange()) {
        const std::optional<QString> warehouse = warehouseOfItem(line);
        if (warehouse && !warehouse->isEmpty()) out.insert(*warehouse);
    }
    return out;
}

std::optional<QString> OrderDeliveryState::lookupWarehouseUid() const {
    const QSet<QString> uids = selectedWarehouseUids();
    if (uids.size() != 1) return std::nullopt;
    return *uids.begin();
}

QList<WarehouseAccess> OrderDeliveryState::validWarehouses() const {
    const std::optional<DeliveryProviderMethod> method = deliveryProviderMethod();
    if (!method || method->warehouses.isEmpty()) return sharedData.warehouses;
    QSet<QString> allowed;
    for (const DeliveryProviderMethodWarehouse &w : method->warehouses)
        allowed.insert(w.warehouseUid);
    QList<WarehouseAccess> out;
    for (const WarehouseAccess &w : sharedData.warehouses)
        if (allowed.contains(w.warehouseUid)) out << w;
    return out;
}

bool OrderDeliveryState::hasNoWarehouseForDeliveryMethod() const {
    const std::optional<DeliveryProviderMethod> method = deliveryProviderMethod();
    return method && !method->warehouses.isEmpty() && validWarehouses().isEmpty();
}

bool OrderDeliveryState::hasTooManyWarehousesForDeliveryMethod() const {
    return !allowMultipleWarehouses() && selectedWarehouseUids().size() > 1;
}

bool OrderDeliveryState::isMissingWarehouse() const {
    bool anyFromWarehouse = false;
    for (const OrderItem &line : itemsAfterChange())
        anyFromWarehouse = anyFromWarehouse || isItemFromWarehouse(line);
    QList<QString> validUids;
    for (const WarehouseAccess &w : validWarehouses())
        validUids << w.warehouseUid;
    std::optional<QString> uid;
    if (warehouseInfo_) uid = warehouseInfo_->warehouseUid;
    return isTileWarehouseMissing(anyFromWarehouse, useSameWarehouseForSelectedItems(), validUids, uid);
}

bool OrderDeliveryState::selectedItemsIsMixOfCentralAndNotCentralWarehouse() const {
    const std::optional<QString> central = centralWarehouseUid();
    if (!central) return false;
    bool any = false;
    bool all = true;
    for (const OrderItem &line : itemsAfterChange()) {
        const bool isCentral = warehouseOfItem(line) == central;
        any = any || isCentral;
        all = all && isCentral;
    }
    return any && !all;
}

bool OrderDeliveryState::showWarehouseSelection() const {
    if (validWarehouses().size() > 1 || hasTooManyWarehousesForDeliveryMethod()) return true;
    if (!useSameWarehouseForSelectedItems()) return false;
    for (const OrderItem &line : itemsAfterChange())
        if (isItemFromWarehouse(line)) return true;
    return false;
}

bool OrderDeliveryState::allowFindDeliveryOption() const {
    return useDeliveryOptionsLookup() && formData.address.has_value() &&
           !selectedItemsIsMixOfCentralAndNotCentralWarehouse() && !isMissingWarehouse() &&
           !itemsAfterChange().isEmpty();
}

bool OrderDeliveryState::hasAvailableTimeslots() const {
    return availableTimeslots.data && !availableTimeslots.data->isEmpty();
}

bool OrderDeliveryState::hasProviderTimeslots() const {
    return providerTimeslots.data && !providerTimeslots.data->isEmpty();
}

bool OrderDeliveryState::hasChanged() const {
    if (isNew() || !loadedFormData) return true;
    return formData.withoutServiceProducts() != loadedFormData->withoutServiceProducts();
}

bool OrderDeliveryState::isTouched() const {
    if (!move.joiningItems.isEmpty() || !move.leavingItems.isEmpty() || markedForDeletion ||
        !itemsWithChangedWarehouse().isEmpty())
        return true;
    return isNew() ? false : hasChanged();
}

bool OrderDeliveryState::willBeDeleted() const {
    if (isNew()) return false;
    if (markedForDeletion) return true;
    return !move.leavingItems.isEmpty() && itemsAfterChange().isEmpty();
}

bool OrderDeliveryState::canSubmit() const {
    if (willBeDeleted()) return true;
    if (isPickup_) {
        if (!isNew() && !hasChanged()) return true;
        return formData.agreedPickupDate.has_value();
    }
    const bool lookup = useDeliveryOptionsLookup();
    if (!isSelected && move.joiningItems.isEmpty() && !lookup && !hasChanged()) return true;
    const bool noMethod = !formData.deliveryProviderMethodUid || formData.deliveryProviderMethodUid->isEmpty();
    if (noMethod || !formData.address || itemsAfterChange().isEmpty()) return false;
    if (selectedItemsIsMixOfCentralAndNotCentralWarehouse() || hasNoWarehouseForDeliveryMethod() ||
        hasTooManyWarehousesForDeliveryMethod() || isMissingWarehouse())
        return false;
    return !lookup || formData.freightProductUid.has_value();
}

bool OrderDeliveryState::setsCustomer() const {
    return !isPickup_ && customer.has_value() && sharedData.order.customerUid.isEmpty();
}

QList<ServiceProduct> OrderDeliveryState::serviceProductsToCreate() const {
    if (isPickup_) return {};
    QList<ServiceProduct> out;
    for (const ServiceProduct &service : formData.selectedServiceProducts)
        if (!sharedData.order.getOrderItemByServiceProduct(service)) out << service;
    return out;
}

QList<OrderItem> OrderDeliveryState::serviceItemsToDelete() const {
    // Services are chosen only in the carrier lookup: without it nothing is unchosen, and a new
    // tile's empty choice would delete the service lines of the lines that join it.
    if (isPickup_ || !useDeliveryOptionsLookup()) return {};
    return serviceItemsToDeleteFor(formData.selectedServiceProducts, sharedData.order.items, itemsAfterChange());
}

QList<OrderItem> OrderDeliveryState::serviceItemsToDeleteFor(const QList<ServiceProduct> &selected,
                                                            const QList<OrderItem> &orderItems,
                                                            const QList<OrderItem> &itemsAfterChange) {
    QSet<QString> served;
    for (const OrderItem &line : itemsAfterChange)
        for (const OrderLinkType &link : line.orderLinks)
            if (link.type == OrderLinkTypeResponseENUM::hasService ||
                link.type == OrderLinkTypeResponseENUM::hasFreightService)
                served.insert(link.orderItemUid);
    QList<OrderItem> out;
    for (const OrderItem &line : orderItems) {
        if (!served.contains(line.orderItemUid)) continue;
        if (!line.isService() && !line.isFreightService()) continue;
        const bool matched = std::any_of(selected.cbegin(), selected.cend(),
                                         [&](const ServiceProduct &s) { return s.isEqualToOrderItem(line); });
        if (!matched) out << line;
    }
    return out;
}

QList<OrderDeliverySaveStep> OrderDeliveryState::saveSteps() const {
    OrderDeliverySaveConditions c;
    c.willBeDeleted = willBeDeleted();
    c.isNew = isNew();
    c.isPickup = isPickup_;
    c.hasLeavingItems = !move.leavingItems.isEmpty();
    c.hasChangedWarehouses = !itemsWithChangedWarehouse().isEmpty();
    c.hasJoiningItems = !move.joiningItems.isEmpty();
    c.hasChanged = hasChanged();
    c.hasServiceChanges = !serviceItemsToDelete().isEmpty() || !serviceProductsToCreate().isEmpty();
    c.setsCustomer = setsCustomer();
    c.hasSavedDelivery = savedDelivery_.has_value();
    return saveStepsFor(c);
}

} // namespace palvik
