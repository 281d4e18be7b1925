// ProductPackageComponent: one product that may fill a slot of a package product, with the
// component product in brief.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ProductPackageComponentProductSchema;
struct ProductPackageComponentSchema;
} // namespace api

struct ProductPackageComponentProduct {
    QString productUid;
    QString name;
    QString sku;
    QString brand;
    QString description;

    static ProductPackageComponentProduct
    fromTeskalCore(const api::ProductPackageComponentProductSchema &schema);

    template <int = 0> auto fields() const { return std::tie(productUid, name, sku, brand, description); }
    bool operator==(const ProductPackageComponentProduct &) const = default;
    template <std::same_as<ProductPackageComponentProduct> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ProductPackageComponent {
    QString productPackageComponentUid;
    ProductPackageComponentProduct product;
    qint64 position = 0;
    // Hundredths.
    qint64 quantity = 0;
    // Absent, not 0, when the package has no special price for it.
    std::optional<qint64> specialPrice;
    bool required = false;
    std::optional<qint64> availableStock;
    QString createdBy;
    DateTime createdAt;
    QString lastModifiedBy;
    DateTime lastModifiedAt;

    static ProductPackageComponent fromTeskalCore(const api::ProductPackageComponentSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(productPackageComponentUid, product, position, quantity, specialPrice, required,
                        availableStock, createdBy, createdAt, lastModifiedBy, lastModifiedAt);
    }
    bool operator==(const ProductPackageComponent &) const = default;
    template <std::same_as<ProductPackageComponent> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
