// NetworkConnectionListener: provides the network state holder to everything below it, pauses it
// while the application is in the background and opens the blocking no-internet dialog on the
// root navigator. NoInternetConnectionDialog: that dialog, closing itself once online again.
// NetworkConnectionBuilder: one of two views by the state.
#pragma once

#include "app/app_network_connection_cubit.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QStackedLayout;

namespace palvik {

class NetworkConnectionListener : public QWidget {
    Q_OBJECT
public:
    explicit NetworkConnectionListener(QWidget *child, NetworkManager &manager = NetworkManager::instance(),
                                       QWidget *parent = nullptr);

    AppNetworkConnectionCubit *cubit() const { return cubit_; }
    QWidget *child() const { return child_; }
    bool isDialogOpen() const { return dialogOpen_; }

    // The application's state as the window lifecycle reports it.
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    QCoro::Task<> openDialog();

    AppNetworkConnectionCubit *cubit_;
    QWidget *child_;
    bool dialogOpen_ = false;
};

class NoInternetConnectionDialog {
public:
    // Shows the dialog on the nearest route host above from; completes when it has closed.
    static QCoro::Task<> open(QWidget *from, AppNetworkConnectionCubit *cubit);
};

class NetworkConnectionBuilder : public QWidget {
    Q_OBJECT
public:
    // Both views become children of this; the holder is the one provided above parent when none.
    NetworkConnectionBuilder(QWidget *connected, QWidget *disconnected, AppNetworkConnectionCubit *cubit,
                             QWidget *parent = nullptr);

    QWidget *currentView() const;

    // The app bar's connection icon: a cloud with a tick while online, a red crossed-out cloud
    // otherwise, each with its tooltip.
    static NetworkConnectionBuilder *connectionIcon(AppNetworkConnectionCubit *cubit,
                                                    QWidget *parent = nullptr);

private:
    void update();

    QPointer<AppNetworkConnectionCubit> cubit_;
    QStackedLayout *stack_;
    QWidget *connected_;
    QWidget *disconnected_;
};

} // namespace palvik
