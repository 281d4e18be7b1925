// HandlingRepository: the tenant's handling definitions.
#pragma once

#include "data/models/handling/handling.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class HandlingRepository {
public:
    explicit HandlingRepository(CoreApi &api) : api_(api) {}

    // Whatever page the backend sends.
    QCoro::Task<HandlingListResponse> listHandlings(QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
