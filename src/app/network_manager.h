// NetworkManager: the process-wide network monitor. It follows a reachability checker, confirms a
// reported loss with three probes before it believes it, and publishes the confirmed state; the
// HTTP pipeline reads it through NetworkStatus and reports refused calls back.
#pragma once

#include "core/time_source.h"
#include "http/network_status.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

// The platform's kind of network attachment; none means no network at all.
enum class ConnectivityResult { bluetooth, wifi, ethernet, mobile, none, vpn, other };

QString connectivityResultName(ConnectivityResult kind);

struct NetworkState {
    bool hasInternetConnection = false;
    ConnectivityResult connectivityResult = ConnectivityResult::none;

    bool operator==(const NetworkState &) const = default;

    // "NetworkState(hasInternetConnection: true, connectivityResult: ethernet)".
    QString toString() const;

    template <typename R>
    R map(const std::function<R(ConnectivityResult)> &connected,
          const std::function<R(ConnectivityResult)> &disconnected) const {
        return hasInternetConnection ? connected(connectivityResult) : disconnected(connectivityResult);
    }
    void when(const std::function<void(ConnectivityResult)> &connected) const {
        if (hasInternetConnection) connected(connectivityResult);
    }
};

// Tells whether the internet can be reached, and while active reports changes of that.
class ReachabilityChecker : public QObject {
    Q_OBJECT
public:
    // One check now. May fail or never finish; the manager bounds it.
    virtual QCoro::Task<bool> hasInternetAccess() = 0;
    // Starts (true) or stops (false) reporting changes on statusChanged.
    virtual void setActive(bool active) = 0;

Q_SIGNALS:
    void statusChanged(bool connected);
};

// The kinds of network the machine is attached to now.
class ConnectivityQuery {
public:
    virtual ~ConnectivityQuery() = default;
    virtual QCoro::Task<QList<ConnectivityResult>> checkConnectivity() = 0;
};

class NetworkManager : public QObject, public NetworkStatus {
    Q_OBJECT
public:
    // How long one check may take, and the wait before each confirming probe.
    static constexpr qint64 checkTimeoutMs = 2000;
    static constexpr qint64 confirmationDelayMs = 800;
    static constexpr int confirmationAttempts = 3;

    // The monitor of this process; created on first use, never freed.
    static NetworkManager &instance();

    NetworkManager() = default;
    ~NetworkManager() override;

    // First check and subscription; installs this monitor as the pipeline's NetworkStatus. Without
    // a checker or query the machine's own are used. A second call starts over with the new ones.
    QCoro::Task<> init(std::shared_ptr<ReachabilityChecker> checker = nullptr,
                       std::shared_ptr<ConnectivityQuery> connectivity = nullptr);

    // Offline with no network until init has published something.
    const NetworkState &networkState() const { return state_; }
    bool hasInternetConnection() const override { return state_.hasInternetConnection; }
    void notifyFailedHttpRequest() override;

    void pauseNetworkListener();
    void resumeNetworkListener();
    bool isListenerPaused() const { return paused_; }
    // One fresh check, handled as a status change.
    QCoro::Task<> refreshNetworkState();

Q_SIGNALS:
    // Every commit, also of a state equal to the previous one.
    void networkStateChanged(const palvik::NetworkState &state);
    void failedHttpRequest();

private:
    QCoro::Task<> onStatusChange(bool connected);
    QCoro::Task<> commit(bool connected, int generation);
    QCoro::Task<bool> boundedCheck();

    std::shared_ptr<ReachabilityChecker> checker_;
    std::shared_ptr<ConnectivityQuery> connectivity_;
    QMetaObject::Connection subscription_;
    NetworkState state_;
    int changeCounter_ = 0;
    bool paused_ = false;
};

// The machine's own checker: asks each endpoint (HEAD) and counts the internet as reachable when
// one answers at all; while active it checks every intervalMs on the time source.
class HttpReachabilityChecker final : public ReachabilityChecker {
    Q_OBJECT
public:
    static constexpr qint64 defaultIntervalMs = 10000;
    static QList<QString> defaultEndpoints();

    explicit HttpReachabilityChecker(QList<QString> endpoints = defaultEndpoints(),
                                     qint64 intervalMs = defaultIntervalMs);
    ~HttpReachabilityChecker() override;

    QCoro::Task<bool> hasInternetAccess() override;
    void setActive(bool active) override;

private:
    QCoro::Task<> poll();

    QList<QString> endpoints_;
    qint64 intervalMs_;
    bool active_ = false;
    std::optional<bool> last_;
    Timer timer_;
};

// The machine's network interfaces that are up and not loopback, by their type.
class InterfaceConnectivityQuery final : public ConnectivityQuery {
public:
    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override;
};

} // namespace palvik
