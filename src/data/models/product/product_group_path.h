// ProductGroupPath: one step of the path from the root product group down to a product's group,
// and the path as one text walked from the root.
#pragma once

#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct ProductGroupPathSchema;
}

struct ProductGroupPath {
    QString name;
    // Empty for the root group.
    QString parentUid;
    QString productGroupUid;

    static ProductGroupPath fromTeskalCore(const api::ProductGroupPathSchema &schema);

    template <int = 0> auto fields() const { return std::tie(name, parentUid, productGroupUid); }
    bool operator==(const ProductGroupPath &) const = default;
    template <std::same_as<ProductGroupPath> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The names from the root step down, joined with " / ", whatever order the steps come in.
// Each next step is the first whose parent is the last one taken. A path without a root gives
// "", and a broken chain ends with the names found so far; no path can loop, since the chain
// never grows past the number of steps.
QString productGroupPathFromRoot(const QList<ProductGroupPath> &path);

} // namespace palvik
