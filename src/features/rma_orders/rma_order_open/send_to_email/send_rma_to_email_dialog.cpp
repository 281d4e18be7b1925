// The RMA order's e-mail dialog.
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_cubit.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

SendDocumentEmailDialogArgs rmaEmailArgs(const RMAOrder &order) {
    SendDocumentEmailDialogArgs args;
    args.includePdfLabel = AppLocalizations::current().rmaOrderSendEmailToSupplierIncludePDFCheckboxLabel();
    args.sentBanner = [number = order.rmaNumber](const SendDocumentEmailState &s) {
        return AppLocalizations::current().rmaOrderEmailSentSuccessBannerText(number,
                                                                              s.formData.recipientEmail);
    };
    args.namePrefix = QStringLiteral("rmaEmail");
    return args;
}

} // namespace

SendRMAToEmailDialog::SendRMAToEmailDialog(SendRMAToEmailCubit *cubit, QWidget *parent)
    : SendDocumentEmailDialog(cubit, rmaEmailArgs(cubit->order()), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
}

QCoro::Task<> SendRMAToEmailDialog::open(QWidget *from, RMAOrder order, QString recipientEmail) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *cubit = new SendRMAToEmailCubit(std::move(order), scope->repositories().rmaOrderRepository(),
                                          std::move(recipientEmail));
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().createEmail();
    frame.child = new SendRMAToEmailDialog(cubit);
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)),
                                      QString::fromLatin1(routeName));
}

} // namespace palvik
