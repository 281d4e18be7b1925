// AppScope: what the root of the user interface hands to every screen: the API configuration,
// the three facades, the repositories and the application-wide state holders, each holder made
// on first request. Attached to the main window; screens find it with AppScope::of.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

namespace palvik {

class ApiConfig;
struct ApiClients;
class AppCubit;
class AppSettingsCubit;
class AppPageCubit;
class AutoUpdater;
class AuthCubit;
class AutoLogoutCubit;
class LogOutCubit;
class SaleCubit;
class ServiceInboxCountCubit;
class ServiceShipmentTicksCubit;
class TillCubit;
class SaleLineServices;
class CoreApi;
class CorePublicApi;
class DeviceApi;
class DeviceManager;
class Repositories;

class AppScope : public QObject {
    Q_OBJECT
public:
    AppScope(DeviceManager &device, std::unique_ptr<ApiClients> clients,
             std::unique_ptr<Repositories> repositories, QObject *window);
    // The state holders go before the repositories and facades they use.
    ~AppScope() override;

    // The scope of the window that holds object, or nullptr.
    static AppScope *of(const QObject *object);

    ApiConfig &apiConfig() const;
    CorePublicApi &corePublicApi() const;
    DeviceApi &deviceApi() const;
    CoreApi &coreApi() const;
    Repositories &repositories() const { return *repositories_; }
    DeviceManager &deviceManager() const { return device_; }

    AuthCubit &authCubit();
    bool hasAuthCubit() const { return authCubit_ != nullptr; }
    SaleCubit &saleCubit();
    TillCubit &tillCubit();
    LogOutCubit &logOutCubit();
    AppCubit &appCubit();
    AppSettingsCubit &appSettingsCubit();
    AppPageCubit &appPageCubit();
    AutoLogoutCubit &autoLogoutCubit();
    ServiceInboxCountCubit &serviceInboxCountCubit();
    ServiceShipmentTicksCubit &serviceShipmentTicksCubit();
    // The host's update check that start-up set up; nullptr when none was given.
    AutoUpdater *autoUpdater() const { return autoUpdater_; }
    void setAutoUpdater(AutoUpdater *updater) { autoUpdater_ = updater; }

Q_SIGNALS:
    // First thing of the destructor, while every holder still lives: the screens over them go now.
    void aboutToClose();

private:
    DeviceManager &device_;
    std::unique_ptr<ApiClients> clients_;
    std::unique_ptr<Repositories> repositories_;
    QPointer<AuthCubit> authCubit_;
    QPointer<SaleCubit> saleCubit_;
    QPointer<TillCubit> tillCubit_;
    // The kit's sale line services over the sale, installed with it.
    std::unique_ptr<SaleLineServices> saleLineServices_;
    QPointer<LogOutCubit> logOutCubit_;
    QPointer<AppCubit> appCubit_;
    QPointer<AppSettingsCubit> appSettingsCubit_;
    QPointer<AppPageCubit> appPageCubit_;
    QPointer<AutoLogoutCubit> autoLogoutCubit_;
    QPointer<ServiceInboxCountCubit> serviceInboxCountCubit_;
    QPointer<ServiceShipmentTicksCubit> serviceShipmentTicksCubit_;
    AutoUpdater *autoUpdater_ = nullptr;
};

} // namespace palvik
