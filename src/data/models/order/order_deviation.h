// OrderDeviation: a deviation the backend flags on an order (late, missing stock and the like).
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct OrderDeviationResponseSchema;
} // namespace api

struct OrderDeviation {
    OrderDeviationTypeENUM type = OrderDeviationTypeENUM::unknown;
    QList<QString> orderItemUids;
    DateTime openedAt;
    QString description;

    static OrderDeviation fromTeskalCore(const api::OrderDeviationResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(type, orderItemUids, openedAt, description); }
    bool operator==(const OrderDeviation &) const = default;
    template <std::same_as<OrderDeviation> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
