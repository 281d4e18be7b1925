// OrderInvoiceActionsWidget: the actions under a complete invoice settlement of a receipt (pay
// the invoice, register a payment by hand, show the payments) with the EHF invoice's status
// below them when it has one.
#pragma once

#include "core/async_data.h"
#include "data/models/ehf/ehf_invoice_response.h"
#include "data/models/payment/settlement.h"

#include <QWidget>
#include <functional>

namespace palvik {

class EhfInvoiceSection;
class GlobalButtonBody;

struct OrderInvoiceActionsArgs {
    Settlement settlement;
    bool showManualPayment = false;
    bool showPayments = false;
    // Idle: the settlement has no EHF invoice and no EHF row is drawn.
    AsyncData<EhfInvoiceResponse> ehfStatus;
    bool ehfSending = false;
    // None: the action is not offered.
    std::function<void()> onPayInvoice;
    std::function<void()> onRegisterManualPayment;
    std::function<void()> onShowPayments;
    std::function<void()> onRefreshEhf;
    std::function<void()> onResendEhf;
    // The section that showed this settlement's status before the actions were made again: it
    // is taken over and given the new status, so that a switch of status fades in.
    EhfInvoiceSection *ehfSection = nullptr;
};

class OrderInvoiceActionsWidget : public QWidget {
    Q_OBJECT
public:
    explicit OrderInvoiceActionsWidget(OrderInvoiceActionsArgs args, QWidget *parent = nullptr);

    GlobalButtonBody *payButton() const { return pay_; }
    GlobalButtonBody *manualPaymentButton() const { return manual_; }
    GlobalButtonBody *showPaymentsButton() const { return payments_; }
    EhfInvoiceSection *ehfSection() const { return ehf_; }

private:
    GlobalButtonBody *pay_ = nullptr;
    GlobalButtonBody *manual_ = nullptr;
    GlobalButtonBody *payments_ = nullptr;
    EhfInvoiceSection *ehf_ = nullptr;
};

} // namespace palvik
