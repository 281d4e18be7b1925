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
    // Named: a temporary bound to the call's reference parameters would not outlive its suspension.
    const QString name = QStringLiteral("RmaOrderOpenDialog");
    const QString title = AppLocalizations::current().rmaOrder();
    co_await AppViewRegistry::instance().openDialog(from, name, title, std::move(args));
}

RmaOrderServices *RmaOrderServices::current() { return installed; }
void RmaOrderServices::install(RmaOrderServices *services) { installed = services; }

RmaOrderServices &RmaOrderServices::get() {
    static RmaOrderServices defaults;
    return installed ? *installed : defaults;
}

} // namespace palvik
