// SupplyForecastItem: what the suppliers have confirmed for one product of a store, and when;
// SupplyForecastListResponse: the forecast of the products asked about (no paging).
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct SupplyForecastItemSchema;
struct SupplyForecastListResponse;
} // namespace api

struct SupplyForecastItem {
    QString productUid;
    // Hundredths confirmed by the supplier.
    qint64 confirmedQuantity = 0;
    // None for no date, also when the backend sends its minimum date.
    std::optional<DateTime> confirmedDate;

    static SupplyForecastItem fromTeskalCore(const api::SupplyForecastItemSchema &schema);

    template <int = 0> auto fields() const { return std::tie(productUid, confirmedQuantity, confirmedDate); }
    bool operator==(const SupplyForecastItem &) const = default;
    template <std::same_as<SupplyForecastItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SupplyForecastListResponse {
    QList<SupplyForecastItem> items;

    static SupplyForecastListResponse fromTeskalCore(const api::SupplyForecastListResponse &schema);

    // The first item of the product, or none.
    std::optional<SupplyForecastItem> itemForProduct(const QString &productUid) const;

    template <int = 0> auto fields() const { return std::tie(items); }
    bool operator==(const SupplyForecastListResponse &) const = default;
    template <std::same_as<SupplyForecastListResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
