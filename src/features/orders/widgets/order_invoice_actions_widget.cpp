// The invoice actions under an invoice settlement.
#include "features/orders/widgets/order_invoice_actions_widget.h"

#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_button_secondary.h"
#include "features/orders/widgets/ehf_invoice_section.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalButtonBody *actionButton(const QString &objectName, const QString &label, bool disabled,
                               std::function<void()> onPressed) {
    GlobalButtonArgs args;
    args.label = label;
    args.disabled = disabled;
    args.onPressed = std::move(onPressed);
    auto *button = new GlobalButtonSecondary(std::move(args));
    button->setObjectName(objectName);
    return button;
}

} // namespace

OrderInvoiceActionsWidget::OrderInvoiceActionsWidget(OrderInvoiceActionsArgs args, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orderInvoiceActions"));
    const AppLocalizations &t = AppLocalizations::current();
    const bool payable = args.settlement.balanceAmount() > 0;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *buttons = new QWidget;
    auto *row = new KitFlowLayout(buttons, 8, 8);
    if (args.onPayInvoice) {
        pay_ = actionButton(QStringLiteral("invoicePay"), t.orderSettledDialogInvoicePayButtonLabel(), !payable,
                            std::move(args.onPayInvoice));
        row->addWidget(pay_);
    }
    if (args.showManualPayment && args.onRegisterManualPayment) {
        manual_ = actionButton(QStringLiteral("invoiceManualPayment"), t.orderSettledDialogManualPaymentButtonLabel(),
                               !payable, std::move(args.onRegisterManualPayment));
        row->addWidget(manual_);
    }
    if (args.showPayments) {
        const qint64 count = args.settlement.paymentCount;
        payments_ = actionButton(QStringLiteral("invoiceShowPayments"), t.orderShowPaymentsButtonLabelText(int(count)),
                                 count == 0, std::move(args.onShowPayments));
        row->addWidget(payments_);
    }
    if (row->count() > 0) column->addWidget(buttons);
    else delete buttons;
    if (!args.ehfStatus.isIdle()) {
        EhfInvoiceSectionArgs ehf{std::move(args.ehfStatus), std::move(args.onRefreshEhf),
                                  std::move(args.onResendEhf), args.ehfSending};
        if (args.ehfSection) {
            ehf_ = args.ehfSection;
            ehf_->setArgs(std::move(ehf));
        } else {
            ehf_ = new EhfInvoiceSection(std::move(ehf));
        }
        column->addWidget(ehf_);
    } else if (args.ehfSection) {
        args.ehfSection->deleteLater();
    }
}

} // namespace palvik
