// The installed product-code check and serial number services.
#include "core/ui/items_action/items_action_services.h"

#include "data/models/order/order_item.h"

namespace palvik {

SerialnumberItem SerialnumberItem::fromOrderItem(const OrderItem &orderItem, AvailabilityTypeENUM availabilityType,
                                                 std::optional<qint64> expectedQuantity, bool skipAvailabilityCheck,
                                                 QString storeUid, std::optional<QString> warehouseUid) {
    SerialnumberItem item;
    item.itemUid = orderItem.orderItemUid;
    item.productUid = orderItem.productUid;
    item.productName = orderItem.name;
    item.storeUid = std::move(storeUid);
    item.warehouseUid = std::move(warehouseUid);
    item.availabilityType = availabilityType;
    item.expectedQuantity = expectedQuantity;
    item.skipAvailabilityCheck = skipAvailabilityCheck;
    return item;
}

SerialnumberItem SerialnumberItem::copyWith(QStringList numbers, std::optional<QString> warehouse) const {
    SerialnumberItem copy = *this;
    copy.serialnumbers = std::move(numbers);
    if (warehouse) copy.warehouseUid = std::move(warehouse);
    return copy;
}

SingleSerialnumberInputArgs SerialnumberItem::toSingleSerialnumberInputArgs() const {
    SingleSerialnumberInputArgs args;
    args.productUid = productUid;
    args.productName = productName;
    args.availabilityType = availabilityType;
    if (!expectedSerialnumbers.isEmpty()) args.serialnumberToCompareWith = expectedSerialnumbers.first();
    args.warehouseUid = warehouseUid;
    args.skipAvailabilityCheck = skipAvailabilityCheck;
    args.helperText = helperText;
    return args;
}

} // namespace palvik

namespace palvik::ItemsActionServices {

namespace {
GtinCheckService *&gtin() {
    static GtinCheckService *service = nullptr;
    return service;
}
SerialnumberInputService *&serial() {
    static SerialnumberInputService *service = nullptr;
    return service;
}
HandlerWrapper &wrapper() {
    static HandlerWrapper w;
    return w;
}
} // namespace

void installGtinCheck(GtinCheckService *service) { gtin() = service; }
void installSerialnumberInput(SerialnumberInputService *service) { serial() = service; }
GtinCheckService *gtinCheck() { return gtin(); }
SerialnumberInputService *serialnumberInput() { return serial(); }
void installHandlerWrapper(HandlerWrapper w) { wrapper() = std::move(w); }
QWidget *wrapInHandlers(QWidget *content) { return wrapper() ? wrapper()(content) : content; }

} // namespace palvik::ItemsActionServices
