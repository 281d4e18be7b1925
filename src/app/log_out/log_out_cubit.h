// LogOutCubit: the order work before a sign-out (park, confirm or delete the open order); its
// result is the device link to sign in to afterwards, if any. LogOutListener finishes the
// sign-out once that work is done. onLogoutUser: the log-out of the signed-in user.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class DeviceManager;
class OrderRepository;

using LogOutState = AsyncState<QString>;

class LogOutCubit : public Cubit<LogOutState> {
    Q_OBJECT
public:
    LogOutCubit(OrderRepository &orderRepository, DeviceManager &device, QObject *parent = nullptr);

    QCoro::Task<> onParkOrConfirmOrder(std::optional<QString> loginToOnboardingUid, QString orderUid,
                                       bool shouldBeConfirmed);
    QCoro::Task<> onDeleteOrder(QString orderUid, std::optional<QString> loginToOnboardingUid);

private:
    template <typename Work> QCoro::Task<> run(std::optional<QString> loginToOnboardingUid, Work work);

    OrderRepository &orderRepository_;
    DeviceManager &device_;
};

// Around the application: the loading overlay while the order work runs, the sign-out when it
// is done, the error banner when it failed (nobody is signed out then).
class LogOutListener : public QWidget {
    Q_OBJECT
public:
    LogOutListener(AppScope &scope, QWidget *child, QWidget *parent = nullptr);

private:
    void onState(const LogOutState &state);

    AppScope &scope_;
};

// Does nothing unless a user is signed in or a device link to switch to is given. An open,
// unsettled order is parked, confirmed or deleted first, as the user answers.
QCoro::Task<> onLogoutUser(QWidget *from, std::optional<QString> loginToOnboardingUid = std::nullopt);

} // namespace palvik
