// The installed payment dialog opener and the placeholder dialog.
#include "features/payment/payment_dialog_opener.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
PaymentDialogOpener *installed = nullptr;

// Outside the coroutine: g++ 12 cannot take a braced list of literals inside one.
QVariantMap orderArgs(const QString &orderUid, const QString &storeUid) {
    return {{QStringLiteral("orderUid"), orderUid}, {QStringLiteral("storeUid"), storeUid}};
}
} // namespace

PaymentDialogOpener *PaymentDialogOpener::current() {
    static PaymentDialogOpener defaults;
    return installed ? installed : &defaults;
}

void PaymentDialogOpener::install(PaymentDialogOpener *opener) { installed = opener; }

QCoro::Task<std::optional<OrderPaymentModalResult>> PaymentDialogOpener::open(QWidget *from, PaymentDialogOptions,
                                                                              QString orderUid, QString storeUid) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("PaymentDialog"),
                                                    AppLocalizations::current().payNow(),
                                                    orderArgs(orderUid, storeUid));
    co_return std::nullopt;
}

} // namespace palvik
