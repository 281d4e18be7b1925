// ProductSupplier: a supplier that delivers a product, by name and uid only.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ProductSupplierResponseSchema;
}

struct ProductSupplier {
    QString name;
    QString supplierUid;

    static ProductSupplier fromTeskalCore(const api::ProductSupplierResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(name, supplierUid); }
    bool operator==(const ProductSupplier &) const = default;
    template <std::same_as<ProductSupplier> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
