// ExtensionRepository: the details of one tenant extension.
#pragma once

#include "data/models/extensions/tenant_extension.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ExtensionRepository {
public:
    explicit ExtensionRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<TenantExtensionResponse> getTenantExtensionDetails(QString tenantExtensionUid,
                                                                   QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
