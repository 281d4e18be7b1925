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

    auto fields() const { return std::tie(active, trigger); }
    bool operator==(const HandlingTrigger &) const = default;
    friend size_t qHash(const HandlingTrigger &model, size_t seed = 0) { return hashModel(model, seed); }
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

    auto fields() const {
        return std::tie(active, createdAt, createdBy, description, handlingUid, lastModifiedAt,
                        lastModifiedBy, name, triggers, requireSerialnumberForComplete,
                        templateUidForComplete);
    }
    bool operator==(const Handling &) const = default;
    friend size_t qHash(const Handling &model, size_t seed = 0) { return hashModel(model, seed); }
};

struct HandlingListResponse : BaseListResponse<Handling> {
    static HandlingListResponse fromTeskalCore(const api::HandlingListResponse &schema);
};

} // namespace palvik
