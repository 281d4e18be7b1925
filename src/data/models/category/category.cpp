// Reading categories, and their order by name.
#include "data/models/category/category.h"

#include "api/gen/category_response_schema.h"
#include "api/gen/child_category_response_schema.h"

#include <algorithm>

namespace palvik {

namespace {
template <typename T> void sortByName(QList<T> &items) {
    // QString's < compares UTF-16 code units, without locale or letter case folding.
    std::stable_sort(items.begin(), items.end(), [](const T &a, const T &b) { return a.name < b.name; });
}
} // namespace

ChildCategory ChildCategory::fromTeskalCore(const api::ChildCategoryResponseSchema &s) {
    return {s.categoryUid, s.createdAt, s.externalId, s.lastModifiedAt, s.name};
}

Category Category::fromTeskalCore(const api::CategoryResponseSchema &s) {
    return {fromTeskalCoreList<ChildCategory>(s.categories),
            s.categoryUid,
            s.createdAt,
            s.externalId,
            s.lastModifiedAt,
            s.name,
            s.parentUid,
            fromTeskalCoreList<StoreProduct>(s.products)};
}

Category Category::sortedByName(const Category &category) {
    Category sorted = category;
    sortByName(sorted.categories);
    sortByName(sorted.products);
    return sorted;
}

} // namespace palvik
