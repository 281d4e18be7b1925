// The auto-logout countdown on the time source.
#include "auto_logout/auto_logout_cubit.h"

#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/user_manager.h"

namespace palvik {

namespace {
constexpr qint64 tickMs = 1000;
constexpr qint64 microsecondsPerSecond = 1000 * 1000;

qint64 nowUs() { return TimeSource::current().nowMicrosecondsSinceEpoch(); }
} // namespace

AutoLogoutCubit::AutoLogoutCubit(DeviceManager &device, AuthCubit &auth, QObject *parent)
    : Cubit(AutoLogoutTimerRunningState{}, parent), device_(device) {
    // Otherwise a countdown that outlives a sign-out warns and signs out on the login page.
    auth.listen(this, [this](const AuthState &previous, const AuthState &current) {
        if (previous.status == AuthStatus::authenticated && current.status != AuthStatus::authenticated) stop();
    });
}

qint64 AutoLogoutCubit::durationSeconds() const {
    try {
        return device_.deviceInfo().autoLogoutDurationInSeconds();
    } catch (...) {
        return 0; // no device information yet: nothing to count down
    }
}

bool AutoLogoutCubit::isOff() const {
    // Any value below 1 is off: a countdown of -5 seconds would sign out at the first tick.
    return !UserManager::instance().hasUser() || durationSeconds() <= 0;
}

qint64 AutoLogoutCubit::elapsedSeconds() const { return (lastTickUs_ - startUs_) / microsecondsPerSecond; }

void AutoLogoutCubit::onResetTimer() {
    if (isOff()) return;
    startUs_ = lastTickUs_ = nowUs();
    timer_.startRepeating(tickMs, [this] { onTick(); });
    emit(AutoLogoutTimerRunningState{});
}

void AutoLogoutCubit::onTick() {
    lastTickUs_ = nowUs();
    const qint64 duration = durationSeconds();
    if (duration <= 0) {
        // Switched off meanwhile: stop rather than count a zero duration as run out.
        timer_.stop();
        return;
    }
    const qint64 elapsed = elapsedSeconds();
    if (elapsed == duration - warningPeriodSeconds) {
        emit(AutoLogoutWarningState{warningPeriodSeconds});
    } else if (elapsed >= duration) {
        timer_.stop();
        emit(AutoLogoutTimerFinishedState{});
    }
}

void AutoLogoutCubit::onAppHidden() {
    if (isOff()) return;
    lastTickUs_ = nowUs();
    timer_.stop();
}

void AutoLogoutCubit::onAppResumed() {
    if (isOff()) return;
    if (elapsedSeconds() < durationSeconds()) {
        onResetTimer();
        return;
    }
    timer_.stop();
    emit(AutoLogoutTimerFinishedState{});
}

void AutoLogoutCubit::stop() {
    timer_.stop();
    emit(AutoLogoutTimerRunningState{});
}

void AutoLogoutCubit::close() {
    timer_.stop();
    CubitBase::close();
}

} // namespace palvik
