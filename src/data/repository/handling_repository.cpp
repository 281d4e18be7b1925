// The handling calls.
#include "data/repository/handling_repository.h"

#include "api/core_api.h"
#include "api/gen/handling_list_response.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<HandlingListResponse> HandlingRepository::listHandlings(QString tenantUid) {
    return guardedModel<HandlingListResponse>(api_.listHandlings(tenantUid));
}

} // namespace palvik
