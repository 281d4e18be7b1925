// The login state: the opening, the sign-in with its failure branches and the device users.
#include "auth/login/login_cubit.h"

#include "api/onboarding_required_exception.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/app_sizes.h"
#include "core/crash_reporter.h"
#include "core/invalid_device_token_exception.h"
#include "core/stack_trace.h"
#include "core/teskal_core_api_exception.h"
#include "core/token_refresh_notifier.h"
#include "data/repository/auth_repository.h"
#include "data/repository/device_repository.h"
#include "http/developer_log.h"
#include "l10n/exception_message.h"

namespace palvik {

namespace {

const QString logName = QStringLiteral("LoginCubit");

QString normalisedCode(const QString &code) { return code.trimmed().toLower(); }

enum class FailureKind { deviceToken, refused, backend, other };

FailureKind kindOf(const std::exception_ptr &failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const OnboardingRequiredException &) {
        return FailureKind::deviceToken;
    } catch (const InvalidDeviceTokenException &) {
        return FailureKind::deviceToken;
    } catch (const TeskalCoreApiException &e) {
        return e.apiException().statusCode() == 401 ? FailureKind::refused : FailureKind::backend;
    } catch (...) {
        return FailureKind::other;
    }
}

} // namespace

bool LoginState::showDeviceUserList() const { return isTouchMode() && !otherUserFromTouchmode; }

std::optional<DeviceUser> LoginState::deviceUserByUid(const QString &tenantUserUid) const {
    if (!deviceUsers.isComplete()) return std::nullopt;
    for (const DeviceUser &user : deviceUsers.value())
        if (user.tenantUserUid == tenantUserUid) return user;
    return std::nullopt;
}

std::optional<DeviceUser> LoginState::signedOutDeviceUser() const {
    if (signedOutTenantUserUid.isEmpty() || !refusedUserCode.isEmpty()) return std::nullopt;
    return deviceUserByUid(signedOutTenantUserUid);
}

std::optional<TenantUserPinLock> LoginState::refusedPinLockFor(const QString &userCode) const {
    const QString code = normalisedCode(userCode);
    if (code.isEmpty() || code != normalisedCode(refusedUserCode) || !deviceUsers.isComplete())
        return std::nullopt;
    for (const DeviceUser &user : deviceUsers.value())
        if (normalisedCode(user.userCode) == code) return user.pinLock();
    return std::nullopt;
}

LoginCubit::LoginCubit(AuthCubit &authCubit, AuthRepository &authRepository, DeviceRepository &deviceRepository,
                       DeviceManager &device, QObject *parent)
    : Cubit(LoginState{}, parent), authCubit_(&authCubit), authRepository_(authRepository),
      deviceRepository_(deviceRepository), device_(device) {
    onInit();
}

QCoro::Task<> LoginCubit::onInit() {
    QPointer self(this);
    const QString signedOutUid = TokenRefreshNotifier::instance().takeAccessTokenRefusedTenantUserUid();
    LoginState opening = state().next();
    opening.status = LoginStatus::initiating;
    opening.signedOutTenantUserUid = signedOutUid;
    emit(std::move(opening));

    std::exception_ptr failure;
    try {
        DeviceInfo info = co_await deviceRepository_.getDeviceInformation();
        if (!self) co_return;
        co_await device_.setDeviceInfo(info);
        if (!self) co_return;
        device_.setTouchModeDefault();
        if (isTouchMode()) {
            QList<DeviceUser> users = co_await readDeviceUsers();
            if (!self) co_return;
            LoginState listed = state().next();
            listed.deviceUsers = AsyncData<QList<DeviceUser>>::complete(std::move(users));
            emit(std::move(listed));
        } else if (!signedOutUid.isEmpty()) {
            std::optional<QList<DeviceUser>> users = co_await readDeviceUsersKeepingLast();
            if (!self) co_return;
            LoginState listed = state().next();
            if (users) listed.deviceUsers = AsyncData<QList<DeviceUser>>::complete(std::move(*users));
            emit(std::move(listed));
        }
        LoginState ready = state().next();
        ready.status = LoginStatus::ready;
        ready.deviceInfo = std::move(info);
        emit(std::move(ready));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self) co_return;
    // The authentication status starts over; the page is built anew once it is known again.
    if (authCubit_) authCubit_->onInit();
    if (!self) co_return;
    LoginState failed = state().next();
    failed.status = LoginStatus::error;
    failed.error = exceptionMessage(failure);
    emit(std::move(failed));
}

QCoro::Task<> LoginCubit::onLoginSubmitted(QString pin, QString userCode) {
    QPointer self(this);
    LoginState working = state().next();
    working.status = LoginStatus::inProgress;
    emit(std::move(working));

    std::exception_ptr failure;
    try {
        LoginResponse answer = co_await authRepository_.login(userCode, pin);
        if (!self) co_return;
        LoginState done = state().next();
        done.status = LoginStatus::success;
        done.accessToken = std::move(answer.accessToken);
        done.user = std::move(answer.user);
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;

    const FailureKind kind = kindOf(failure);
    if (kind == FailureKind::deviceToken) {
        // Every device link is forgotten and the onboarding page takes over: nothing to show here,
        // and no user's text, which would report the failure a second time.
        reportError(failure, currentStackTrace(),
                    {{QStringLiteral("where"), QStringLiteral("LoginCubit")}, {QStringLiteral("username"), userCode}});
        if (authCubit_) authCubit_->onResetDevice();
        co_return;
    }
    const QString text = exceptionMessage(failure);
    std::optional<QList<DeviceUser>> users;
    if (kind == FailureKind::refused) {
        // A lock the backend set after this refusal shows at once as a PIN hold.
        users = co_await readDeviceUsersKeepingLast();
        if (!self) co_return;
    }
    LoginState failed = state().next();
    failed.status = LoginStatus::error;
    failed.error = text;
    if (kind == FailureKind::refused) {
        if (users) failed.deviceUsers = AsyncData<QList<DeviceUser>>::complete(std::move(*users));
        failed.refusedUserCode = userCode;
    }
    emit(std::move(failed));
}

void LoginCubit::onOtherUserSeleted() {
    LoginState s = state().next();
    s.otherUserFromTouchmode = true;
    emit(std::move(s));
}

QCoro::Task<> LoginCubit::onPinHoldRechecked() {
    QPointer self(this);
    std::optional<QList<DeviceUser>> users = co_await readDeviceUsersKeepingLast();
    if (!self) co_return;
    LoginState s = state().next();
    s.status = LoginStatus::ready;
    if (users) s.deviceUsers = AsyncData<QList<DeviceUser>>::complete(std::move(*users));
    emit(std::move(s));
}

QCoro::Task<QList<DeviceUser>> LoginCubit::readDeviceUsers() {
    QList<TenantAccountTypeENUM> types{TenantAccountTypeENUM::full, TenantAccountTypeENUM::regular};
    if (device_.isLabFeaturesEnabled()) types << TenantAccountTypeENUM::support;
    DeviceUserListResponse answer = co_await deviceRepository_.listDeviceUsers(std::move(types));
    co_return std::move(answer.items);
}

QCoro::Task<std::optional<QList<DeviceUser>>> LoginCubit::readDeviceUsersKeepingLast() {
    try {
        co_return co_await readDeviceUsers();
    } catch (...) {
        developerLog(QStringLiteral("Could not read the device users: ") +
                         exceptionMessage(std::current_exception()),
                     logName);
    }
    co_return std::nullopt;
}

} // namespace palvik
