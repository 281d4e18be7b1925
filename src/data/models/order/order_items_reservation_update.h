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

    template <int = 0> auto fields() const { return std::tie(orderUid, orderItemUid); }
    bool operator==(const OrderItemReservationUpdate &) const = default;
    template <std::same_as<OrderItemReservationUpdate> M>
    friend size_t qHash(const M &model, size_t seed) {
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

    template <int = 0> auto fields() const { return std::tie(uid, reservationType, orders); }
    bool operator==(const OrderItemsReservationUpdate &) const = default;
    template <std::same_as<OrderItemsReservationUpdate> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
