// PurchaseOrder: a store's order with a supplier, with its lines (PurchaseOrderItem), what was
// received and reserved against each line, package links, local-currency amounts and the link
// to another store's sales order, and the values the purchasing screens decide on.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "core/price.h"
#include "data/models/enums/products_enums.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order/sales_reservation_details.h"
#include "data/models/purchase_and_receivement/product_quantity_details.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct InterStoreSalesOrderItemResponseSchema;
struct InterStoreSalesOrderResponseSchema;
struct OrderItemReservationSchema;
struct PurchaseOrderCurrencySchema;
struct PurchaseOrderInvoiceAddress;
struct PurchaseOrderItemCurrencySchema;
struct PurchaseOrderItemLinkSchema;
struct PurchaseOrderItemResponseSchema;
struct PurchaseOrderListResponse;
struct PurchaseOrderResponseSchema;
struct PurchaseReceivementItemResponseSchema;
} // namespace api

struct StoreAddress;

struct PurchaseOrderCurrency {
    // Empty for the store's own currency.
    QString code;
    qint64 exchangeRate = 0;

    static PurchaseOrderCurrency fromTeskalCore(const api::PurchaseOrderCurrencySchema &schema);

    template <int = 0> auto fields() const { return std::tie(code, exchangeRate); }
    bool operator==(const PurchaseOrderCurrency &) const = default;
    template <std::same_as<PurchaseOrderCurrency> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A line's amounts in the store's own currency, minor units.
struct PurchaseOrderItemCurrency {
    qint64 unitPrice = 0;
    qint64 discountAmount = 0;
    qint64 freightAmount = 0;
    qint64 unitCost = 0;
    qint64 totalLinePrice = 0;

