// Handling: a named work step that the tenant defines for orders after the sale, with its
// triggers; HandlingListResponse: one page of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct HandlingListResponse;
struct HandlingResponseSchema;
struct HandlingTriggerResponseSchema;
} // namespace api

struct HandlingTrigger {
    bool active = false;
    HandlingTriggerENUM trigger = HandlingTriggerENUM::unknown;

    static HandlingTrigger fromTeskalCore(const api::HandlingTriggerResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(active, trigger); }
    bool operator==(const HandlingTrigger &) const = default;
    template <std::same_as<HandlingTrigger> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Handling {
    bool active = false;
    DateTime createdAt;
    QString createdBy;
    QString description;
    QString handlingUid;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString name;
    QList<HandlingTrigger> triggers;
    bool requireSerialnumberForComplete = false;
    // The message template used when the handling is completed.
    std::optional<QString> templateUidForComplete;

    static Handling fromTeskalCore(const api::HandlingResponseSchema &schema);

    // Only an active trigger counts.
    bool hasTriggerAutoPrintPickupLabels() const;

    template <int = 0> auto fields() const {
        return std::tie(active, createdAt, createdBy, description, handlingUid, lastModifiedAt,
                        lastModifiedBy, name, triggers, requireSerialnumberForComplete,
                        templateUidForComplete);
    }
    bool operator==(const Handling &) const = default;
    template <std::same_as<Handling> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct HandlingListResponse : BaseListResponse<Handling> {
    static HandlingListResponse fromTeskalCore(const api::HandlingListResponse &schema);
};

} // namespace palvik
