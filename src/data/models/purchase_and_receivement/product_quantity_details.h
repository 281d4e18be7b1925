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

    template <int = 0> auto fields() const {
        return std::tie(productUid, productName, sku, quantity, unitPrice);
    }
    bool operator==(const ProductQuantityDetails &) const = default;
    template <std::same_as<ProductQuantityDetails> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
