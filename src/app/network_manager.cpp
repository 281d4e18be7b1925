// The network monitor: bounded checks, the confirmation of a loss, the commit with the latest
// change winning, and the machine's own checker and connectivity query.
#include "app/network_manager.h"

#include "http/developer_log.h"
#include "http/platform_http_client.h"

#include <QNetworkInterface>
#include <QPointer>
#include <coroutine>
#include <utility>

namespace palvik {

namespace {

const QString logName = QStringLiteral("NetworkManager");

// The task's answer, or fallback when it fails or has not answered within ms on the time source.
// The task may run on after that; its late answer is dropped.
QCoro::Task<bool> within(QCoro::Task<bool> task, qint64 ms, bool fallback) {
    struct State {
        bool done = false;
        bool value = false;
        std::coroutine_handle<> waiter;
        Timer timer;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
        void await_resume() const noexcept {}
    };
    auto state = std::make_shared<State>();
    auto finish = [](const std::shared_ptr<State> &s, bool value) {
        if (s->done) return;
        s->done = true;
        s->value = value;
        s->timer.stop();
        if (auto h = std::exchange(s->waiter, {})) h.resume();
    };
    std::weak_ptr<State> weak = state;
    state->timer.start(ms, [weak, fallback, finish] {
        if (auto s = weak.lock()) finish(s, fallback);
    });
    [](QCoro::Task<bool> running, std::shared_ptr<State> s, bool fallback, auto finish) -> QCoro::Task<> {
        bool value = fallback;
        try {
            value = co_await std::move(running);
        } catch (...) {
        }
        finish(s, value);
    }(std::move(task), state, fallback, finish);
    Awaiter awaiter{state};
    co_await awaiter;
    co_return state->value;
}

} // namespace

QString connectivityResultName(ConnectivityResult kind) {
    switch (kind) {
    case ConnectivityResult::bluetooth:
        return QStringLiteral("bluetooth");
    case ConnectivityResult::wifi:
        return QStringLiteral("wifi");
    case ConnectivityResult::ethernet:
        return QStringLiteral("ethernet");
    case ConnectivityResult::mobile:
        return QStringLiteral("mobile");
    case ConnectivityResult::none:
        return QStringLiteral("none");
    case ConnectivityResult::vpn:
        return QStringLiteral("vpn");
    case ConnectivityResult::other:
        return QStringLiteral("other");
    }
    return QStringLiteral("other");
}

QString NetworkState::toString() const {
    return QStringLiteral("NetworkState(hasInternetConnection: ") +
           (hasInternetConnection ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(", connectivityResult: ") + connectivityResultName(connectivityResult) +
           QLatin1Char(')');
}

NetworkManager &NetworkManager::instance() {
    static NetworkManager *manager = new NetworkManager();
    return *manager;
}

NetworkManager::~NetworkManager() {
    if (NetworkStatus::current() == this) NetworkStatus::install(nullptr);
}

QCoro::Task<> NetworkManager::init(std::shared_ptr<ReachabilityChecker> checker,
                                   std::shared_ptr<ConnectivityQuery> connectivity) {
    QPointer self(this);
    QObject::disconnect(subscription_);
    if (checker_) checker_->setActive(false);
    checker_ = checker ? std::move(checker) : std::make_shared<HttpReachabilityChecker>();
    connectivity_ = connectivity ? std::move(connectivity) : std::make_shared<InterfaceConnectivityQuery>();
    paused_ = false;
    NetworkStatus::install(this);

    const bool connected = co_await boundedCheck();
    if (!self) co_return;
    // The first answer is believed as it is: a start without internet starts offline at once.
    const int generation = ++changeCounter_;
    co_await commit(connected, generation);
    if (!self) co_return;
    subscription_ = connect(checker_.get(), &ReachabilityChecker::statusChanged, this, [this](bool online) {
        if (!paused_) onStatusChange(online);
    });
    checker_->setActive(true);
}

QCoro::Task<bool> NetworkManager::boundedCheck() {
    std::shared_ptr<ReachabilityChecker> checker = checker_;
    QCoro::Task<bool> check = [](std::shared_ptr<ReachabilityChecker> c) -> QCoro::Task<bool> {
        co_return co_await c->hasInternetAccess();
    }(checker);
    co_return co_await within(std::move(check), checkTimeoutMs, false);
}

QCoro::Task<> NetworkManager::onStatusChange(bool connected) {
    QPointer self(this);
    const int generation = ++changeCounter_;
    if (connected) {
        co_await commit(true, generation);
        co_return;
    }
    for (int attempt = 0; attempt < confirmationAttempts; ++attempt) {
        if (changeCounter_ != generation) co_return;
        co_await delay(confirmationDelayMs);
        if (!self || changeCounter_ != generation) co_return;
        const bool reachable = co_await boundedCheck();
        if (!self || changeCounter_ != generation) co_return;
        if (reachable) {
            co_await commit(true, generation);
            co_return;
        }
    }
    co_await commit(false, generation);
}

QCoro::Task<> NetworkManager::commit(bool connected, int generation) {
    QPointer self(this);
    if (changeCounter_ != generation) co_return;
    ConnectivityResult kind = ConnectivityResult::none;
    QList<ConnectivityResult> kinds;
    try {
        std::shared_ptr<ConnectivityQuery> query = connectivity_;
        kinds = co_await query->checkConnectivity();
        if (!kinds.isEmpty()) kind = kinds.last();
    } catch (...) {
        kind = ConnectivityResult::none;
    }
    if (!self || changeCounter_ != generation) co_return;
    state_ = NetworkState{connected, kind};
    developerLog(QStringLiteral("Network state changed: ") + state_.toString(), logName);
    Q_EMIT networkStateChanged(state_);
}

void NetworkManager::notifyFailedHttpRequest() { Q_EMIT failedHttpRequest(); }

void NetworkManager::pauseNetworkListener() {
    developerLog(QStringLiteral("Pausing network listener"), logName);
    paused_ = true;
    if (checker_) checker_->setActive(false);
}

void NetworkManager::resumeNetworkListener() {
    developerLog(QStringLiteral("Resuming network listener"), logName);
    paused_ = false;
    if (checker_) checker_->setActive(true);
}

QCoro::Task<> NetworkManager::refreshNetworkState() {
    QPointer self(this);
    if (!checker_) co_return;
    const bool connected = co_await boundedCheck();
    if (!self) co_return;
    co_await onStatusChange(connected);
}

QList<QString> HttpReachabilityChecker::defaultEndpoints() {
    return {QStringLiteral("https://one.one.one.one/"), QStringLiteral("https://dns.google/")};
}

HttpReachabilityChecker::HttpReachabilityChecker(QList<QString> endpoints, qint64 intervalMs)
    : endpoints_(std::move(endpoints)), intervalMs_(intervalMs) {}

HttpReachabilityChecker::~HttpReachabilityChecker() = default;

QCoro::Task<bool> HttpReachabilityChecker::hasInternetAccess() {
    QPointer self(this);
    const QList<QString> endpoints = endpoints_;
    bool reachable = false;
    for (const QString &endpoint : endpoints) {
        QCoro::Task<bool> probe = [](QString address) -> QCoro::Task<bool> {
            OutgoingRequest request;
            request.methodText = QStringLiteral("HEAD");
            request.url = QUrl(address);
            std::unique_ptr<PlatformReply> reply = PlatformHttpClient::shared()->start(request);
            co_await reply->waitForHead();
            co_return reply->statusCode() > 0;
        }(endpoint);
        // Any answer at all means the internet is there; a probe may not hang the check.
        if (co_await within(std::move(probe), 5000, false)) {
            reachable = true;
            break;
        }
    }
    if (self) last_ = reachable;
    co_return reachable;
}

void HttpReachabilityChecker::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) {
        timer_.stop();
        return;
    }
    timer_.startRepeating(intervalMs_, [this] { poll(); });
}

QCoro::Task<> HttpReachabilityChecker::poll() {
    QPointer self(this);
    const std::optional<bool> before = last_;
    const bool now = co_await hasInternetAccess();
    if (!self || !active_) co_return;
    if (before != now) Q_EMIT statusChanged(now);
}

QCoro::Task<QList<ConnectivityResult>> InterfaceConnectivityQuery::checkConnectivity() {
    QList<ConnectivityResult> kinds;
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        switch (nic.type()) {
        case QNetworkInterface::Ethernet:
            kinds << ConnectivityResult::ethernet;
            break;
        case QNetworkInterface::Wifi:
            kinds << ConnectivityResult::wifi;
            break;
        case QNetworkInterface::Ieee80216:
        case QNetworkInterface::Phonet:
            kinds << ConnectivityResult::mobile;
            break;
        case QNetworkInterface::Virtual:
            kinds << ConnectivityResult::vpn;
            break;
        default:
            kinds << ConnectivityResult::other;
            break;
        }
    }
    if (kinds.isEmpty()) kinds << ConnectivityResult::none;
    co_return kinds;
}

} // namespace palvik
