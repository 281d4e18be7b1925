// LoginDeviceUsersWidget: the users who may sign in on this device as tiles, those seen today
// first, with a tile for another user. DeviceUserButtonWidget: one user's tile, which opens
// LoginDeviceUserDialog, where that user signs in with the PIN alone on a keypad or the keys.
#pragma once

#include "core/async_data.h"
#include "core/pin_hold.h"
#include "core/ui/global_pressable.h"
#include "data/models/auth/device_user.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QGridLayout;
class QLabel;
class QKeyEvent;

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonText;
class GlobalPinHoldBuilder;
class GlobalPinLockNoticeWidget;
class GlobalTouchNumpadWidget;
class LoginCubit;
struct LoginState;
enum class KeyResult;

class DeviceUserButtonWidget : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr int tileWidth = 300;
    static constexpr int tileHeight = 72;
    static constexpr qint64 closedReportDelayMs = 500;

    DeviceUserButtonWidget(DeviceUser user, std::function<void(bool open)> onDialogOpenChanged,
                           QWidget *parent = nullptr);

    const DeviceUser &user() const { return user_; }
    // Opens the dialog and waits for it; the closing is reported a little later.
    QCoro::Task<> press();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DeviceUser user_;
    std::function<void(bool)> onDialogOpenChanged_;
};

class LoginDeviceUsersWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int tileGap = 14;
    static constexpr int maxColumns = 3;

    LoginDeviceUsersWidget(LoginCubit &cubit, std::function<void(bool open)> onDialogOpenChanged,
                           QWidget *parent = nullptr);

    // Columns for the users (the other-user tile makes one more) in the width available.
    static int columnsFor(int userCount, int availableWidth);

    int columns() const { return columns_; }
    bool isLoaded() const { return loaded_; }
    // The tiles in the order shown, the other-user tile excluded.
    QList<DeviceUserButtonWidget *> tiles() const;
    GlobalButtonText *otherUserButton() const { return otherUser_; }
    QWidget *tileArea() const { return tileArea_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild(const AsyncData<QList<DeviceUser>> &users);
    void layoutTiles();
    int availableWidth() const;

    QPointer<LoginCubit> cubit_;
    std::function<void(bool)> onDialogOpenChanged_;
    QWidget *body_ = nullptr;
    QWidget *tileArea_ = nullptr;
    QGridLayout *grid_ = nullptr;
    GlobalButtonText *otherUser_ = nullptr;
    QList<QWidget *> todayRows_;
    QList<QWidget *> allRows_;
    QList<DeviceUserButtonWidget *> tiles_;
    QWidget *todayTitle_ = nullptr;
    QWidget *allTitle_ = nullptr;
    int columns_ = 1;
    int userCount_ = 0;
    bool loaded_ = false;
    QPointer<QWidget> watchedWindow_;
    std::optional<AsyncData<QList<DeviceUser>>> shown_;
};

class LoginDeviceUserDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 700;
    static constexpr int dialogHeight = 600;

    LoginDeviceUserDialog(DeviceUser user, QWidget *parent = nullptr);
    ~LoginDeviceUserDialog() override;

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, DeviceUser user);

    LoginCubit *cubit() const { return cubit_; }
    QString pin() const { return pin_; }
    QLabel *pinText() const { return pinText_; }
    GlobalTouchNumpadWidget *numpad() const { return numpad_; }
    GlobalButtonPrimary *signInButton() const { return signIn_; }
    const PinHold &pinHold() const;
    bool canSignIn() const;

    void signIn();

private:
    void appendDigit(int digit);
    void removeLast();
    void refresh();
    void onState(const LoginState &previous, const LoginState &current);
    KeyResult onKey(QKeyEvent *event);
    std::optional<TenantUserPinLock> lockNow() const;

    DeviceUser user_;
    LoginCubit *cubit_ = nullptr;
    QString pin_;
    QLabel *pinText_ = nullptr;
    GlobalTouchNumpadWidget *numpad_ = nullptr;
    GlobalButtonPrimary *signIn_ = nullptr;
    GlobalPinLockNoticeWidget *notice_ = nullptr;
    GlobalPinHoldBuilder *hold_ = nullptr;
};

} // namespace palvik
