// The PIN check, in this order: a running check or an empty PIN sends nothing; a refusal
// (401) reads the lock before the error is shown, so the dialog learns of a wait at once.
#include "auth/confirm_password/confirm_password_cubit.h"

#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/teskal_core_api_exception.h"
#include "core/time_source.h"
#include "core/token_refresh_notifier.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/auth_repository.h"
#include "data/repository/tenant_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <exception>

namespace palvik {

namespace {

bool isRefusal(const std::exception_ptr &failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TeskalCoreApiException &e) {
        return e.apiException().statusCode() == 401;
    } catch (...) {
        return false;
    }
}

} // namespace

QString ConfirmPasswordState::errorMessage() const {
    return confirmStatus.isError() && confirmStatus.error ? *confirmStatus.error : QString();
}

PinHold ConfirmPasswordState::pinHold() const {
    if (!pinLock.isComplete()) return {};
    return PinHold::of(pinLock.data, TimeSource::current().now());
}

ConfirmPasswordCubit::ConfirmPasswordCubit(TeskalUser user, AuthCubit &auth, AuthRepository &authRepository,
                                           TenantRepository &tenantRepository, DeviceManager &device,
                                           QObject *parent)
    : Cubit(ConfirmPasswordState{}, parent), user_(std::move(user)), auth_(auth),
      authRepository_(authRepository), tenantRepository_(tenantRepository), device_(device) {}

bool ConfirmPasswordCubit::isStillSignedIn() const {
    return UserManager::instance().user().userName == user_.userName;
}

QCoro::Task<bool> ConfirmPasswordCubit::onPasswordSubmitted(QString pin) {
    QPointer self(this);
    if (state().confirmStatus.isInProgress()) co_return false;
    if (pin.isEmpty()) {
        emit({AsyncState<>::failed(AppLocalizations::current().fieldIsRequired()), state().pinLock});
        co_return false;
    }
    emit({AsyncState<>::inProgress(), state().pinLock});

    std::exception_ptr failure;
    try {
        const QString accessToken = co_await authRepository_.confirmPassword(user_.userName, pin);
        if (!self || isClosed() || !isStillSignedIn()) co_return false;
        UserManager::instance().setUser(user_.withPassword(pin));
        co_await device_.saveAccessToken(accessToken);
        if (!self) co_return false;
        emit({AsyncState<>::complete(), state().pinLock});
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return false;

    const QString text = exceptionMessage(failure);
    AsyncData<TenantUserPinLock> pinLock = state().pinLock;
    if (isRefusal(failure)) {
        // A named action: g++ 12 destroys a lambda made inside a co_await expression twice.
        auto readLock = [repository = &tenantRepository_, tenantUid = user_.tenantUid] {
            return repository->getTenantAccountPinLock(tenantUid);
        };
        pinLock = co_await AsyncData<TenantUserPinLock>::guard(readLock);
        if (!self || isClosed()) co_return false;
    }
    emit({AsyncState<>::failed(text), pinLock});
    if (pinLock.isComplete() && pinLock.value().locked && isStillSignedIn()) {
        TokenRefreshNotifier::instance().recordAccessTokenRefusal(
            user_.tenantUser ? user_.tenantUser->tenantUserUid : QString());
        co_await auth_.onAuthenticationSignOutRequested();
    }
    co_return false;
}

} // namespace palvik