    static PurchaseOrderItemCurrency fromTeskalCore(const api::PurchaseOrderItemCurrencySchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(unitPrice, discountAmount, freightAmount, unitCost, totalLinePrice);
    }
    bool operator==(const PurchaseOrderItemCurrency &) const = default;
    template <std::same_as<PurchaseOrderItemCurrency> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrderInvoiceAddress {
    QString companyName;
    QString address;
    QString postalCode;
    QString city;
    QString countryCode;
    QString vatNumber;
    QString email;

    static PurchaseOrderInvoiceAddress fromTeskalCore(const api::PurchaseOrderInvoiceAddress &schema);
    // Empty texts without an address.
    static PurchaseOrderInvoiceAddress fromStoreAddress(const std::optional<StoreAddress> &storeAddress);

    template <int = 0> auto fields() const {
        return std::tie(companyName, address, postalCode, city, countryCode, vatNumber, email);
    }
    bool operator==(const PurchaseOrderInvoiceAddress &) const = default;
    template <std::same_as<PurchaseOrderInvoiceAddress> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A package link: of type package it names the line's package line, of type packageComponent
// one of its component lines.
struct PurchaseOrderItemLink {
    QString purchaseOrderItemUid;
    PurchaseOrderLinkTypeResponseENUM type = PurchaseOrderLinkTypeResponseENUM::unknown;

    static PurchaseOrderItemLink fromTeskalCore(const api::PurchaseOrderItemLinkSchema &schema);

    template <int = 0> auto fields() const { return std::tie(purchaseOrderItemUid, type); }
    bool operator==(const PurchaseOrderItemLink &) const = default;
    template <std::same_as<PurchaseOrderItemLink> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A customer order line reserved against a purchase order or receivement line.
struct OrderItemReservation {
    QString orderUid;
    QString orderItemUid;
    QString orderNumber;
    // Hundredths of a unit.
    qint64 quantity = 0;
    SalesReservationTypeENUM reservationType = SalesReservationTypeENUM::unknown;

    static OrderItemReservation fromTeskalCore(const api::OrderItemReservationSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderItemUid, orderNumber, quantity, reservationType);
    }
    bool operator==(const OrderItemReservation &) const = default;
    template <std::same_as<OrderItemReservation> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A receivement line as seen from its purchase order line.
struct PurchaseReceivementItem {
    QString receivementUid;
    // The status of the whole receivement.
    ReceivementStatusENUM receivementStatus = ReceivementStatusENUM::unknown;
    DateTime createdAt;
    QString createdBy;
    QString externalId;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString purchaseOrderItemUid;
    qint64 quantity = 0;
    std::optional<qint64> unitCost;
    QString receivementItemUid;
    std::optional<QString> serialnumber;
    // The line's own status, as the backend's text.
    QString status;
    QString note;
    QList<OrderItemReservation> reservations;

    static PurchaseReceivementItem fromTeskalCore(const api::PurchaseReceivementItemResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(receivementUid, receivementStatus, createdAt, createdBy, externalId, lastModifiedAt,
                        lastModifiedBy, purchaseOrderItemUid, quantity, unitCost, receivementItemUid,
                        serialnumber, status, note, reservations);
    }
    bool operator==(const PurchaseReceivementItem &) const = default;
    template <std::same_as<PurchaseReceivementItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The other store's sales order that a purchase order buys from.
struct InterStoreSalesOrder {
    QString orderUid;
    QString orderNumber;
    OrderOrderStateENUM orderState = OrderOrderStateENUM::unknown;
    QString storeUid;
    QString storeName;

    static InterStoreSalesOrder fromTeskalCore(const api::InterStoreSalesOrderResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderNumber, orderState, storeUid, storeName);
    }
    bool operator==(const InterStoreSalesOrder &) const = default;
    template <std::same_as<InterStoreSalesOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The other store's sales line that a purchase order line buys, and how it is reserved there.
struct InterStoreSalesOrderItem {
    QString orderUid;
    QString orderNumber;
    OrderOrderStateENUM orderState = OrderOrderStateENUM::unknown;
    QString storeUid;
    QString storeName;
    QString orderItemUid;
    SalesReservationTypeENUM reservationType = SalesReservationTypeENUM::unknown;
    SalesReservationDetails reservationDetails;

    static InterStoreSalesOrderItem fromTeskalCore(const api::InterStoreSalesOrderItemResponseSchema &schema);

    // "Reserved against ..." in the language in use; empty when the line is not reserved.
    QString reservationDetailsText() const;

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderNumber, orderState, storeUid, storeName, orderItemUid, reservationType,
                        reservationDetails);
    }
    bool operator==(const InterStoreSalesOrderItem &) const = default;
    template <std::same_as<InterStoreSalesOrderItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrderItem {
    DateTime createdAt;
    QString createdBy;
    std::optional<DateTime> expectedDeliveryDate;
    QString externalId;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString productUid;
    QString productName;
    SerialNoRequiredENUM productSerialNoRequired = SerialNoRequiredENUM::unknown;
    QString productSku;
    QString purchaseOrderItemUid;
    // Hundredths of a unit.
    qint64 quantityOrdered = 0;
    qint64 quantityReceived = 0;
    QString supplierSku;
    // Minor units of the order's currency.
    qint64 unitPrice = 0;
    qint64 unitCost = 0;
    qint64 totalLinePrice = 0;
    QList<PurchaseReceivementItem> receivementItems;
    // Per unit.
    qint64 discountAmount = 0;
    qint64 freightAmount = 0;
    PurchaseOrderItemCurrency localCurrency;
    QList<OrderItemReservation> reservations;
    QString note;
    qint64 sortOrder = 0;
    QList<PurchaseOrderItemLink> purchaseOrderItemLinks;
    std::optional<InterStoreSalesOrderItem> interStoreSalesOrder;

    // The schema's own reserved quantity is not read: quantityReserved() sums the reservations.
    static PurchaseOrderItem fromTeskalCore(const api::PurchaseOrderItemResponseSchema &schema);
    PurchaseOrderItem copyWith(std::optional<qint64> quantityReceived = {},
                               std::optional<qint64> sortOrder = {}) const;

    bool isPackageProduct() const;
    // The package line this line is a component of.
    std::optional<QString> packageParentPurchaseOrderItemUid() const;
    bool hasPackageParentLink() const { return packageParentPurchaseOrderItemUid().has_value(); }
    qint64 quantityReserved() const;
    bool hasReservations() const;
    // Goods came in while customer lines are still reserved on the purchase order itself.
    bool hasUnhandledReservations() const;
    bool hasReceivements() const { return !receivementItems.isEmpty(); }
    bool hasOnlyConfirmedReceivements() const;
    // The receivements whose line status reads as received, each once, in first-seen order.
    QList<QString> receivedReceivementUids() const;
    bool isSerialnumberRequiredOnReceive() const {
        return productSerialNoRequired == SerialNoRequiredENUM::onReceive;
    }
    bool hasInterStoreReservationDetails() const;
    bool hasInterStoreReservationPurchaseOrder() const;

    // Amounts times the ordered quantity.
    Price totalCostBeforeFreightAndDiscount() const;
    Price totalFreightAmount() const;
    // From the local-currency discount per unit.
    Price totalDiscountAmount() const;
    Price totalCostWithFreightWithoutDiscount() const;

    template <int = 0> auto fields() const {
        return std::tie(createdAt, createdBy, expectedDeliveryDate, externalId, lastModifiedAt,
                        lastModifiedBy, productUid, productName, productSerialNoRequired, productSku,
                        purchaseOrderItemUid, quantityOrdered, quantityReceived, supplierSku, unitPrice,
                        unitCost, totalLinePrice, receivementItems, discountAmount, freightAmount,
                        localCurrency, reservations, note, sortOrder, purchaseOrderItemLinks,
                        interStoreSalesOrder);
    }
    bool operator==(const PurchaseOrderItem &) const = default;
    template <std::same_as<PurchaseOrderItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrder {
    DateTime createdAt;
    QString createdBy;
    QString deliveryAddress;
    QString deliveryCity;
    QString deliveryCountryCode;
    QString deliveryName;
    QString deliveryPostalCode;
    QString externalId;
    QList<PurchaseOrderItem> items;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString note;
    QString purchaseNumber;
    QString purchaseOrderUid;
    PurchaseOrderStatusENUM status = PurchaseOrderStatusENUM::unknown;
    QString storeUid;
    QString storeName;
    QString supplierUid;
    QString supplierName;
    // Hundredths of a percent.
    qint64 discountRate = 0;
    qint64 freight = 0;
    PurchaseOrderCurrency currency;
    QString supplierReferenceNumber;
    PurchaseOrderInvoiceAddress invoiceAddress;
    // Customer lines may be reserved on the order only after this date.
    std::optional<DateTime> reserveAfter;
    std::optional<bool> hasConfirmedReceivements;
    std::optional<InterStoreSalesOrder> interStoreSalesOrder;

    static PurchaseOrder fromTeskalCore(const api::PurchaseOrderResponseSchema &schema);
    PurchaseOrder copyWith(std::optional<QList<PurchaseOrderItem>> items) const;

    bool hasItems() const { return !items.isEmpty(); }
    // Also for an order without lines.
    bool allItemsReceived() const;
    bool hasReservations() const;
    qint64 reservationsCount() const;
    bool hasUnhandledReservations() const;
    // Without a reserve-after date, or with one before today (local time).
    bool isAvailableForReservation() const;
    // An empty code, or the device's currency.
    bool isInLocalCurrency() const;
    qint64 totalCost() const;
    qint64 totalCostWithoutFreight() const { return totalCost() - freight; }
    qint64 totalCostInLocalCurrency() const;

    bool hasProduct(const QString &productUid) const;
    // The first line of the product that is no package component.
    std::optional<PurchaseOrderItem> getItem(const QString &productUid) const;
    // Over every line of the product, package components included.
    qint64 getQuantityOrderedOfItem(const QString &productUid) const;
    qint64 getQuantityReservedOfItem(const QString &productUid) const;
    // What was received, line by line, to seed a return to the supplier.
    QList<ProductQuantityDetails> getReceivedProductQuantityDetails() const;

    template <int = 0> auto fields() const {
        return std::tie(createdAt, createdBy, deliveryAddress, deliveryCity, deliveryCountryCode,
                        deliveryName, deliveryPostalCode, externalId, items, lastModifiedAt, lastModifiedBy,
                        note, purchaseNumber, purchaseOrderUid, status, storeUid, storeName, supplierUid,
                        supplierName, discountRate, freight, currency, supplierReferenceNumber,
                        invoiceAddress, reserveAfter, hasConfirmedReceivements, interStoreSalesOrder);
    }
    bool operator==(const PurchaseOrder &) const = default;
    template <std::same_as<PurchaseOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseOrderListResponse : BaseListResponse<PurchaseOrder> {
    static PurchaseOrderListResponse fromTeskalCore(const api::PurchaseOrderListResponse &schema);
};

// Local midnight of today on the time source: a reserve-after date must lie before it.
DateTime startOfTodayForReservations();

} // namespace palvik
