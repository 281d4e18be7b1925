// AppNetworkConnectionCubit: what the screens show of the network monitor: the published state,
// whether the monitor is paused while the application is in the background, and whether a call
// was just refused for being offline.
#pragma once

#include "app/network_manager.h"
#include "core/cubit.h"

#include <QMetaObject>

namespace palvik {

struct AppNetworkConnectionState {
    NetworkState networkState;
    bool isPaused = false;
    bool httpRequestFailed = false;

    bool operator==(const AppNetworkConnectionState &) const = default;
};

class AppNetworkConnectionCubit : public Cubit<AppNetworkConnectionState> {
    Q_OBJECT
public:
    // Subscribes to both of the manager's streams at once.
    explicit AppNetworkConnectionCubit(NetworkManager &manager = NetworkManager::instance(),
                                       QObject *parent = nullptr);
    ~AppNetworkConnectionCubit() override;

    // The holder provided above object (by a NetworkConnectionListener), or nullptr.
    static AppNetworkConnectionCubit *of(const QObject *object);

    void onPauseSubscription();
    void onResumeSubscription();
    // Cancels both subscriptions, then closes the holder.
    void closeSubscriptions();

private:
    void subscribeToStates();

    NetworkManager &manager_;
    QMetaObject::Connection states_;
    QMetaObject::Connection failures_;
};

} // namespace palvik
