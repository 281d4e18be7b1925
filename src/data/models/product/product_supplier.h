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

    auto fields() const { return std::tie(name, supplierUid); }
    bool operator==(const ProductSupplier &) const = default;
    friend size_t qHash(const ProductSupplier &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
