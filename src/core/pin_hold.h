// PinHold: what a user's PIN lock means at a given moment: no hold, locked, or a wait.
#pragma once

#include "core/teskal_user.h"

#include <QString>
#include <optional>

namespace palvik {

enum class PinHoldENUM { none, wait, locked };

struct PinHold {
    PinHoldENUM kind = PinHoldENUM::none;
    qint64 secondsLeft = 0;

    static PinHold of(const std::optional<TenantUserPinLock> &lock, const DateTime &now);

    bool isHeld() const { return kind != PinHoldENUM::none; }
    // Minutes, ":" and two-digit seconds: 75 seconds give "1:15".
    QString waitLabel() const;

    bool operator==(const PinHold &) const = default;
};

} // namespace palvik
