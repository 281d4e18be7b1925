// PaymentDialogOpener: how the entry opens the payment dialog on an order. The payment dialog
// installs its own; until then the default opens its placeholder and answers none.
#pragma once

#include "features/payment/payment_data.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class PaymentDialogOpener {
public:
    virtual ~PaymentDialogOpener() = default;

    // The result the dialog closed with; none when it closed without one.
    virtual QCoro::Task<std::optional<OrderPaymentModalResult>> open(QWidget *from, PaymentDialogOptions options,
                                                                     QString orderUid, QString storeUid);

    // The installed opener, else the default. The caller keeps ownership.
    static PaymentDialogOpener *current();
    static void install(PaymentDialogOpener *opener);
};

} // namespace palvik
