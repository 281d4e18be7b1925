// The authentication state holder's operations, in the order their steps must run.
#include "auth/auth_cubit.h"

#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/crash_reporter.h"
#include "core/stack_trace.h"
#include "core/user_manager.h"
#include "data/repository/device_repository.h"
#include "data/repository/extension_repository.h"
#include "data/repository/payex_repository.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

namespace {

const QString logName = QStringLiteral("AuthCubit");

struct PayexSettings {
    QString brokerAddress;
    QString terminalIp;
    std::optional<QString> terminalPort;
};

PayexSettings payexSettingsOf(const Till &till) {
    PayexSettings settings;
    // A key that occurs twice: the last one wins.
    for (const TillSetting &setting : till.settings) {
        switch (setting.key) {
        case TillSettingKeyENUM::payexCommandQueue:
            settings.brokerAddress = setting.value.value_or(QString());
            break;
        case TillSettingKeyENUM::payexTerminalIp:
            settings.terminalIp = setting.value.value_or(QString());
            break;
        case TillSettingKeyENUM::payexTerminalPort:
            settings.terminalPort = setting.value.value_or(QString());
            break;
        default:
            break;
        }
    }
    return settings;
}

} // namespace

AuthCubit::AuthCubit(DeviceManager &device, DeviceRepository &deviceRepository,
                     PayexRepository &payexRepository, ExtensionRepository &extensionRepository,
                     QObject *parent)
    : Cubit(AuthState::of(AuthStatus::initiating), parent), device_(device),
      deviceRepository_(deviceRepository), payexRepository_(payexRepository),
      extensionRepository_(extensionRepository) {
    onInit();
    TokenRefreshNotifier &notifier = TokenRefreshNotifier::instance();
    const auto signOut = [self = QPointer(this)] {
        if (self) self->onAuthenticationSignOutRequested();
    };
    deviceFlagHandler_ = notifier.addDeviceTokenRefreshFailedHandler(signOut);
    accessFlagHandler_ = notifier.addAccessTokenRefreshFailedHandler(signOut);
}

AuthCubit::~AuthCubit() { removeFlagListeners(); }

void AuthCubit::removeFlagListeners() {
    TokenRefreshNotifier &notifier = TokenRefreshNotifier::instance();
    try {
        if (deviceFlagHandler_) notifier.removeDeviceTokenRefreshFailedHandler(*deviceFlagHandler_);
        if (accessFlagHandler_) notifier.removeAccessTokenRefreshFailedHandler(*accessFlagHandler_);
    } catch (...) {
        // The notifier was reset meanwhile; its handlers went with it.
    }
    deviceFlagHandler_.reset();
    accessFlagHandler_.reset();
}

void AuthCubit::close() {
    removeFlagListeners();
    CubitBase::close();
}

QCoro::Task<> AuthCubit::onInit() {
    QPointer self(this);
    emit(AuthState::of(AuthStatus::initiating));
    if (!device_.hasOnboardingData()) {
        emit(AuthState::of(AuthStatus::onboardingRequired));
        co_return;
    }
    bool failed = false;
    try {
        DeviceInfo info = co_await deviceRepository_.getDeviceInformation();
        if (!self) co_return;
        co_await device_.setDeviceInfo(std::move(info));
        if (!self) co_return;
        co_await setupPayexIfNeeded();
    } catch (...) {
        failed = true;
    }
    if (!self) co_return;
    if (failed) {
        // Whatever the failure: the user retries, or switches or resets the link.
        AuthState state = AuthState::of(AuthStatus::initiating);
        state.error = AppLocalizations::current().authenticationInitializationError();
        emit(std::move(state));
        co_return;
    }
    emit(AuthState::of(AuthStatus::unauthenticated));
}

QCoro::Task<> AuthCubit::setupPayexIfNeeded() {
    QPointer self(this);
    std::optional<Till> till;
    try {
        till = device_.deviceInfo().tillInfo;
    } catch (...) {
        co_return;
    }
    if (till->paymentTerminal != TillPaymentTerminalENUM::payex) co_return;
    const PayexSettings settings = payexSettingsOf(*till);
    // Once per run for the same tenant and settings; a switch to a till with others tries again.
    const QStringList tried{device_.tenantUid(), settings.brokerAddress, settings.terminalIp,
                            settings.terminalPort.value_or(QString())};
    if (payexTried_ && tried == payexTriedWith_) co_return;
    // Marked before the attempt, so that a sign-in while it runs does not start a second one.
    payexTried_ = true;
    payexTriedWith_ = tried;
    try {
        qint64 port = 0;
        if (settings.terminalPort) {
            bool ok = false;
            port = settings.terminalPort->trimmed().toLongLong(&ok);
            if (!ok)
                throw AppException(QStringLiteral("FormatException"),
                                   QStringLiteral("Invalid terminal port"));
        }
        co_await payexRepository_.setupPayex(settings.brokerAddress, device_.tenantUid(), settings.terminalIp,
                                             port);
    } catch (...) {
        // The run goes on without the terminal link.
        if (self) developerLog(QStringLiteral("Payment terminal link not set up"), logName);
    }
}

