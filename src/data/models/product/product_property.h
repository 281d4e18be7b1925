// ProductProperty: one property value of a product (a text, or the chosen option of a select).
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ProductPropertyResponseSchema;
}

struct ProductProperty {
    QString propertyName;
    QString propertyUid;
    PropertyTypeENUM propertyType = PropertyTypeENUM::unknown;
    // The text of a text property.
    std::optional<QString> propertyText;
    QString propertyOptionName;
    QString productPropertyUid;
    QString propertyOptionUid;
    bool required = false;

    static ProductProperty fromTeskalCore(const api::ProductPropertyResponseSchema &schema);

    // The property's own name and uid do not count: the value is what the product holds.
    template <int = 0> auto fields() const {
        return std::tie(productPropertyUid, propertyOptionName, propertyType, propertyText, propertyOptionUid,
                        required);
    }
    bool operator==(const ProductProperty &other) const { return fields() == other.fields(); }
    template <std::same_as<ProductProperty> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
