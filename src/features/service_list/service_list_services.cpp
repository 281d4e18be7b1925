// The service lists' services and their defaults.
#include "features/service_list/service_list_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

namespace palvik {

namespace {
ServiceListServices *installed = nullptr;
}

QCoro::Task<bool> ServiceListServices::openServiceOrder(QWidget *from, QString serviceOrderUid, bool readOnly) {
    QVariantMap args;
    args.insert(QStringLiteral("serviceOrderUid"), serviceOrderUid);
    args.insert(QStringLiteral("readOnly"), readOnly);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ServiceOrderDialog"),
                                                    AppLocalizations::current().service(), std::move(args));
    co_return false;
}

ServiceListServices *ServiceListServices::current() { return installed; }
void ServiceListServices::install(ServiceListServices *services) { installed = services; }

ServiceListServices &ServiceListServices::get() {
    static ServiceListServices defaults;
    return installed ? *installed : defaults;
}

} // namespace palvik
