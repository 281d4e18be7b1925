// DeviceUser: a user offered on a device's login screen, and the page of them; TenantUserUpdate:
// the signed-in user's change of their own PIN or language.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "core/teskal_user.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct DeviceUserResponseSchema;
struct DeviceUserListResponse;
struct TenantUserUpdateRequestSchema;
} // namespace api

struct DeviceUser {
    TenantAccountTypeENUM accountType = TenantAccountTypeENUM::unknown;
    QString displayName;
    QString firstname;
    DateTime lastAccessed;
    QString lastname;
    QString tenantUserUid;
    QString userCode;
    QString languageCode;
    bool pinLocked = false;
    std::optional<DateTime> pinLockedUntil;

    static DeviceUser fromTeskalCore(const api::DeviceUserResponseSchema &schema);

    // The display name, else first and last name without stray blanks.
    QString name() const;
    TenantUserPinLock pinLock() const { return {pinLocked, pinLockedUntil}; }

    template <int = 0> auto fields() const {
        return std::tie(accountType, displayName, firstname, lastAccessed, lastname, tenantUserUid, userCode,
                        languageCode, pinLocked, pinLockedUntil);
    }
    bool operator==(const DeviceUser &) const = default;
    template <std::same_as<DeviceUser> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct DeviceUserListResponse : BaseListResponse<DeviceUser> {
    static DeviceUserListResponse fromTeskalCore(const api::DeviceUserListResponse &schema);
};

// Exactly one of the two is set per request; no text form, as the PIN may be in it.
struct TenantUserUpdate {
    std::optional<QString> password; // the new PIN
    std::optional<QString> languageCode;

    api::TenantUserUpdateRequestSchema toTeskalCore() const;

    bool operator==(const TenantUserUpdate &) const = default;
};

} // namespace palvik
