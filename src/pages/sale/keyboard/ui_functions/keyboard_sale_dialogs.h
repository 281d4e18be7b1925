// The keyboard sale's ways out of the open order: the exit menu and the entries to payment
// (the open order, a pre-payment on it, a refund of pre-payments); and the dialogs that later
// screens own, opened by name until they land.
#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The exit menu of the open order; completes when the chosen action has.
QCoro::Task<> onOpenExitModal(QWidget *from);
QCoro::Task<> openProductGroupBrowserDialog(QWidget *from);
// The question whether the next order is to be VAT free.
QCoro::Task<> openVatFreeConfirmDialog(QWidget *from);
// The open order to the payment entry; adding a customer there sends the focus to the open
// sale's customer search. With prePayment a pre-payment on the open order, whose missing
// customer is added by the sale's add-customer action. True when the payment completed.
QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from, bool prePayment = false);
// A refund of what was pre-paid on the open order.
QCoro::Task<std::optional<bool>> onOpenPrePaymentRefundDialog(QWidget *from);

} // namespace palvik
