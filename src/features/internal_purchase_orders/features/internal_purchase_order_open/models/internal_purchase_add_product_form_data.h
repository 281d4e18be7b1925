// InternalPurchaseAddProductFormData: one new line of an internal purchase order as the add
// product form collects it: the product and how many whole pieces are ordered.
#pragma once

#include "data/models/product/store_product.h"

#include <optional>

namespace palvik {

struct InternalPurchaseAddProductFormData {
    std::optional<StoreProduct> storeProduct;
    // Whole pieces.
    qint64 quantity = 1;

    bool operator==(const InternalPurchaseAddProductFormData &) const = default;
};

} // namespace palvik
