// ServiceProduct: a service or freight service product chosen for an order line when a delivery
// is set up; the delivery form keeps its choices in this form. OrderDeliveryOptionsLookupResult:
// the carrier option, offer and services the user chose in the delivery options lookup.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order_delivery/order_delivery_options.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct OrderItem;

struct ServiceProduct {
    // The order line the service is for, its product and quantity (hundredths).
    QString orderItemUid;
    QString productUid;
    qint64 quantity = 0;
    // The service product itself.
    QString serviceProductUid;
    QString serviceProductName;
    ServiceTypeENUM serviceType = ServiceTypeENUM::value;

    // Whether the line is this service's line on the order: it sells the service product and is
    // linked to the served line by a service link (freight service link for freight).
    bool isEqualToOrderItem(const OrderItem &orderItem) const;

    template <int = 0> auto fields() const {
        return std::tie(orderItemUid, productUid, quantity, serviceProductUid, serviceProductName,
                        serviceType);
    }
    bool operator==(const ServiceProduct &) const = default;
    template <std::same_as<ServiceProduct> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The entries of the list chosen for that order line, in list order.
QList<ServiceProduct> serviceProductsForOrderItem(const QList<ServiceProduct> &list, const QString &orderItemUid);

struct OrderDeliveryOptionsLookupResult {
    QString freightProductName;
    QString freightProductUid;
    QString deliveryProviderProcessIndicator;
    // The chosen offer's delivery date; none when the option has no offers.
    std::optional<DateTime> deliveryDate;
    // The time window of an address offer as the carrier writes it ("08:00"); none otherwise.
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<DeliveryOptionPickupPoint> pickupPoint;
    // Minor units; 0 for an option without offers.
    qint64 price = 0;
    QList<ServiceProduct> selectedServiceProducts;

    bool operator==(const OrderDeliveryOptionsLookupResult &) const = default;
};

} // namespace palvik
