// TenantRepository: the tenant's users, the signed-in user's own account and PIN lock, and the
// tenant's organisations.
#pragma once

#include "core/teskal_user.h"
#include "data/models/auth/device_user.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/organization/organization_ref.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class TenantRepository {
public:
    explicit TenantRepository(CoreApi &api) : api_(api) {}

    // Sorted by display name.
    QCoro::Task<TenantUserListResponse> listUsers(QString tenantUid);
    QCoro::Task<TenantUser> updateTenantAccountInfo(TenantUserUpdate update, QString tenantUid);
    QCoro::Task<TenantUserPinLock> getTenantAccountPinLock(QString tenantUid);
    // Every organisation, all pages read by the facade; nothing partial on a failure.
    QCoro::Task<QList<OrganizationRef>> listAllOrganizations(QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
