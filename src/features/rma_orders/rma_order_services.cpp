// The RMA area's services and their defaults.
#include "features/rma_orders/rma_order_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

namespace palvik {

namespace {
RmaOrderServices *installed = nullptr;
}

QCoro::Task<> RmaOrderServices::openRmaOrderDialog(QWidget *from, QString rmaOrderUid) {
    QVariantMap args;
    args.insert(QStringLiteral("rmaOrderUid"), rmaOrderUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("RmaOrderOpenDialog"),
                                                    AppLocalizations::current().rmaOrder(), std::move(args));
}

RmaOrderServices *RmaOrderServices::current() { return installed; }
void RmaOrderServices::install(RmaOrderServices *services) { installed = services; }

RmaOrderServices &RmaOrderServices::get() {
    static RmaOrderServices defaults;
    return installed ? *installed : defaults;
}

} // namespace palvik
