// ProductPackageSlot: one slot of a package product, from which the seller picks components;
// and the page of slots.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"
#include "data/models/product_package/product_package_component.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct ProductPackageSlotListResponse;
struct ProductPackageSlotResponseSchema;
} // namespace api

struct ProductPackageSlot {
    QString productPackageSlotUid;
    QString name;
    qint64 position = 0;
    qint64 minComponentsAllowed = 0;
    qint64 maxComponentsAllowed = 0;
    qint64 normPrice = 0;
    QList<ProductPackageComponent> components;
    QString createdBy;
    DateTime createdAt;
    QString lastModifiedBy;
    DateTime lastModifiedAt;

    static ProductPackageSlot fromTeskalCore(const api::ProductPackageSlotResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(productPackageSlotUid, name, position, minComponentsAllowed, maxComponentsAllowed,
                        normPrice, components, createdBy, createdAt, lastModifiedBy, lastModifiedAt);
    }
    bool operator==(const ProductPackageSlot &) const = default;
    template <std::same_as<ProductPackageSlot> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ProductPackageSlotListResponse : BaseListResponse<ProductPackageSlot> {
    static ProductPackageSlotListResponse fromTeskalCore(const api::ProductPackageSlotListResponse &schema);
};

} // namespace palvik
