// AppBarWidget: the strip at the top of the signed-in shell: the store (a click opens the
// device-link chooser), the device (a click copies its name), the till number and the user (a
// click opens the PIN change), the menu button, the environment, the connection and the clock.
// Every authenticated state refreshes what it shows.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace palvik {

class AppBarClockWidget;
class AppScope;
class AppMainMenuDropdownOverlayWidget;

class AppBarWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 50;
    static constexpr int sidePadding = 20;
    static constexpr qint64 longPressMs = 500;

    explicit AppBarWidget(AppScope &scope, QWidget *parent = nullptr);

    // The store's name without the tenant's, and the store's external id in parentheses.
    static QString storeText(const QString &storeName, const QString &externalId);
    // " (3) " for a till number of 1 or more, else "".
    static QString tillText(qint64 tillNumber);

    QLabel *storeLabel() const { return store_; }
    QLabel *deviceLabel() const { return device_; }
    QLabel *tillLabel() const { return till_; }
    // The anchor of the PIN popover.
    QLabel *userLabel() const { return user_; }
    QWidget *environmentLabel() const { return environment_; }
    // Made at the first show.
    QWidget *connectionIcon() const { return connection_; }
    AppMainMenuDropdownOverlayWidget *menuButton() const { return menu_; }
    AppBarClockWidget *clock() const { return clock_; }

    // What the texts show now, from the device information and the signed-in user.
    void refresh();

    // What the clicks and the long press do.
    void onStorePressed();
    void onDevicePressed();
    void onUserPressed();
    void onUserLongPressed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void replaceEnvironmentLabel();

    QPointer<AppScope> scope_;
    QLabel *store_ = nullptr;
    QLabel *device_ = nullptr;
    QLabel *till_ = nullptr;
    QLabel *user_ = nullptr;
    QWidget *environmentSlot_ = nullptr;
    QWidget *environment_ = nullptr;
    QWidget *connectionSlot_ = nullptr;
    QWidget *connection_ = nullptr;
    AppMainMenuDropdownOverlayWidget *menu_ = nullptr;
    AppBarClockWidget *clock_ = nullptr;
};

} // namespace palvik
