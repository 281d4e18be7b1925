// AssociatedOrder: the order that a delivery found by the delivery search belongs to, with its
// lines.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order/order_item.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct AssociatedOrderSchema;
} // namespace api

struct AssociatedOrder {
    QString orderUid;
    QString orderNumber;
    OrderSettleStateENUM settleState = OrderSettleStateENUM::unknown;
    QString voucherNumber;
    QString storeUid;
    QString storeName;
    QList<OrderItem> orderItems;

    static AssociatedOrder fromTeskalCore(const api::AssociatedOrderSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderNumber, settleState, voucherNumber, storeUid, storeName, orderItems);
    }
    bool operator==(const AssociatedOrder &) const = default;
    template <std::same_as<AssociatedOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
