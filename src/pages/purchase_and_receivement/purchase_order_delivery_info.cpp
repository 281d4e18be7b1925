// The delivery info of a purchase order.
#include "pages/purchase_and_receivement/purchase_order_delivery_info.h"

#include "data/models/store/store.h"

namespace palvik {

PurchaseOrderDeliveryInfo PurchaseOrderDeliveryInfo::fromStore(const Store &store) {
    return {store.name, store.address, store.city, store.postalCode};
}

PurchaseOrderDeliveryInfo PurchaseOrderDeliveryInfo::fromStoreAddress(const std::optional<StoreAddress> &storeAddress) {
    if (!storeAddress) return {};
    return {storeAddress->companyName, storeAddress->address, storeAddress->city, storeAddress->postalCode};
}

PurchaseOrderDeliveryInfo PurchaseOrderDeliveryInfo::copyWith(std::optional<QString> name, std::optional<QString> address,
                                                              std::optional<QString> city,
                                                              std::optional<QString> postalCode) const {
    PurchaseOrderDeliveryInfo copy = *this;
    if (name) copy.name = std::move(*name);
    if (address) copy.address = std::move(*address);
    if (city) copy.city = std::move(*city);
    if (postalCode) copy.postalCode = std::move(*postalCode);
    return copy;
}

bool PurchaseOrderDeliveryInfo::matchesStoreAddress(const StoreAddress &storeAddress) const {
    return name == storeAddress.companyName && address == storeAddress.address && city == storeAddress.city &&
           postalCode == storeAddress.postalCode;
}

} // namespace palvik
