// TeskalUser: the signed-in user as the whole process sees it; TenantUserPinLock: the state of
// a user's PIN lock. The tenant user record itself belongs to the client models.
#pragma once

#include "core/date_time.h"

#include <QString>
#include <memory>
#include <optional>

namespace palvik {

class TenantUser;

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

    bool operator==(const TeskalUser &) const = default;
};

struct TenantUserPinLock {
    bool locked = false;
    std::optional<DateTime> lockedUntil;

    bool operator==(const TenantUserPinLock &) const = default;
};

} // namespace palvik
