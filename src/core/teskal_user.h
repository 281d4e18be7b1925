// TeskalUser: the signed-in user as the whole process sees it; TenantUserPinLock: the state of
// a user's PIN lock. The tenant user record itself belongs to the client models.
#pragma once

#include "core/date_time.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace palvik {

struct TenantUser;

struct TeskalUser {
    std::shared_ptr<const TenantUser> tenantUser;
    QString tenantUid;
    QString storeUid;
    QString userName;
    QString password; // the PIN; held in memory only, never written or shown
    QString languageCode = QStringLiteral("nb");

    static TeskalUser empty() { return {}; }

    TeskalUser withLanguageCode(QString code) const {
        TeskalUser copy = *this;
        copy.languageCode = std::move(code);
        return copy;
    }
    TeskalUser withTenantUser(std::shared_ptr<const TenantUser> user) const {
        TeskalUser copy = *this;
        copy.tenantUser = std::move(user);
        return copy;
    }
    TeskalUser withPassword(QString pin) const {
        TeskalUser copy = *this;
        copy.password = std::move(pin);
        return copy;
    }

    // The tenant users compare by value, through the comparison the client models install
    // (they own the record); until then only the same record counts as equal.
    bool operator==(const TeskalUser &other) const;

    using TenantUserEquality = std::function<bool(const TenantUser &, const TenantUser &)>;
    static void setTenantUserEquality(TenantUserEquality equality);
};

struct TenantUserPinLock {
    bool locked = false;
    std::optional<DateTime> lockedUntil;

    bool operator==(const TenantUserPinLock &) const = default;
};

} // namespace palvik
