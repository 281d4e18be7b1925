// OrderItemServiceItem: a service-order line linked to an order line.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderItemServiceItemSchema;
} // namespace api

struct OrderItemServiceItem {
    QString serviceOrderItemUid;
    QString serviceOrderUid;
    QString serviceNumber;
    QString name;
    QString sku;
    // Hundredths of a unit.
    qint64 quantity = 0;
    // Hundredths of the currency.
    qint64 totalPrice = 0;
    QString serialNumber;

    static OrderItemServiceItem fromTeskalCore(const api::OrderItemServiceItemSchema &schema);

    // "1 234,50": groups of thousands apart, always a comma and two decimals.
    QString totalPriceDisplayableClean() const;
    // "1.5" with a fraction, else "2".
    QString quantityDisplayableDecimal() const;

    template <int = 0> auto fields() const {
        return std::tie(serviceOrderItemUid, serviceOrderUid, serviceNumber, name, sku, quantity, totalPrice,
                        serialNumber);
    }
    bool operator==(const OrderItemServiceItem &) const = default;
    template <std::same_as<OrderItemServiceItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
