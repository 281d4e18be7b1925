// AutoLogoutCubit: the countdown that signs an idle user out. Activity restarts it; ten seconds
// before its end it warns once; a hidden window freezes it. The elapsed time is read from the
// clock at every tick, never counted from ticks.
#pragma once

#include "core/cubit.h"
#include "core/time_source.h"

#include <variant>

namespace palvik {

class AuthCubit;
class DeviceManager;

struct AutoLogoutTimerRunningState {
    bool operator==(const AutoLogoutTimerRunningState &) const = default;
};
struct AutoLogoutWarningState {
    int secondsLeft = 0;
    bool operator==(const AutoLogoutWarningState &) const = default;
};
struct AutoLogoutTimerFinishedState {
    bool operator==(const AutoLogoutTimerFinishedState &) const = default;
};

using AutoLogoutState =
    std::variant<AutoLogoutTimerRunningState, AutoLogoutWarningState, AutoLogoutTimerFinishedState>;

class AutoLogoutCubit : public Cubit<AutoLogoutState> {
    Q_OBJECT
public:
    static constexpr int warningPeriodSeconds = 10;

    // Every sign-out that auth reports stops the countdown, whoever asked for it.
    AutoLogoutCubit(DeviceManager &device, AuthCubit &auth, QObject *parent = nullptr);

    // (Re)starts the countdown; nothing while off (a running countdown is then left alone).
    void onResetTimer();
    // Freezes the countdown at this moment.
    void onAppHidden();
    // Restarts the countdown when time was left at the hiding, else finishes at once.
    void onAppResumed();
    void close();

    bool isTimerRunning() const { return timer_.isActive(); }

private:
    // No user signed in, or a duration of 0 or less (read anew at each call).
    bool isOff() const;
    qint64 durationSeconds() const;
    qint64 elapsedSeconds() const;
    void onTick();
    void stop();

    DeviceManager &device_;
    Timer timer_;
    qint64 startUs_ = 0;
    qint64 lastTickUs_ = 0;
};

} // namespace palvik
