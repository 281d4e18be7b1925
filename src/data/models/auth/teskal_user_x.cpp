// The signed-in user's name and rights.
#include "data/models/auth/teskal_user_x.h"

#include "data/models/auth/tenant_user.h"

#include <algorithm>

namespace palvik {

QString displayName(const TeskalUser &user) {
    return user.tenantUser ? user.tenantUser->displayName : QString();
}

bool hasPermissionAny(const TeskalUser &user) {
    return user.tenantUser && user.tenantUser->permissions.hasAnyPermissions();
}

bool hasPermission(const TeskalUser &user, const QString &code, const std::optional<QString> &storeUid,
                   const std::optional<QString> &storeOrganizationUid) {
    return user.tenantUser &&
           user.tenantUser->permissions.hasPermission(code, storeUid, storeOrganizationUid);
}

bool hasPermission(const TeskalUser &user, PermissionENUM permission, const std::optional<QString> &storeUid,
                   const std::optional<QString> &storeOrganizationUid) {
    return hasPermission(user, permissionCode(permission), storeUid, storeOrganizationUid);
}

bool hasPermissionAnywhere(const TeskalUser &user, const QString &code) {
    return user.tenantUser && user.tenantUser->permissions.hasPermissionAnywhere(code);
}

bool hasPermissionAnywhere(const TeskalUser &user, PermissionENUM permission) {
    return hasPermissionAnywhere(user, permissionCode(permission));
}

bool canAccess(const TeskalUser &user, PermissionENUM permission) {
    if (user.tenantUser && user.tenantUser->role == TenantRoleENUM::admin) return true;
    if (hasPermissionAny(user)) return hasPermission(user, permission);
    return true;
}

bool isStoreManager(const TeskalUser &user) {
    if (!user.tenantUser) return false;
    const QList<TenantUserStoreAccess> &access = user.tenantUser->storeAccess;
    return std::any_of(access.begin(), access.end(), [&user](const TenantUserStoreAccess &a) {
        return a.storeUid == user.storeUid && a.role == StoreRoleENUM::admin;
    });
}

} // namespace palvik
