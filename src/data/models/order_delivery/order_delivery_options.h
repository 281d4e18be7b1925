// The two look-ups before a shipped delivery is made: which services go with each product
// (OrderDeliveryServiceRequest and its answer) and which deliveries the carriers offer for a
// postal code between two dates (OrderDeliveryOptionsRequest and OrderDeliveryOptions).
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/product/store_product.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct DeliveryOptionAddressSchema;
struct DeliveryOptionParcelSchema;
struct DeliveryOptionPickupPointSchema;
struct DeliveryOptionProductSchema;
struct DeliveryOptionRequestSchema;
struct DeliveryOptionResponseSchema;
struct DeliveryOptionSchema;
struct DeliveryServiceListResponse;
struct DeliveryServiceRequestSchema;
struct DeliveryServiceResponseSchema;
} // namespace api

struct ServiceProduct;

struct OrderDeliveryServiceRequest {
    QString postalCode;
    QList<QString> productUids;
    // Empty: none (lines from several warehouses); not sent then.
    QString warehouseUid;

    api::DeliveryServiceRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(postalCode, productUids, warehouseUid); }
    bool operator==(const OrderDeliveryServiceRequest &) const = default;
};

struct OrderDeliveryOptionProduct {
    QString productUid;
    // Hundredths.
    qint64 quantity = 0;
    QList<QString> freightServiceProductUids;
    QList<QString> serviceProductUids;

    api::DeliveryOptionProductSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(productUid, quantity, freightServiceProductUids, serviceProductUids);
    }
    bool operator==(const OrderDeliveryOptionProduct &) const = default;
};

struct OrderDeliveryOptionsRequest {
    // Sent as dates only.
    DateTime startDate;
    DateTime endDate;
    QString postalCode;
    QList<OrderDeliveryOptionProduct> products;
    // Empty: none; not sent then.
    QString warehouseUid;

    api::DeliveryOptionRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(startDate, endDate, postalCode, products, warehouseUid);
    }
    bool operator==(const OrderDeliveryOptionsRequest &) const = default;
};

struct ServiceProductWithType {
    StoreProduct storeProduct;
    OrderDeliveryServiceProductTypeENUM type = OrderDeliveryServiceProductTypeENUM::value;

    bool operator==(const ServiceProductWithType &) const = default;
};

struct OrderDeliveryServiceProduct {
    // The product the services are for.
    QString productUid;
    QList<StoreProduct> serviceProducts;
    QList<StoreProduct> freightServiceProducts;

    static OrderDeliveryServiceProduct fromTeskalCore(const api::DeliveryServiceResponseSchema &schema);

    bool hasAnyServices() const { return !serviceProducts.isEmpty() || !freightServiceProducts.isEmpty(); }
    // The value-added services first, then the freight services.
    QList<ServiceProductWithType> allServiceProductsWithType() const;
    // Whether this entry offers the service chosen for a line of this entry's product.
    bool isServiceProductPartOf(const ServiceProduct &serviceProduct) const;

    bool operator==(const OrderDeliveryServiceProduct &) const = default;
};

// Not a paged list.
struct OrderDeliveryServiceListResponse {
    QList<OrderDeliveryServiceProduct> items;
    QList<QString> information;
    QList<QString> errors;

    static OrderDeliveryServiceListResponse fromTeskalCore(const api::DeliveryServiceListResponse &schema);

    bool hasNoMessages() const { return errors.isEmpty() && information.isEmpty(); }

    bool operator==(const OrderDeliveryServiceListResponse &) const = default;
};

struct DeliveryOptionPickupPoint {
    QString pickupPointType;
    QString pickupPointId;
    QString name;
    // Coordinates as text.
    QString latitude;
    QString longitude;
    QString address;
    QString postalCode;
    QString city;
    QString countryCode;
    QString description;
    qint64 price = 0;
    DateTime deliveryDate;

    static DeliveryOptionPickupPoint fromTeskalCore(const api::DeliveryOptionPickupPointSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(pickupPointType, pickupPointId, name, latitude, longitude, address, postalCode, city,
                        countryCode, description, price, deliveryDate);
    }
    bool operator==(const DeliveryOptionPickupPoint &) const = default;
};

struct DeliveryOptionAddress {
    DateTime deliveryDate;
    // As the carrier writes them.
    QString startTime;
    QString endTime;
    qint64 price = 0;

    static DeliveryOptionAddress fromTeskalCore(const api::DeliveryOptionAddressSchema &schema);

    template <int = 0> auto fields() const { return std::tie(deliveryDate, startTime, endTime, price); }
    bool operator==(const DeliveryOptionAddress &) const = default;
};

struct DeliveryOptionParcel {
    DateTime deliveryDate;
    qint64 price = 0;

    static DeliveryOptionParcel fromTeskalCore(const api::DeliveryOptionParcelSchema &schema);

    template <int = 0> auto fields() const { return std::tie(deliveryDate, price); }
    bool operator==(const DeliveryOptionParcel &) const = default;
};

struct OrderDeliveryOption {
    QString freightProductUid;
    QString freightProductName;
    QString deliveryProviderProcessIndicator;
    QList<DeliveryOptionPickupPoint> pickupDelivery;
    QList<DeliveryOptionAddress> addressDelivery;
    QList<DeliveryOptionParcel> parcelDelivery;

    static OrderDeliveryOption fromTeskalCore(const api::DeliveryOptionSchema &schema);

    bool isPickupDelivery() const { return !pickupDelivery.isEmpty(); }
    bool isParcelDelivery() const { return !parcelDelivery.isEmpty(); }
    bool hasDeliveryOptions() const {
        return !pickupDelivery.isEmpty() || !addressDelivery.isEmpty() || !parcelDelivery.isEmpty();
    }
    // The lowest price of the first group that has entries: pickup points, then addresses, then
    // parcels; a cheaper entry of a later group does not count.
    std::optional<qint64> lowestPrice() const;

    template <int = 0> auto fields() const {
        return std::tie(freightProductUid, freightProductName, deliveryProviderProcessIndicator,
                        pickupDelivery, addressDelivery, parcelDelivery);
    }
    bool operator==(const OrderDeliveryOption &) const = default;
};

struct OrderDeliveryOptions {
    QList<OrderDeliveryOption> deliveryOptions;
    QList<QString> information;
    QList<QString> errors;

    static OrderDeliveryOptions fromTeskalCore(const api::DeliveryOptionResponseSchema &schema);

    bool hasErrors() const { return !errors.isEmpty(); }
    bool hasNoOptionsOrMessages() const {
        return deliveryOptions.isEmpty() && errors.isEmpty() && information.isEmpty();
    }

    bool operator==(const OrderDeliveryOptions &) const = default;
};

} // namespace palvik
