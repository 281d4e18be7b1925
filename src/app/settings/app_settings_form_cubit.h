// AppSettingsFormCubit: the settings dialog's form (the language) and the PIN change of the app
// bar, both saved to the signed-in user's account.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "data/models/auth/device_user.h"
#include "data/models/auth/tenant_user.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class TenantRepository;

struct AppSettingsFormState {
    QString languageCode;
    std::optional<QString> password;
    AsyncState<TenantUser> saveSettingsState;

    // An absent password counts as empty.
    bool operator==(const AppSettingsFormState &other) const {
        return languageCode == other.languageCode &&
               password.value_or(QString()) == other.password.value_or(QString()) &&
               saveSettingsState == other.saveSettingsState;
    }
};

class AppSettingsFormCubit : public Cubit<AppSettingsFormState> {
    Q_OBJECT
public:
    // The user as signed in now; a later change of the signed-in user is not followed.
    AppSettingsFormCubit(TenantRepository &tenantRepository, TeskalUser user, QObject *parent = nullptr);

    void onLanguageCodeChanged(const QString &code);
    QCoro::Task<> onSubmitted();
    QCoro::Task<> onChangePassword(QString pin);

private:
    QCoro::Task<std::optional<TenantUser>> save(TenantUserUpdate update);

    TenantRepository &tenantRepository_;
    TeskalUser user_;
};

} // namespace palvik
