// TenantUser: a staff account of the tenant with its store access and permissions; the
// permission records with the rules that decide what a user may do where; and the page of users.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct TenantUserResponseSchema;
struct TenantUserListResponse;
struct UserStoreAccessResponseSchema;
struct TenantUserPermissionResponseSchema;
struct StorePermissionResponseSchema;
struct OrganizationPermissionResponseSchema;
struct BasicStoreResponseSchema;
struct BasicOrganizationResponseSchema;
} // namespace api
struct TenantUserPinLock;

struct BasicStore {
    QString name;
    QString storeUid;
    QString organizationUid;
    QString organizationName;

    static BasicStore fromTeskalCore(const api::BasicStoreResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(name, storeUid, organizationUid, organizationName);
    }
    bool operator==(const BasicStore &) const = default;
    template <std::same_as<BasicStore> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct BasicOrganization {
    QString name;
    QString organizationUid;

    static BasicOrganization fromTeskalCore(const api::BasicOrganizationResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(name, organizationUid); }
    bool operator==(const BasicOrganization &) const = default;
    template <std::same_as<BasicOrganization> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StorePermission {
    BasicStore store;
    QList<QString> permissions; // codes such as "SERVICE_ORDER"

    static StorePermission fromTeskalCore(const api::StorePermissionResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(store, permissions); }
    bool operator==(const StorePermission &) const = default;
    template <std::same_as<StorePermission> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrganizationPermission {
    BasicOrganization organization;
    QList<QString> permissions;

    static OrganizationPermission fromTeskalCore(const api::OrganizationPermissionResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(organization, permissions); }
    bool operator==(const OrganizationPermission &) const = default;
    template <std::same_as<OrganizationPermission> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The code text a permission is asked for by; empty for unknown.
QString permissionCode(PermissionENUM permission);

struct TenantUserPermission {
    QList<QString> tenant; // codes held in the whole tenant
    QList<StorePermission> stores;
    QList<OrganizationPermission> organizations;

    static TenantUserPermission fromTeskalCore(const api::TenantUserPermissionResponseSchema &schema);

    bool hasAnyPermissions() const;
    // In one store: without storeUid the device's store. An organisation right counts only for
    // the asked store's own organisation: the one given by a caller that holds the store, else
    // the device's for the device's store, else the one the user's store entries name; a store
    // whose organisation is not known gets no organisation right. Codes compare exactly.
    bool hasPermission(const QString &code, const std::optional<QString> &storeUid = std::nullopt,
                       const std::optional<QString> &storeOrganizationUid = std::nullopt) const;
    bool hasPermission(PermissionENUM permission, const std::optional<QString> &storeUid = std::nullopt,
                       const std::optional<QString> &storeOrganizationUid = std::nullopt) const {
        return hasPermission(permissionCode(permission), storeUid, storeOrganizationUid);
    }
    // In the tenant, any organisation or any store.
    bool hasPermissionAnywhere(const QString &code) const;
    bool hasPermissionAnywhere(PermissionENUM permission) const {
        return hasPermissionAnywhere(permissionCode(permission));
    }

    template <int = 0> auto fields() const { return std::tie(tenant, stores, organizations); }
    bool operator==(const TenantUserPermission &) const = default;
    template <std::same_as<TenantUserPermission> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TenantUserStoreAccess {
    DateTime createdAt;
    DateTime lastModifiedAt;
    QString storeAccessUid;
    QString storeUid;
    StoreRoleENUM role = StoreRoleENUM::unknown;

    static TenantUserStoreAccess fromTeskalCore(const api::UserStoreAccessResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, lastModifiedAt, storeAccessUid, storeUid, role);
    }
    bool operator==(const TenantUserStoreAccess &) const = default;
    template <std::same_as<TenantUserStoreAccess> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TenantUser {
    DateTime createdAt;
    std::optional<QString> defaultStoreUid;
    QString displayName;
    QString email;
    QString externalId;
    QString firstname;
    DateTime lastAccessed;
    DateTime lastModifiedAt;
    QString lastname;
    QString mobile;
    QString tenantUid;
    QString tenantUserUid;
    QString userCode;
    QString languageCode;
    TenantRoleENUM role = TenantRoleENUM::unknown;
    TenantUserStatusENUM status = TenantUserStatusENUM::unknown;
    TenantAccountTypeENUM accountType = TenantAccountTypeENUM::unknown;
    QList<TenantUserStoreAccess> storeAccess;
    TenantUserPermission permissions;

    static TenantUser fromTeskalCore(const api::TenantUserResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, defaultStoreUid, displayName, email, externalId, firstname, lastAccessed,
                        lastModifiedAt, lastname, mobile, tenantUid, tenantUserUid, userCode, languageCode,
                        role, status, accountType, storeAccess, permissions);
    }
    bool operator==(const TenantUser &) const = default;
    template <std::same_as<TenantUser> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The PIN lock of a tenant user answer.
TenantUserPinLock tenantUserPinLockFromTeskalCore(const api::TenantUserResponseSchema &schema);

struct TenantUserListResponse : BaseListResponse<TenantUser> {
    static TenantUserListResponse fromTeskalCore(const api::TenantUserListResponse &schema);
};

} // namespace palvik
