// PaymentServices: the one entry into payment as the other areas (the sale first) reach it. The
// application installs the payment's own at start; tests install fakes.
#pragma once

#include "features/payment/payment_data.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class PaymentServices {
public:
    virtual ~PaymentServices() = default;

    // True when the payment ended with the order (or invoice) fully settled, false when not,
    // none when nothing was opened.
    virtual QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from, PaymentDialogOptions options) = 0;

    // A featured method pressed on the sale: checked first, then the payment for the lines (the
    // whole order for none); false when nothing opened.
    virtual QCoro::Task<std::optional<bool>> onFeaturedPaymentMethodSelected(QWidget *from, OrderPaymentMethod method,
                                                                             std::optional<QList<OrderItem>> orderItems);

    // The installed services, or nullptr. The caller keeps ownership.
    static PaymentServices *current();
    static void install(PaymentServices *services);
};

// The payment's own services: the entry of open_payment_dialog.h.
class PaymentServicesImpl final : public PaymentServices {
public:
    // Takes itself out when it is still the installed one.
    ~PaymentServicesImpl() override;

    QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from, PaymentDialogOptions options) override;
};

} // namespace palvik
