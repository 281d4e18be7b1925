// Category: a quick-sale category with its child categories and its products in one store, as
// the quick-sale tiles show it; ChildCategory: a child as a reference only.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"
#include "data/models/product/store_product.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct CategoryResponseSchema;
struct ChildCategoryResponseSchema;
} // namespace api

struct ChildCategory {
    QString categoryUid;
    DateTime createdAt;
    QString externalId;
    DateTime lastModifiedAt;
    QString name;

    static ChildCategory fromTeskalCore(const api::ChildCategoryResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(categoryUid, createdAt, externalId, lastModifiedAt, name);
    }
    bool operator==(const ChildCategory &) const = default;
    template <std::same_as<ChildCategory> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Category {
    QList<ChildCategory> categories;
    QString categoryUid;
    DateTime createdAt;
    QString externalId;
    DateTime lastModifiedAt;
    QString name;
    QString parentUid;
    QList<StoreProduct> products;

    static Category fromTeskalCore(const api::CategoryResponseSchema &schema);
    // A copy with the child categories and the products each sorted by name, by UTF-16 code
    // units (upper case before lower case); equal names keep their order.
    static Category sortedByName(const Category &category);

    template <int = 0> auto fields() const {
        return std::tie(categories, categoryUid, createdAt, externalId, lastModifiedAt, name, parentUid,
                        products);
    }
    bool operator==(const Category &) const = default;
    template <std::same_as<Category> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
