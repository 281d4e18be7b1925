// ReasonsRepository: the tenant's discount, return and RMA reasons.
#pragma once

#include "data/models/enums/tenant_enums.h"
#include "data/models/reasons/reason.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ReasonsRepository {
public:
    explicit ReasonsRepository(CoreApi &api) : api_(api) {}

    // unknown asks for every kind; any sort key sorts by code.
    QCoro::Task<ReasonListResponse> listReasons(ReasonTypeENUM reasonType, QString tenantUid,
                                                std::optional<QString> sortBy = std::nullopt);

private:
    CoreApi &api_;
};

} // namespace palvik
