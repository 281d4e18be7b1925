// The settings form's saves.
#include "app/settings/app_settings_form_cubit.h"

#include "core/user_manager.h"
#include "data/models/auth/device_user.h"
#include "data/repository/tenant_repository.h"

#include <QPointer>

namespace palvik {

AppSettingsFormCubit::AppSettingsFormCubit(TenantRepository &tenantRepository, TeskalUser user,
                                           QObject *parent)
    : Cubit(AppSettingsFormState{user.languageCode, std::nullopt, {}}, parent),
      tenantRepository_(tenantRepository), user_(std::move(user)) {}

void AppSettingsFormCubit::onLanguageCodeChanged(const QString &code) {
    AppSettingsFormState s = state();
    s.languageCode = code;
    emit(std::move(s));
}

QCoro::Task<std::optional<TenantUser>> AppSettingsFormCubit::save(TenantUserUpdate update) {
    QPointer self(this);
    AppSettingsFormState working = state();
    working.saveSettingsState = AsyncState<TenantUser>::inProgress();
    emit(working);
    std::optional<TenantUser> saved;
    std::exception_ptr failure;
    try {
        saved = co_await tenantRepository_.updateTenantAccountInfo(std::move(update), user_.tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return std::nullopt;
    AppSettingsFormState done = state();
    done.saveSettingsState = failure ? AsyncState<TenantUser>::failed(exceptionMessage(failure))
                                     : AsyncState<TenantUser>::complete(*saved);
    // The user manager's user first, so that the complete state's readers see the new PIN.
    if (saved && done.password && !done.password->isEmpty()) {
        UserManager::instance().setUser(
            user_.withTenantUser(std::make_shared<const TenantUser>(*saved)).withPassword(*done.password));
    }
    emit(std::move(done));
    co_return saved;
}

QCoro::Task<> AppSettingsFormCubit::onSubmitted() {
    TenantUserUpdate update;
    update.languageCode = state().languageCode;
    AppSettingsFormState s = state();
    // The language form sends no PIN.
    s.password.reset();
    emit(s);
    co_await save(std::move(update));
}

QCoro::Task<> AppSettingsFormCubit::onChangePassword(QString pin) {
    AppSettingsFormState s = state();
    s.password = pin;
    emit(s);
    if (pin.isEmpty()) co_return;
    TenantUserUpdate update;
    update.password = pin;
    co_await save(std::move(update));
}

} // namespace palvik
