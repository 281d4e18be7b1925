// The network state holder of the screens.
#include "app/app_network_connection_cubit.h"

namespace palvik {

AppNetworkConnectionCubit::AppNetworkConnectionCubit(NetworkManager &manager, QObject *parent)
    : Cubit(AppNetworkConnectionState{manager.networkState(), false, false}, parent), manager_(manager) {
    subscribeToStates();
    failures_ = connect(&manager_, &NetworkManager::failedHttpRequest, this, [this] {
        // Through false, so that every refused call is a new state even while the flag is set.
        AppNetworkConnectionState next = state();
        next.httpRequestFailed = false;
        emit(next);
        next.httpRequestFailed = true;
        emit(next);
    });
}

AppNetworkConnectionCubit::~AppNetworkConnectionCubit() { closeSubscriptions(); }

AppNetworkConnectionCubit *AppNetworkConnectionCubit::of(const QObject *object) {
    return findAbove<AppNetworkConnectionCubit>(object);
}

void AppNetworkConnectionCubit::subscribeToStates() {
    states_ =
        connect(&manager_, &NetworkManager::networkStateChanged, this, [this](const NetworkState &network) {
            AppNetworkConnectionState next = state();
            next.networkState = network;
            next.httpRequestFailed = false;
            emit(next);
        });
}

void AppNetworkConnectionCubit::onPauseSubscription() {
    if (state().isPaused) return;
    manager_.pauseNetworkListener();
    QObject::disconnect(states_);
    AppNetworkConnectionState next = state();
    next.isPaused = true;
    emit(next);
}

void AppNetworkConnectionCubit::onResumeSubscription() {
    if (!state().isPaused) return;
    manager_.resumeNetworkListener();
    subscribeToStates();
    AppNetworkConnectionState next = state();
    next.isPaused = false;
    next.httpRequestFailed = false;
    emit(next);
    manager_.refreshNetworkState();
}

void AppNetworkConnectionCubit::closeSubscriptions() {
    QObject::disconnect(states_);
    QObject::disconnect(failures_);
    close();
}

} // namespace palvik
