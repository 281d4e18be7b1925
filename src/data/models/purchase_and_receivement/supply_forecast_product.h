// SupplyForecastProduct: one product asked about in a supply forecast, always for one item.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct SupplyForecastProductSchema;
}

struct SupplyForecastProduct {
    // The forecast is asked for one item (hundredths), whatever quantity the screen deals with.
    static constexpr qint64 quantity = 100;

    QString productUid;

    // The delivery date is never sent.
    api::SupplyForecastProductSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(productUid); }
    bool operator==(const SupplyForecastProduct &) const = default;
    template <std::same_as<SupplyForecastProduct> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
