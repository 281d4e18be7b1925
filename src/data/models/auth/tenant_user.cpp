// Reading tenant users and their permissions, and the permission rules.
#include "data/models/auth/tenant_user.h"

#include "api/device_context.h"
#include "api/gen/basic_organization_response_schema.h"
#include "api/gen/basic_store_response_schema.h"
#include "api/gen/organization_permission_response_schema.h"
#include "api/gen/store_permission_response_schema.h"
#include "api/gen/tenant_user_list_response.h"
#include "api/gen/tenant_user_permission_response_schema.h"
#include "api/gen/tenant_user_response_schema.h"
#include "api/gen/user_store_access_response_schema.h"
#include "core/teskal_user.h"
#include "data/models/app_paging_from_teskal_core.h"

#include <algorithm>

namespace palvik {

namespace {
const QString tenantAdmin = QStringLiteral("TENANT_ADMIN");

template <typename Entry> bool anyHolds(const QList<Entry> &entries, const QString &code) {
    return std::any_of(entries.begin(), entries.end(),
                       [&code](const Entry &e) { return e.permissions.contains(code); });
}
} // namespace

BasicStore BasicStore::fromTeskalCore(const api::BasicStoreResponseSchema &s) {
    return {s.name, s.storeUid, s.organizationUid, s.organizationName};
}

BasicOrganization BasicOrganization::fromTeskalCore(const api::BasicOrganizationResponseSchema &s) {
    return {s.name, s.organizationUid};
}

StorePermission StorePermission::fromTeskalCore(const api::StorePermissionResponseSchema &s) {
    return {BasicStore::fromTeskalCore(s.store), s.permissions};
}

OrganizationPermission
OrganizationPermission::fromTeskalCore(const api::OrganizationPermissionResponseSchema &s) {
    return {BasicOrganization::fromTeskalCore(s.organization), s.permissions};
}

QString permissionCode(PermissionENUM permission) { return enumValue(permission).value_or(QString()); }

TenantUserPermission TenantUserPermission::fromTeskalCore(const api::TenantUserPermissionResponseSchema &s) {
    return {s.tenant, fromTeskalCoreList<StorePermission>(s.stores),
            fromTeskalCoreList<OrganizationPermission>(s.organizations)};
}

bool TenantUserPermission::hasAnyPermissions() const {
    const auto nonEmpty = [](const auto &entry) { return !entry.permissions.isEmpty(); };
    return !tenant.isEmpty() || std::any_of(stores.begin(), stores.end(), nonEmpty) ||
           std::any_of(organizations.begin(), organizations.end(), nonEmpty);
}

bool TenantUserPermission::hasPermission(const QString &code, const std::optional<QString> &storeUid,
                                         const std::optional<QString> &storeOrganizationUid) const {
    if (tenant.contains(code) || tenant.contains(tenantAdmin)) return true;

    const DeviceContext *device = storeUid && storeOrganizationUid ? nullptr : &requireDeviceContext();
    const QString store = storeUid ? *storeUid : device->storeUid();
    std::optional<QString> organization = storeOrganizationUid;
    if (!organization && store == device->storeUid()) organization = device->organizationUid();
    if (!organization) {
        const auto entry = std::find_if(stores.begin(), stores.end(), [&store](const StorePermission &p) {
            return p.store.storeUid == store && !p.store.organizationUid.isEmpty();
        });
        if (entry != stores.end()) organization = entry->store.organizationUid;
    }

    if (organization &&
        std::any_of(organizations.begin(), organizations.end(), [&](const OrganizationPermission &p) {
            return p.organization.organizationUid == *organization && p.permissions.contains(code);
        }))
        return true;
    return std::any_of(stores.begin(), stores.end(), [&](const StorePermission &p) {
        return p.store.storeUid == store && p.permissions.contains(code);
    });
}

bool TenantUserPermission::hasPermissionAnywhere(const QString &code) const {
    return tenant.contains(code) || tenant.contains(tenantAdmin) || anyHolds(organizations, code) ||
           anyHolds(stores, code);
}

TenantUserStoreAccess TenantUserStoreAccess::fromTeskalCore(const api::UserStoreAccessResponseSchema &s) {
    return {s.createdAt, s.lastModifiedAt, s.storeAccessUid, s.storeUid, fromApi(s.storeRole)};
}

TenantUser TenantUser::fromTeskalCore(const api::TenantUserResponseSchema &s) {
    TenantUser u;
    u.createdAt = s.createdAt;
    u.defaultStoreUid = s.defaultStoreUid;
    u.displayName = s.displayName;
    u.email = s.email;
    u.externalId = s.externalId;
    u.firstname = s.firstname;
    u.lastAccessed = s.lastAccessed;
    u.lastModifiedAt = s.lastModifiedAt;
    u.lastname = s.lastname;
    u.mobile = s.mobile;
    u.tenantUid = s.tenantUid;
    u.tenantUserUid = s.tenantUserUid;
    u.userCode = s.userCode;
    u.languageCode = s.languageCode;
    u.role = fromApi(s.tenantRole);
    u.status = fromApi(s.status);
    u.accountType = fromApi(s.accountType);
    u.storeAccess = fromTeskalCoreList<TenantUserStoreAccess>(s.storeAccess);
    u.permissions = TenantUserPermission::fromTeskalCore(s.permissions);
    return u;
}

TenantUserPinLock tenantUserPinLockFromTeskalCore(const api::TenantUserResponseSchema &s) {
    return {s.pinLocked, s.pinLockedUntil};
}

TenantUserListResponse TenantUserListResponse::fromTeskalCore(const api::TenantUserListResponse &s) {
    return {{fromTeskalCoreList<TenantUser>(s.items), appPagingFromTeskalCore(s.paging)}};
}

} // namespace palvik
