// Reading reasons.
#include "data/models/reasons/reason.h"

#include "api/gen/reason_list_response.h"
#include "api/gen/reason_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

Reason Reason::fromTeskalCore(const api::ReasonResponseSchema &s) {
    return {s.code, s.description, s.requiresReference};
}

ReasonListResponse ReasonListResponse::fromTeskalCore(const api::ReasonListResponse &s) {
    return {{fromTeskalCoreList<Reason>(s.items), appPagingFromTeskalCore(s.paging)}};
}

} // namespace palvik
