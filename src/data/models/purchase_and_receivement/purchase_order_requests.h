// The requests that create, change and search purchase orders and their lines. Each sends only
// the members its creator set.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct PurchaseOrderCreateSchema;
struct PurchaseOrderCreateSchemaAutoOrderProposal;
struct PurchaseOrderInvoiceAddressCreateSchema;
struct PurchaseOrderInvoiceAddressUpdateSchema;
struct PurchaseOrderItemCreateSchema;
struct PurchaseOrderItemUpdateSchema;
struct PurchaseOrderUpdateSchema;
struct TenantPurchaseOrderSearchSchema;
} // namespace api

struct PurchaseOrderInvoiceAddress;
struct StoreAddress;

// Lets the backend fill a new order with a proposal; trade units are always honoured.
struct PurchaseOrderCreateAutoOrderProposal {
    QString warehouseUid;
    bool countReservedItems = false;

    api::PurchaseOrderCreateSchemaAutoOrderProposal toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(warehouseUid, countReservedItems); }
    bool operator==(const PurchaseOrderCreateAutoOrderProposal &) const = default;
    template <std::same_as<PurchaseOrderCreateAutoOrderProposal> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrderCreateInvoiceAddress {
    std::optional<QString> companyName;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<QString> countryCode;
    std::optional<QString> vatNumber;
    std::optional<QString> email;

    static PurchaseOrderCreateInvoiceAddress fromStoreAddress(const StoreAddress &storeAddress);
    api::PurchaseOrderInvoiceAddressCreateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(companyName, address, postalCode, city, countryCode, vatNumber, email);
    }
    bool operator==(const PurchaseOrderCreateInvoiceAddress &) const = default;
    template <std::same_as<PurchaseOrderCreateInvoiceAddress> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Always sends all seven members, empty ones as empty texts.
struct PurchaseOrderUpdateInvoiceAddress {
    QString companyName;
    QString address;
    QString postalCode;
    QString city;
    QString countryCode;
    QString vatNumber;
    QString email;

    static PurchaseOrderUpdateInvoiceAddress
    fromPurchaseOrderInvoiceAddress(const std::optional<PurchaseOrderInvoiceAddress> &address);
    api::PurchaseOrderInvoiceAddressUpdateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(companyName, address, postalCode, city, countryCode, vatNumber, email);
    }
    bool operator==(const PurchaseOrderUpdateInvoiceAddress &) const = default;
    template <std::same_as<PurchaseOrderUpdateInvoiceAddress> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrderItemCreate {
    // Sent as a date without time.
    std::optional<DateTime> expectedDeliveryDate;
    QString productUid;
    // Hundredths of a unit.
    qint64 quantityOrdered = 0;
    std::optional<QString> supplierSku;
    std::optional<qint64> unitPrice;
    std::optional<QString> note;

    api::PurchaseOrderItemCreateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(expectedDeliveryDate, productUid, quantityOrdered, supplierSku, unitPrice, note);
    }
    bool operator==(const PurchaseOrderItemCreate &) const = default;
    template <std::same_as<PurchaseOrderItemCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrderItemUpdate {
    // Sent as a date without time.
    std::optional<DateTime> expectedDeliveryDate;
    std::optional<qint64> quantityOrdered;
    std::optional<QString> supplierSku;
    std::optional<qint64> unitPrice;
    std::optional<QString> note;
    std::optional<qint64> sortOrder;

    api::PurchaseOrderItemUpdateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(expectedDeliveryDate, quantityOrdered, supplierSku, unitPrice, note, sortOrder);
    }
    bool operator==(const PurchaseOrderItemUpdate &) const = default;
    template <std::same_as<PurchaseOrderItemUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrderCreate {
    std::optional<QList<PurchaseOrderItemCreate>> items;
    QString deliveryAddress;
    QString deliveryCity;
    QString deliveryName;
    QString deliveryPostalCode;
    QString supplierUid;
    // A currency code.
    std::optional<QString> currency;
    std::optional<qint64> exchangeRate;
    std::optional<PurchaseOrderCreateAutoOrderProposal> autoOrderProposal;
    std::optional<PurchaseOrderCreateInvoiceAddress> invoiceAddress;

    api::PurchaseOrderCreateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(items, deliveryAddress, deliveryCity, deliveryName, deliveryPostalCode, supplierUid,
                        currency, exchangeRate, autoOrderProposal, invoiceAddress);
    }
    bool operator==(const PurchaseOrderCreate &) const = default;
    template <std::same_as<PurchaseOrderCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A status change sends the status and the supplier only.
struct PurchaseOrderUpdate {
    std::optional<QString> deliveryAddress;
    std::optional<QString> deliveryCity;
    std::optional<QString> deliveryCountryCode;
    std::optional<QString> deliveryName;
    std::optional<QString> deliveryPostalCode;
    std::optional<QString> note;
    std::optional<PurchaseOrderStatusENUM> status;
    std::optional<qint64> discountRate;
    std::optional<qint64> freight;
    QString supplierUid;
    std::optional<PurchaseOrderUpdateInvoiceAddress> invoiceAddress;
    std::optional<DateTime> reserveAfter;

    api::PurchaseOrderUpdateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(deliveryAddress, deliveryCity, deliveryCountryCode, deliveryName, deliveryPostalCode,
                        note, status, discountRate, freight, supplierUid, invoiceAddress, reserveAfter);
    }
    bool operator==(const PurchaseOrderUpdate &) const = default;
    template <std::same_as<PurchaseOrderUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The search over every purchase order of the tenant. The status list always goes out.
struct PurchaseOrderTenantSearch {
    std::optional<QString> supplierUid;
    std::optional<QList<QString>> productUids;
    std::optional<DateTime> fromDateTime;
    std::optional<DateTime> toDateTime;
    std::optional<QString> query;
    std::optional<QList<QString>> storeUids;
    QList<QString> organizationUids;
    std::optional<QList<PurchaseOrderStatusENUM>> orderStatuses;
    std::optional<bool> hasConfirmedReceivements;

    api::TenantPurchaseOrderSearchSchema toTeskalCore() const;
};

} // namespace palvik
