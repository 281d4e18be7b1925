// The keyboard sale's exit menu and payment entries, and the dialogs opened by name.
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/time_source.h"
#include "features/payment/payment_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "features/sale/ui_functions/order_note_dialogs.h"
#include "features/sale/ui_functions/park_or_confirm_order.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/exit_menu/order_exit_actions_dialog.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

namespace {

SaleCubit *saleOf(QWidget *from) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    return scope ? &scope->saleCubit() : nullptr;
}

} // namespace

QCoro::Task<> openProductGroupBrowserDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ProductGroupBrowserDialog"),
                                                    AppLocalizations::current().browse());
}

QCoro::Task<> openVatFreeConfirmDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("VatFreeConfirmDialog"),
                                                    AppLocalizations::current().changeToVatFreeSale());
}

QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from, bool prePayment) {
    PaymentServices *payment = PaymentServices::current();
    if (!payment) co_return std::nullopt;
    PaymentDialogOptions options;
    if (!prePayment) {
        // The payment reads the open order itself.
        QPointer<OrderViewFocus> focus(OrderViewFocus::of(from));
        options.type = PaymentTypeENUM::openOrder;
        options.onAddCustomer = [focus]() -> QCoro::Task<> {
            // After the payment dialogs have gone.
            TimeSource::current().schedule(200, [focus] {
                if (focus) focus->customerSearch->requestFocus();
            });
            co_return;
        };
    } else {
        SaleCubit *sale = saleOf(from);
        if (!sale || !sale->state().order.data) co_return std::nullopt;
        QPointer<QWidget> screen(from);
        options.type = PaymentTypeENUM::prePayment;
        options.order = *sale->state().order.data;
        options.onAddCustomer = [screen]() -> QCoro::Task<> {
            if (screen) co_await onAddCustomer(screen);
        };
    }
    co_return co_await payment->onOpenPaymentDialog(from, std::move(options));
}

QCoro::Task<std::optional<bool>> onOpenPrePaymentRefundDialog(QWidget *from) {
    PaymentServices *payment = PaymentServices::current();
    SaleCubit *sale = saleOf(from);
    if (!payment || !sale || !sale->state().order.data) co_return std::nullopt;
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::prePaymentRefund;
    options.order = *sale->state().order.data;
    co_return co_await payment->onOpenPaymentDialog(from, std::move(options));
}

QCoro::Task<> onOpenExitModal(QWidget *from) {
    SaleCubit *found = saleOf(from);
    if (!found) co_return;
    QPointer<SaleCubit> sale(found);
    QPointer<QWidget> screen(from);
    const std::optional<OrderActionENUM> chosen =
        co_await OrderExitActionsDialog::open(from, OrderExitActionsInputs::of(sale->state()));
    if (!chosen || !screen || !sale) co_return;
    using A = OrderActionENUM;
    switch (*chosen) {
    case A::pay:
    case A::refund:
        co_await onOpenPaymentDialog(screen);
        break;
    case A::prePayment:
    case A::addPrePayment:
        co_await onOpenPaymentDialog(screen, true);
        break;
    case A::refundPrePayment:
        co_await onOpenPrePaymentRefundDialog(screen);
        break;
    case A::park:
        co_await onParkOrConfirmOrder(screen);
        break;
    case A::parkUntil:
        co_await onParkOrConfirmOrder(screen, false);
        break;
    case A::closeAsConfirm:
        co_await onSaveAndCloseOrder(screen);
        break;
    case A::setAsConfirmed:
        co_await onParkOrConfirmOrder(screen, true, true);
        break;
    case A::discount:
        co_await openSaleDiscountDialog(screen);
        break;
    case A::sendOfferToEmail:
    case A::sendOrderToEmail:
        co_await openOrderSendToEmailDialog(screen);
        break;
    case A::printPdf:
        co_await sale->onPrintOrderAsPdf();
        break;
    case A::changeOfferExpirationDate:
        co_await openOfferChangeExpirationDateDialog(screen);
        break;
    case A::changeToOffer:
        co_await onOpenCreateOfferDialog(screen);
        break;
    case A::changeToOrder:
        co_await sale->onChangeTypeToOrder();
        break;
    case A::orderHandling:
        co_await onOpenAddOrderHandlingDialog(screen);
        break;
    case A::note:
        co_await onOpenOrderNoteDialog(screen);
        break;
    case A::delete_:
        co_await onDeleteOrderDialog(screen);
        break;
    }
}

} // namespace palvik
