// Writing a supply forecast product entry.
#include "data/models/purchase_and_receivement/supply_forecast_product.h"

#include "api/gen/supply_forecast_product_schema.h"

namespace palvik {

api::SupplyForecastProductSchema SupplyForecastProduct::toTeskalCore() const {
    api::SupplyForecastProductSchema schema;
    schema.productUid = productUid;
    schema.quantity = quantity;
    return schema;
}

} // namespace palvik
