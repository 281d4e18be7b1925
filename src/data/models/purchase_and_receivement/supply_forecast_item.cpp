// Reading the supply forecast.
#include "data/models/purchase_and_receivement/supply_forecast_item.h"

#include "api/gen/supply_forecast_item_schema.h"
#include "api/gen/supply_forecast_list_response.h"
#include "core/day_boundaries.h"

namespace palvik {

SupplyForecastItem SupplyForecastItem::fromTeskalCore(const api::SupplyForecastItemSchema &s) {
    return {s.productUid, s.confirmedQuantity, nullIfApiMinDate(s.confirmedDate)};
}

SupplyForecastListResponse
SupplyForecastListResponse::fromTeskalCore(const api::SupplyForecastListResponse &schema) {
    return {fromTeskalCoreList<SupplyForecastItem>(schema.items)};
}

std::optional<SupplyForecastItem>
SupplyForecastListResponse::itemForProduct(const QString &productUid) const {
    for (const SupplyForecastItem &item : items)
        if (item.productUid == productUid) return item;
    return std::nullopt;
}

} // namespace palvik
