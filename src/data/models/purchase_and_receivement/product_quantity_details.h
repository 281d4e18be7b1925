// ProductQuantityDetails: one product line of a return to the supplier being put together, with
// the texts it is shown with, the quantity and the unit price.
#pragma once

#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {

struct ProductQuantityDetails {
    QString productUid;
    QString productName;
    QString sku;
    // Hundredths of a unit.
    qint64 quantity = 0;
    // Minor units.
    qint64 unitPrice = 0;

    ProductQuantityDetails copyWith(std::optional<qint64> quantity) const {
        ProductQuantityDetails copy = *this;
        if (quantity) copy.quantity = *quantity;
        return copy;
    }

    auto fields() const { return std::tie(productUid, productName, sku, quantity, unitPrice); }
    bool operator==(const ProductQuantityDetails &) const = default;
    friend size_t qHash(const ProductQuantityDetails &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
