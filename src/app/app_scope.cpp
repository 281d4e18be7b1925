// The application's scope on the main window.
#include "app/app_scope.h"

#include "api/api_clients.h"
#include "api/api_config.h"
#include "app/app_cubit.h"
#include "app/app_page_cubit.h"
#include "app/log_out/log_out_cubit.h"
#include "app/settings/app_settings_cubit.h"
#include "auth/auth_cubit.h"
#include "auto_logout/auto_logout_cubit.h"
#include "data/repository/repositories.h"
#include "features/sale/sale_cubit.h"
#include "features/service/service_inbox_count_cubit.h"
#include "features/service/service_shipment_ticks_cubit.h"
#include "features/till/till_cubit.h"
#include "features/sale/sale_line_services.h"

namespace palvik {

AppScope::AppScope(DeviceManager &device, std::unique_ptr<ApiClients> clients,
                   std::unique_ptr<Repositories> repositories, QObject *window)
    : QObject(window), device_(device), clients_(std::move(clients)), repositories_(std::move(repositories)) {
    setObjectName(QStringLiteral("AppScope"));
}

namespace {
template <typename Holder> void closeAndDelete(QPointer<Holder> &holder) {
    if (!holder) return;
    holder->close();
    delete holder.data();
}
} // namespace

AppScope::~AppScope() {
    Q_EMIT aboutToClose();
    closeAndDelete(serviceInboxCountCubit_);
    closeAndDelete(serviceShipmentTicksCubit_);
    closeAndDelete(autoLogoutCubit_);
    closeAndDelete(authCubit_);
    closeAndDelete(logOutCubit_);
    closeAndDelete(appCubit_);
    closeAndDelete(saleCubit_);
    closeAndDelete(tillCubit_);
    closeAndDelete(appSettingsCubit_);
    closeAndDelete(appPageCubit_);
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

SaleCubit &AppScope::saleCubit() {
    if (!saleCubit_) {
        Repositories &r = *repositories_;
        saleCubit_ =
            new SaleCubit(r.customerContactRepository(), r.customerRepository(), r.deliveryRepository(),
                          r.handlingRepository(), r.orderHandlingRepository(), r.orderRepository(),
                          r.productRepository(), r.receiptRepository(), device_, this);
        saleLineServices_ = std::make_unique<SaleLineServices>(*saleCubit_);
        KitSaleLineServices::install(saleLineServices_.get());
    }
    return *saleCubit_;
}

TillCubit &AppScope::tillCubit() {
    if (!tillCubit_) tillCubit_ = new TillCubit(repositories_->tillRepository(), device_, this);
    return *tillCubit_;
}

LogOutCubit &AppScope::logOutCubit() {
    if (!logOutCubit_) logOutCubit_ = new LogOutCubit(repositories_->orderRepository(), device_, this);
    return *logOutCubit_;
}

AppCubit &AppScope::appCubit() {
    if (!appCubit_) appCubit_ = new AppCubit(repositories_->deviceRepository(), device_, this);
    return *appCubit_;
}

AppSettingsCubit &AppScope::appSettingsCubit() {
    if (!appSettingsCubit_) appSettingsCubit_ = new AppSettingsCubit(device_, this);
    return *appSettingsCubit_;
}

AppPageCubit &AppScope::appPageCubit() {
    if (!appPageCubit_) appPageCubit_ = new AppPageCubit(repositories_->handlingRepository(), device_, this);
    return *appPageCubit_;
}

AutoLogoutCubit &AppScope::autoLogoutCubit() {
    if (!autoLogoutCubit_) autoLogoutCubit_ = new AutoLogoutCubit(device_, authCubit(), this);
    return *autoLogoutCubit_;
}

ServiceInboxCountCubit &AppScope::serviceInboxCountCubit() {
    if (!serviceInboxCountCubit_)
        serviceInboxCountCubit_ =
            new ServiceInboxCountCubit(appCubit(), repositories_->serviceRepository(), this);
    return *serviceInboxCountCubit_;
}

ServiceShipmentTicksCubit &AppScope::serviceShipmentTicksCubit() {
    if (!serviceShipmentTicksCubit_) serviceShipmentTicksCubit_ = new ServiceShipmentTicksCubit(this);
    return *serviceShipmentTicksCubit_;
}

} // namespace palvik
