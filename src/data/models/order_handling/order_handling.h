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

    auto fields() const {
        return std::tie(active, createdAt, createdBy, description, handlingUid, lastModifiedAt,
                        lastModifiedBy, name, orderHandlingUid, state);
    }
    bool operator==(const OrderHandling &) const = default;
    friend size_t qHash(const OrderHandling &model, size_t seed = 0) { return hashModel(model, seed); }
};

// The backend chooses the new step's uid, so only the handling is sent.
struct OrderHandlingCreate {
    QString handlingUid;

    api::OrderHandlingCreateRequestSchema toTeskalCore() const;

    auto fields() const { return std::tie(handlingUid); }
    bool operator==(const OrderHandlingCreate &) const = default;
    friend size_t qHash(const OrderHandlingCreate &model, size_t seed = 0) { return hashModel(model, seed); }
};

// Sends the state alone; unknown goes out as the backend's unknown value, which is left out.
struct OrderHandlingUpdateRequest {
    HandlingStateENUM state = HandlingStateENUM::unknown;

    api::OrderHandlingUpdateRequestSchema toTeskalCore() const;

    auto fields() const { return std::tie(state); }
    bool operator==(const OrderHandlingUpdateRequest &) const = default;
    friend size_t qHash(const OrderHandlingUpdateRequest &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
