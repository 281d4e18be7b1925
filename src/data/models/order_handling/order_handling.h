// OrderHandling: one of the tenant's handlings placed on one order, with its own state; and the
// requests that place one (OrderHandlingCreate) and move it on (OrderHandlingUpdateRequest).
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderHandlingCreateRequestSchema;
struct OrderHandlingResponseSchema;
struct OrderHandlingUpdateRequestSchema;
} // namespace api

struct OrderHandling {
    bool active = false;
    DateTime createdAt;
    QString createdBy;
    QString description;
    // The tenant's handling this is an instance of.
    QString handlingUid;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString name;
    // This step's own uid on the order.
    QString orderHandlingUid;
    HandlingStateENUM state = HandlingStateENUM::unknown;

    static OrderHandling fromTeskalCore(const api::OrderHandlingResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(active, createdAt, createdBy, description, handlingUid, lastModifiedAt,
                        lastModifiedBy, name, orderHandlingUid, state);
    }
    bool operator==(const OrderHandling &) const = default;
    template <std::same_as<OrderHandling> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The backend chooses the new step's uid, so only the handling is sent.
struct OrderHandlingCreate {
    QString handlingUid;

    api::OrderHandlingCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(handlingUid); }
    bool operator==(const OrderHandlingCreate &) const = default;
    template <std::same_as<OrderHandlingCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Sends the state alone; unknown goes out as the backend's unknown value, which is left out.
struct OrderHandlingUpdateRequest {
    HandlingStateENUM state = HandlingStateENUM::unknown;

    api::OrderHandlingUpdateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(state); }
    bool operator==(const OrderHandlingUpdateRequest &) const = default;
    template <std::same_as<OrderHandlingUpdateRequest> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
