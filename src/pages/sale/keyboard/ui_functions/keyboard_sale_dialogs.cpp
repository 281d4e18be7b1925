// The keyboard sale's dialogs opened by name.
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"

#include "app/app_view_registry.h"
#include "core/time_source.h"
#include "features/payment/payment_services.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

QCoro::Task<> onOpenExitModal(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("OrderExitActionsDialog"),
                                                    AppLocalizations::current().complete());
}

QCoro::Task<> openProductGroupBrowserDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("ProductGroupBrowserDialog"),
                                                    AppLocalizations::current().browse());
}

QCoro::Task<> openVatFreeConfirmDialog(QWidget *from) {
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("VatFreeConfirmDialog"),
                                                    AppLocalizations::current().changeToVatFreeSale());
}

QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from) {
    PaymentServices *payment = PaymentServices::current();
    if (!payment) co_return std::nullopt;
    QPointer<OrderViewFocus> focus(OrderViewFocus::of(from));
    PaymentDialogOptions options;
    options.type = PaymentTypeENUM::openOrder;
    options.onAddCustomer = [focus]() -> QCoro::Task<> {
        // After the payment dialogs have gone.
        TimeSource::current().schedule(200, [focus] {
            if (focus) focus->customerSearch->requestFocus();
        });
        co_return;
    };
    co_return co_await payment->onOpenPaymentDialog(from, std::move(options));
}

} // namespace palvik
