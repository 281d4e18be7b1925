// What the screens ask of the signed-in user: its name and its rights. Free functions, as the
// user record lives below the models that own TenantUser.
#pragma once

#include "core/teskal_user.h"
#include "data/models/enums/tenant_enums.h"

#include <QString>
#include <optional>

namespace palvik {

// The tenant user's display name; empty without one.
QString displayName(const TeskalUser &user);
bool hasPermissionAny(const TeskalUser &user);
// False without a tenant user; otherwise TenantUserPermission::hasPermission.
bool hasPermission(const TeskalUser &user, const QString &code,
                   const std::optional<QString> &storeUid = std::nullopt,
                   const std::optional<QString> &storeOrganizationUid = std::nullopt);
bool hasPermission(const TeskalUser &user, PermissionENUM permission,
                   const std::optional<QString> &storeUid = std::nullopt,
                   const std::optional<QString> &storeOrganizationUid = std::nullopt);
bool hasPermissionAnywhere(const TeskalUser &user, const QString &code);
bool hasPermissionAnywhere(const TeskalUser &user, PermissionENUM permission);
// Tenant admins may; a user without any permission entries is not restricted; otherwise the
// right in the device's store decides.
bool canAccess(const TeskalUser &user, PermissionENUM permission);
// Admin of the store the user signed in at.
bool isStoreManager(const TeskalUser &user);

} // namespace palvik
