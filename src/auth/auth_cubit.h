// AuthCubit: whether the device is linked and whether a user is signed in, for the whole
// application. Every sign-in, sign-out, device reset and switch of the device link ends in one
// of its operations; it also tries the till's payment-terminal link once per run and signs the
// user out when a token can no longer be renewed. AuthCubitListener: the reaction to its
// statuses that screens install.
#pragma once

#include "core/cubit.h"
#include "core/teskal_user.h"
#include "core/token_refresh_notifier.h"
#include "data/models/device/device_info.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class DeviceManager;
class DeviceRepository;
class ExtensionRepository;
class PayexRepository;

// In this order; the root's page mapping relies on it.
enum class AuthStatus {
    initiating,
    // No operation enters it; every reader treats it like onboardingRequired.
    enviromentRequired,
    onboardingRequired,
    unauthenticated,
    savingLoginDetails,
    authenticated,
};

struct AuthState {
    AuthStatus status = AuthStatus::initiating;
    // Empty in every status but authenticated.
    TeskalUser user;
    DeviceInfo deviceInfo;
    // The text of a failed start; only with initiating.
    std::optional<QString> error;

    bool operator==(const AuthState &) const = default;

    // Empty user and device information, no error.
    static AuthState of(AuthStatus status) { return AuthState{status, {}, {}, std::nullopt}; }
};

class AuthCubit : public Cubit<AuthState> {
    Q_OBJECT
public:
    // Starts onInit without waiting for it, then listens to both refresh failure flags.
    AuthCubit(DeviceManager &device, DeviceRepository &deviceRepository, PayexRepository &payexRepository,
              ExtensionRepository &extensionRepository, QObject *parent = nullptr);
    ~AuthCubit() override;

    QCoro::Task<> onInit();
    QCoro::Task<> onSignedIn(QString accessToken, DeviceInfo deviceInfo, TeskalUser user);
    // With a link uid, that link becomes current and the status is worked out again for it.
    QCoro::Task<>
    onAuthenticationSignOutRequested(std::optional<QString> loginToOnboardingUid = std::nullopt);
    QCoro::Task<> onResetDevice();
    QCoro::Task<> onChangeOnboarding(QString onboardingUid);
    void onOnboarded();

    QCoro::Task<> setupPayexIfNeeded();
    QCoro::Task<> setCentralWarehouseIfPresent(const DeviceInfo &deviceInfo);

    // Whether the terminal link was tried in this run.
    bool payexSetupTried() const { return payexTried_; }

    // Removes the two flag listeners, then closes the holder.
    void close();

private:
    void removeFlagListeners();
    // The user manager's user and the stored access token; a failed delete is reported.
    QCoro::Task<> clearUserAndAccessToken();

    DeviceManager &device_;
    DeviceRepository &deviceRepository_;
    PayexRepository &payexRepository_;
    ExtensionRepository &extensionRepository_;
    bool payexTried_ = false;
    // The tenant uid and the three terminal link settings of that try.
    QStringList payexTriedWith_;
    // Counts sign-in runs; a sign-out, reset or link switch moves it on too, which ends the run.
    quint64 signInRuns_ = 0;
    std::optional<RefreshFailedFlag::HandlerId> deviceFlagHandler_;
    std::optional<RefreshFailedFlag::HandlerId> accessFlagHandler_;
};

struct AuthCubitListenerArgs {
    // Filter on the previous and the new state; every new state passes without one.
    std::function<bool(const AuthState &previous, const AuthState &current)> listenWhen;
    // Each is called with the screen that installed the listener.
    std::function<void(QWidget *)> onOnboardingRequired;
    std::function<void(QWidget *)> onSavingLoginDetails;
    std::function<void(QWidget *)> onUnauthenticated;
};

// Listens for as long as the screen lives.
class AuthCubitListener : public QObject {
    Q_OBJECT
public:
    AuthCubitListener(AuthCubit &cubit, QWidget *screen, std::function<void(QWidget *)> onAuthenticated,
                      AuthCubitListenerArgs args = {});

private:
    void handle(const AuthState &previous, const AuthState &current);

    QWidget *screen_;
    std::function<void(QWidget *)> onAuthenticated_;
    AuthCubitListenerArgs args_;
};

} // namespace palvik
