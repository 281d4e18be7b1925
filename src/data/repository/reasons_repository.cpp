// The reason call.
#include "data/repository/reasons_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<ReasonListResponse> ReasonsRepository::listReasons(ReasonTypeENUM reasonType, QString tenantUid,
                                                               std::optional<QString> sortBy) {
    return guardedModel<ReasonListResponse>(api_.listReasons(tenantUid, sortBy, toApi(reasonType)));
}

} // namespace palvik
