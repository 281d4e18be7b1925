// TokenRefreshNotifier: flags raised when the device token or the user's access token cannot
// be renewed, and the user whose silent re-login was refused.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace palvik {

// A flag whose handlers run when it turns true. Turning it back to false calls nobody: the
// sign-out that listens must not run again when the flag is cleared after a device reset.
class RefreshFailedFlag {
public:
    using HandlerId = int;

    bool value() const { return value_; }
    void setValue(bool value);
    HandlerId addHandler(std::function<void()> handler);
    void removeHandler(HandlerId id);

private:
    bool value_ = false;
    HandlerId lastId_ = 0;
    std::map<HandlerId, std::function<void()>> handlers_;
};

class TokenRefreshNotifier {
public:
    static TokenRefreshNotifier &instance();

    // Creates both flags, false. Once per process, before any request; a second call fails.
    void init();

    // Both fail with a state error before init().
    RefreshFailedFlag &deviceTokenRefreshFailed();
    RefreshFailedFlag &accessTokenRefreshFailed();

    RefreshFailedFlag::HandlerId addDeviceTokenRefreshFailedHandler(std::function<void()> handler);
    void removeDeviceTokenRefreshFailedHandler(RefreshFailedFlag::HandlerId id);
    RefreshFailedFlag::HandlerId addAccessTokenRefreshFailedHandler(std::function<void()> handler);
    void removeAccessTokenRefreshFailedHandler(RefreshFailedFlag::HandlerId id);

    // An empty identifier is ignored and keeps the remembered one.
    void recordAccessTokenRefusal(const QString &tenantUserUid);
    // Gives the remembered identifier (empty when none) and forgets it.
    QString takeAccessTokenRefusedTenantUserUid();

    // For tests: back to the state before init().
    void resetForTesting();

private:
    TokenRefreshNotifier() = default;
    std::unique_ptr<RefreshFailedFlag> device_;
    std::unique_ptr<RefreshFailedFlag> access_;
    QString refusedTenantUserUid_;
};

} // namespace palvik
