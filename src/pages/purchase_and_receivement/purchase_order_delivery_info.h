// PurchaseOrderDeliveryInfo: the delivery name and address of a purchase order as typed or taken
// from the store or one of its addresses.
#pragma once

#include <QString>
#include <optional>

namespace palvik {

struct Store;
struct StoreAddress;

struct PurchaseOrderDeliveryInfo {
    QString name;
    QString address;
    QString city;
    QString postalCode;

    static PurchaseOrderDeliveryInfo fromStore(const Store &store);
    // The company name as name; no address gives four empty texts.
    static PurchaseOrderDeliveryInfo fromStoreAddress(const std::optional<StoreAddress> &storeAddress);
    PurchaseOrderDeliveryInfo copyWith(std::optional<QString> name = {}, std::optional<QString> address = {},
                                       std::optional<QString> city = {}, std::optional<QString> postalCode = {}) const;
    // Name, address, city and postal code equal exactly (letter case and blanks count).
    bool matchesStoreAddress(const StoreAddress &storeAddress) const;

    bool operator==(const PurchaseOrderDeliveryInfo &) const = default;
};

} // namespace palvik
