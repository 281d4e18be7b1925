// The PIN hold at a moment, and its wait text.
#include "core/pin_hold.h"

namespace palvik {

PinHold PinHold::of(const std::optional<TenantUserPinLock> &lock, const DateTime &now) {
    if (!lock) return {};
    if (lock->locked) return {PinHoldENUM::locked, 0};
    if (!lock->lockedUntil) return {};
    const qint64 remainingMs = lock->lockedUntil->differenceMicroseconds(now) / 1000; // cut toward zero
    if (remainingMs <= 0) return {};
    return {PinHoldENUM::wait, (remainingMs + 999) / 1000};
}

QString PinHold::waitLabel() const {
    return QStringLiteral("%1:%2").arg(secondsLeft / 60).arg(secondsLeft % 60, 2, 10, QLatin1Char('0'));
}

} // namespace palvik
