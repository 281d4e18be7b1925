// OrderItemAction: a handling action recorded on an order line.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderItemActionResponseSchema;
} // namespace api

struct OrderItemAction {
    QString comment;
    DateTime createdAt;
    QString createdBy;
    QString handlingActionUid;
    QString handlingActionName;
    QString handlingDescription;
    QString handlingUid;
    QString handlingName;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString orderHandlingActionUid;

    static OrderItemAction fromTeskalCore(const api::OrderItemActionResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(comment, createdAt, createdBy, handlingActionUid, handlingActionName,
                        handlingDescription, handlingUid, handlingName, lastModifiedAt, lastModifiedBy,
                        orderHandlingActionUid);
    }
    bool operator==(const OrderItemAction &) const = default;
    template <std::same_as<OrderItemAction> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
