// ServiceProduct: a service or freight service product chosen for an order line when a delivery
// is set up; the delivery form keeps its choices in this form.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>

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

    auto fields() const {
        return std::tie(orderItemUid, productUid, quantity, serviceProductUid, serviceProductName,
                        serviceType);
    }
    bool operator==(const ServiceProduct &) const = default;
    friend size_t qHash(const ServiceProduct &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
