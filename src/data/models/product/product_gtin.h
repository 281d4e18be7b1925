// ProductGtin: one barcode of a product. An order line's barcode may lack any member, so each
// is optional; a product's own barcodes have all three.
#pragma once

#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ProductGtinResponseSchema;
struct ProductGtinSchema;
} // namespace api

struct ProductGtin {
    std::optional<QString> gtin;
    std::optional<bool> primary;
    // The kind of barcode, free text.
    std::optional<QString> type;

    static ProductGtin fromTeskalCore(const api::ProductGtinResponseSchema &schema);
    // From an order line; an absent member stays absent.
    static ProductGtin fromTeskalCoreSchema(const api::ProductGtinSchema &schema);

    template <int = 0> auto fields() const { return std::tie(gtin, primary, type); }
    bool operator==(const ProductGtin &) const = default;
    template <std::same_as<ProductGtin> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