QCoro::Task<> AuthCubit::onSignedIn(QString accessToken, DeviceInfo deviceInfo, TeskalUser user) {
    QPointer self(this);
    // A sign-out, device reset or link switch while a step waits ends this run there.
    const quint64 run = ++signInRuns_;
    const auto current = [&] { return self && signInRuns_ == run; };
    emit(AuthState::of(AuthStatus::savingLoginDetails));
    std::exception_ptr failure;
    try {
        co_await device_.saveAccessToken(accessToken);
        if (!current()) co_return;
        UserManager::instance().setUser(user);
        co_await setupPayexIfNeeded();
        if (!current()) co_return;
        const DeviceHealthStatusResponse health = co_await deviceRepository_.getHealth();
        if (!current()) co_return;
        DeviceManager::OnboardingDataChange change;
        change.environment = health.environment;
        change.apiVersion = health.version;
        co_await device_.saveCurrentOnboardingData(change);
        if (!current()) co_return;
        co_await device_.setDeviceInfo(deviceInfo);
        if (!current()) co_return;
        co_await setCentralWarehouseIfPresent(deviceInfo);
        if (!current()) co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!current()) co_return;
    if (!failure) {
        emit(AuthState{AuthStatus::authenticated, std::move(user), std::move(deviceInfo), std::nullopt});
        co_return;
    }
    // A half-stored sign-in does not stay behind the saving overlay: back to the login page with
    // nothing of the sign-in kept.
    co_await clearUserAndAccessToken();
    if (!self) co_return;
    emit(AuthState::of(AuthStatus::unauthenticated));
    GlobalBanner::showErrorBannerIfBound(exceptionMessage(failure));
}

QCoro::Task<> AuthCubit::clearUserAndAccessToken() {
    UserManager::instance().clearUser();
    try {
        co_await device_.deleteAccessToken();
    } catch (...) {
        // The user is signed out in memory; the stored token fails its next use.
        reportError(std::current_exception(), currentStackTrace());
    }
}

QCoro::Task<> AuthCubit::setCentralWarehouseIfPresent(const DeviceInfo &deviceInfo) {
    device_.setCentralWarehouse(std::nullopt);
    if (!deviceInfo.tenantHasCentralWarehouseExtension()) co_return;
    QPointer self(this);
    TenantExtensionResponse details = co_await extensionRepository_.getTenantExtensionDetails(
        deviceInfo.tenantHasCentralWarehouseExtensionUid(), deviceInfo.tenantInfo.tenantUid);
    if (!self) co_return;
    if (!details.tenantParameters.isEmpty()) device_.setCentralWarehouse(std::move(details));
}

QCoro::Task<> AuthCubit::onAuthenticationSignOutRequested(std::optional<QString> loginToOnboardingUid) {
    QPointer self(this);
    ++signInRuns_;
    try {
        device_.setTouchModeDefault();
    } catch (...) {
        // Signed out before the device information was read: there is no default to go back to.
    }
    emit(AuthState::of(AuthStatus::unauthenticated));
    co_await clearUserAndAccessToken();
    if (!self) co_return;
    TokenRefreshNotifier::instance().accessTokenRefreshFailed().setValue(false);
    if (!loginToOnboardingUid) co_return;
    co_await device_.setCurrentOnboardingUid(*loginToOnboardingUid);
    if (!self) co_return;
    onInit();
}

QCoro::Task<> AuthCubit::onResetDevice() {
    QPointer self(this);
    ++signInRuns_;
    UserManager::instance().clearUser();
    co_await device_.clearStorage();
    if (!self) co_return;
    emit(AuthState::of(AuthStatus::onboardingRequired));
    TokenRefreshNotifier::instance().deviceTokenRefreshFailed().setValue(false);
}

QCoro::Task<> AuthCubit::onChangeOnboarding(QString onboardingUid) {
    QPointer self(this);
    ++signInRuns_;
    co_await device_.setCurrentOnboardingUid(onboardingUid);
    if (!self) co_return;
    onInit();
}

void AuthCubit::onOnboarded() {
    // Through initiating, so that a listener waiting for a change of status sees unauthenticated.
    emit(AuthState::of(AuthStatus::initiating));
    emit(AuthState::of(AuthStatus::unauthenticated));
}

AuthCubitListener::AuthCubitListener(AuthCubit &cubit, QWidget *screen,
                                     std::function<void(QWidget *)> onAuthenticated,
                                     AuthCubitListenerArgs args)
    : QObject(screen), screen_(screen), onAuthenticated_(std::move(onAuthenticated)), args_(std::move(args)) {
    cubit.listen(this,
                 [this](const AuthState &previous, const AuthState &current) { handle(previous, current); });
}

void AuthCubitListener::handle(const AuthState &previous, const AuthState &current) {
    if (args_.listenWhen && !args_.listenWhen(previous, current)) return;
    const auto call = [this](const std::function<void(QWidget *)> &fn) {
        if (fn) fn(screen_);
    };
    switch (current.status) {
    case AuthStatus::enviromentRequired:
    case AuthStatus::onboardingRequired:
        call(args_.onOnboardingRequired);
        break;
    case AuthStatus::unauthenticated:
        call(args_.onUnauthenticated);
        break;
    case AuthStatus::savingLoginDetails:
        call(args_.onSavingLoginDetails);
        break;
    case AuthStatus::authenticated:
        call(onAuthenticated_);
        break;
    case AuthStatus::initiating:
        break;
    }
}

} // namespace palvik
