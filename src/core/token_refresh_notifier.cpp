// The token refusal flags.
#include "core/token_refresh_notifier.h"

#include "core/app_exception.h"

#include <vector>

namespace palvik {

void RefreshFailedFlag::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    if (!value) return;
    std::vector<std::function<void()>> handlers; // a handler may add or remove handlers
    for (const auto &[id, handler] : handlers_) handlers.push_back(handler);
    for (const auto &handler : handlers) handler();
}

RefreshFailedFlag::HandlerId RefreshFailedFlag::addHandler(std::function<void()> handler) {
    handlers_.emplace(++lastId_, std::move(handler));
    return lastId_;
}

void RefreshFailedFlag::removeHandler(HandlerId id) { handlers_.erase(id); }

TokenRefreshNotifier &TokenRefreshNotifier::instance() {
    static auto *notifier = new TokenRefreshNotifier;
    return *notifier;
}

void TokenRefreshNotifier::init() {
    if (device_ || access_)
        throw AppException(QStringLiteral("LateInitializationError"),
                           QStringLiteral("The token refresh notices have already been initialised"));
    device_ = std::make_unique<RefreshFailedFlag>();
    access_ = std::make_unique<RefreshFailedFlag>();
}

namespace {
RefreshFailedFlag &initialised(const std::unique_ptr<RefreshFailedFlag> &flag) {
    if (!flag)
        throw AppException(QStringLiteral("LateInitializationError"),
                           QStringLiteral("The token refresh notices have not been initialised"));
    return *flag;
}
} // namespace

RefreshFailedFlag &TokenRefreshNotifier::deviceTokenRefreshFailed() { return initialised(device_); }
RefreshFailedFlag &TokenRefreshNotifier::accessTokenRefreshFailed() { return initialised(access_); }

RefreshFailedFlag::HandlerId TokenRefreshNotifier::addDeviceTokenRefreshFailedHandler(std::function<void()> h) {
    return deviceTokenRefreshFailed().addHandler(std::move(h));
}
void TokenRefreshNotifier::removeDeviceTokenRefreshFailedHandler(RefreshFailedFlag::HandlerId id) {
    deviceTokenRefreshFailed().removeHandler(id);
}
RefreshFailedFlag::HandlerId TokenRefreshNotifier::addAccessTokenRefreshFailedHandler(std::function<void()> h) {
    return accessTokenRefreshFailed().addHandler(std::move(h));
}
void TokenRefreshNotifier::removeAccessTokenRefreshFailedHandler(RefreshFailedFlag::HandlerId id) {
    accessTokenRefreshFailed().removeHandler(id);
}

void TokenRefreshNotifier::recordAccessTokenRefusal(const QString &tenantUserUid) {
    if (!tenantUserUid.isEmpty()) refusedTenantUserUid_ = tenantUserUid;
}

QString TokenRefreshNotifier::takeAccessTokenRefusedTenantUserUid() {
    return std::exchange(refusedTenantUserUid_, QString());
}

void TokenRefreshNotifier::resetForTesting() {
    device_.reset();
    access_.reset();
    refusedTenantUserUid_.clear();
}

} // namespace palvik
