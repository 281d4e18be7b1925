// The application's scope on the main window.
#include "app/app_scope.h"

#include "api/api_clients.h"
#include "api/api_config.h"
#include "auth/auth_cubit.h"
#include "data/repository/repositories.h"

namespace palvik {

AppScope::AppScope(DeviceManager &device, std::unique_ptr<ApiClients> clients,
                   std::unique_ptr<Repositories> repositories, QObject *window)
    : QObject(window), device_(device), clients_(std::move(clients)), repositories_(std::move(repositories)) {
    setObjectName(QStringLiteral("AppScope"));
}

AppScope::~AppScope() {
    if (authCubit_) {
        authCubit_->close();
        delete authCubit_;
    }
}

AppScope *AppScope::of(const QObject *object) { return findAbove<AppScope>(object); }

ApiConfig &AppScope::apiConfig() const { return ApiConfig::instance(); }
CorePublicApi &AppScope::corePublicApi() const { return *clients_->corePublicApi; }
DeviceApi &AppScope::deviceApi() const { return *clients_->deviceApi; }
CoreApi &AppScope::coreApi() const { return *clients_->coreApi; }

AuthCubit &AppScope::authCubit() {
    if (!authCubit_)
        authCubit_ =
            new AuthCubit(device_, repositories_->deviceRepository(), repositories_->payexRepository(),
                          repositories_->extensionRepository(), this);
    return *authCubit_;
}

} // namespace palvik
