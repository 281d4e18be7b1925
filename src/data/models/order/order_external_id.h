// OrderExternalId: an identifier of the order in another system.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ExternalIdSchema;
} // namespace api

struct OrderExternalId {
    QString key;
    // Empty when the backend gives none.
    QString label;
    QString value;
    ExternalIdVisibilityENUM visibility = ExternalIdVisibilityENUM::unknown;

    static OrderExternalId fromTeskalCore(const api::ExternalIdSchema &schema);

    const QString &displayLabel() const { return label.isEmpty() ? key : label; }

    template <int = 0> auto fields() const { return std::tie(key, label, value, visibility); }
    bool operator==(const OrderExternalId &) const = default;
    template <std::same_as<OrderExternalId> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
