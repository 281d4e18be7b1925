// ProductGroup: one group of the tenant's product group tree.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ProductGroupResponseSchema;
}

struct ProductGroup {
    DateTime createdAt;
    QString externalId;
    bool hasChildren = false;
    DateTime lastModifiedAt;
    QString name;
    // Empty for a root group.
    QString parentUid;
    qint64 productCount = 0;
    QString productGroupUid;
    ProductGroupScopeENUM scope = ProductGroupScopeENUM::unknown;

    static ProductGroup fromTeskalCore(const api::ProductGroupResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, externalId, hasChildren, lastModifiedAt, name, parentUid, productCount,
                        productGroupUid, scope);
    }
    bool operator==(const ProductGroup &) const = default;
    template <std::same_as<ProductGroup> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
