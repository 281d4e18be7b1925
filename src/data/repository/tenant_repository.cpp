// The tenant calls.
#include "data/repository/tenant_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<TenantUserListResponse> TenantRepository::listUsers(QString tenantUid) {
    return guardedModel<TenantUserListResponse>(api_.listUsers(tenantUid));
}

QCoro::Task<TenantUser> TenantRepository::updateTenantAccountInfo(TenantUserUpdate update,
                                                                  QString tenantUid) {
    return guardedModel<TenantUser>(api_.updateTenantAccountInfo(tenantUid, update.toTeskalCore()));
}

QCoro::Task<TenantUserPinLock> TenantRepository::getTenantAccountPinLock(QString tenantUid) {
    return guarded([call = api_.getTenantAccountInfo(tenantUid)]() mutable -> QCoro::Task<TenantUserPinLock> {
        const api::TenantUserResponseSchema answer = co_await std::move(call);
        co_return tenantUserPinLockFromTeskalCore(answer);
    });
}

QCoro::Task<QList<OrganizationRef>> TenantRepository::listAllOrganizations(QString tenantUid) {
    return guarded(
        [call = api_.listAllOrganizations(tenantUid)]() mutable -> QCoro::Task<QList<OrganizationRef>> {
            const QList<api::OrganizationResponseSchema> answer = co_await std::move(call);
            QList<OrganizationRef> out;
            out.reserve(answer.size());
            for (const api::OrganizationResponseSchema &organization : answer)
                out.append(OrganizationRef::fromTeskalCoreOrganization(organization));
            co_return out;
        });
}

} // namespace palvik
