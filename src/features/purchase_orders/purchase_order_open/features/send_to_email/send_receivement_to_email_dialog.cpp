// The goods receipt's e-mail dialog.
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_receivement_to_email_dialog.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_receivement_to_email_cubit.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

namespace palvik {

namespace {

SendDocumentEmailDialogArgs receivementEmailArgs() {
    SendDocumentEmailDialogArgs args;
    args.includePdfLabel = AppLocalizations::current().receivementSendEmailToSupplierIncludePDFLabel();
    args.sentBanner = [](const SendDocumentEmailState &s) {
        return AppLocalizations::current().sendReceivementToEmailSuccessBannerText(s.formData.recipientEmail);
    };
    args.namePrefix = QStringLiteral("receivementEmail");
    return args;
}

} // namespace

SendReceivementToEmailDialog::SendReceivementToEmailDialog(SendReceivementToEmailCubit *cubit,
                                                           QWidget *parent)
    : SendDocumentEmailDialog(cubit, receivementEmailArgs(), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
}

QCoro::Task<> SendReceivementToEmailDialog::open(QWidget *from, Receivement receivement, QString storeUid,
                                                 QString recipientEmail) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *cubit = new SendReceivementToEmailCubit(std::move(receivement), std::move(storeUid),
                                                  scope->repositories().receivementRepository(),
                                                  std::move(recipientEmail));
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().createEmail();
    frame.child = new SendReceivementToEmailDialog(cubit);
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)),
                                      QString::fromLatin1(routeName));
}

void SendReceivementToEmailDialog::registerView() {
    AppViewRegistry::instance().registerDialog(
        QString::fromLatin1(routeName), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            Receivement receivement;
            receivement.receivementUid = args.value(QStringLiteral("receivementUid")).toString();
            QString storeUid = args.value(QStringLiteral("storeUid")).toString();
            QString email = args.value(QStringLiteral("email")).toString();
            co_await open(from, std::move(receivement), std::move(storeUid), std::move(email));
        });
}

} // namespace palvik
