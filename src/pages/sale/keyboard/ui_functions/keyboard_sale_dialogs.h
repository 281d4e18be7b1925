// The keyboard sale's dialogs that later screens own, opened by name until they land: the exit
// menu, the product group browser and the VAT-free question; and its entry to payment.
#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The exit menu of the open order.
QCoro::Task<> onOpenExitModal(QWidget *from);
QCoro::Task<> openProductGroupBrowserDialog(QWidget *from);
// The question whether the next order is to be VAT free.
QCoro::Task<> openVatFreeConfirmDialog(QWidget *from);
// The open order to the payment entry; adding a customer there sends the focus to the open
// sale's customer search. True when the payment completed.
QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from);

} // namespace palvik
