// OrderItemsReservationUpdate: moves the reservations of sales order lines onto one purchase
// order line (or a warehouse); OrderItemReservationUpdate names one of those lines.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct OrderItemUpdateReservationSchema;
struct OrderItemsReservationUpdateSchema;
} // namespace api

struct OrderItemReservationUpdate {
    QString orderUid;
    QString orderItemUid;

    api::OrderItemUpdateReservationSchema toTeskalCore() const;

    auto fields() const { return std::tie(orderUid, orderItemUid); }
    bool operator==(const OrderItemReservationUpdate &) const = default;
    friend size_t qHash(const OrderItemReservationUpdate &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

struct OrderItemsReservationUpdate {
    // The purchase order line the reservations move to.
    QString uid;
    OrderItemsReservationUpdateReservationTypeENUM reservationType =
        OrderItemsReservationUpdateReservationTypeENUM::unknown;
    QList<OrderItemReservationUpdate> orders;

    api::OrderItemsReservationUpdateSchema toTeskalCore() const;

    auto fields() const { return std::tie(uid, reservationType, orders); }
    bool operator==(const OrderItemsReservationUpdate &) const = default;
    friend size_t qHash(const OrderItemsReservationUpdate &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
