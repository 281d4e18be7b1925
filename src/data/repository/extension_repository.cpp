// The extension call.
#include "data/repository/extension_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<TenantExtensionResponse>
ExtensionRepository::getTenantExtensionDetails(QString tenantExtensionUid, QString tenantUid) {
    return guardedModel<TenantExtensionResponse>(
        api_.getTenantExtensionDetails(tenantUid, tenantExtensionUid));
}

} // namespace palvik
