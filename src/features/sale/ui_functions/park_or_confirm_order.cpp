// Park, confirm, save and close, and delete of the open order.
#include "features/sale/ui_functions/park_or_confirm_order.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/price.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_key_value_widget.h"
#include "features/payment/payment_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/widgets/park_order_valid_until_dialog.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

qint64 prePaidBeyondOrder(qint64 prePaid, qint64 remaining) {
    const qint64 beyond = std::min(prePaid - std::max<qint64>(remaining, 0), prePaid);
    return prePaid < 1 || beyond < 1 ? 0 : beyond;
}

QCoro::Task<> onParkOrConfirmOrder(QWidget *from, bool defaultDate, bool forceConfirm) {
    if (!defaultDate) {
        co_await ParkOrderValidUntilDialog::open(from);
        co_return;
    }
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    SaleCubit &sale = scope->saleCubit();
    if (sale.state().orderShouldBeConfirmedNotParked() || forceConfirm) co_await sale.onOrderConfirmed();
    else co_await sale.onOrderParked();
}

QCoro::Task<> onSaveAndCloseOrder(QWidget *from) {
    QPointer<QWidget> screen(from);
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().hasOpenOrder()) co_return;
    const Order order = *scope->saleCubit().state().order.data;
    const qint64 prePaid = order.unusedPrePaymentAmount();
    const qint64 remaining = order.settlementTotals.remaining;
    const qint64 beyond = prePaidBeyondOrder(prePaid, remaining);
    if (beyond == 0) {
        co_await onParkOrConfirmOrder(from);
        co_return;
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const std::pair<QString, qint64> figures[] = {
        {l10n.toPay(), remaining}, {l10n.prePaid(), prePaid}, {l10n.prePaidBeyondOrder(), beyond}};
    for (const auto &[label, amount] : figures) {
        auto *row = new GlobalKeyValueWidget(label, Price::fromInt(amount).displayable());
        row->setObjectName(QStringLiteral("prePaymentRefundRow"));
        column->addWidget(row);
    }
    GlobalConfirmDialogOpenArgs args;
    args.title = l10n.prePaymentRefundSuggestionTitle();
    args.bodyText = l10n.prePaymentRefundSuggestionText();
    args.bodyContent = rows;
    args.confirmLabel = l10n.refundAction();
    args.cancelLabel = l10n.ignore();
    args.canClose = false;
    args.barrierDismissible = false;
    const std::optional<bool> refund = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::confirm, args);
    if (!screen || !refund) co_return;
    if (!*refund) {
        co_await onParkOrConfirmOrder(screen);
        co_return;
    }
    PaymentServices *payment = PaymentServices::current();
    if (!payment) co_return;
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::prePaymentRefund;
    options.order = order;
    options.refundAmount = beyond;
    co_await payment->onOpenPaymentDialog(screen, std::move(options));
}

QCoro::Task<> onDeleteOrderDialog(QWidget *from) {
    QPointer<QWidget> screen(from);
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().hasOpenOrder()) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const Order order = *sale->state().order.data;
    if (!order.isDeleteAllowed()) co_return;
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().deleteOrderDialogText(order.orderNumber);
    const std::optional<bool> confirmed = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::delete_, args);
    if (!confirmed || !*confirmed || !screen || !sale) co_return;
    co_await sale->onOrderDeleted();
}

} // namespace palvik
