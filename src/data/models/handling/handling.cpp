// Handling, its triggers and its list: reading them from their schemas.
#include "data/models/handling/handling.h"

#include "api/gen/handling_list_response.h"
#include "api/gen/handling_response_schema.h"
#include "api/gen/handling_trigger_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

#include <algorithm>

namespace palvik {

HandlingTrigger HandlingTrigger::fromTeskalCore(const api::HandlingTriggerResponseSchema &schema) {
    return {schema.active, fromApi(schema.trigger)};
}

Handling Handling::fromTeskalCore(const api::HandlingResponseSchema &schema) {
    return {schema.active,
            schema.createdAt,
            schema.createdBy,
            schema.description,
            schema.handlingUid,
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.name,
            fromTeskalCoreList<HandlingTrigger>(schema.triggers),
            schema.requireSerialnumberForComplete,
            schema.templateUidForComplete};
}

bool Handling::hasTriggerAutoPrintPickupLabels() const {
    return std::any_of(triggers.begin(), triggers.end(), [](const HandlingTrigger &t) {
        return t.active && t.trigger == HandlingTriggerENUM::autoPrintPickupLabels;
    });
}

HandlingListResponse HandlingListResponse::fromTeskalCore(const api::HandlingListResponse &schema) {
    return {{fromTeskalCoreList<Handling>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
