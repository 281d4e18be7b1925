// The installed payment services.
#include "features/payment/payment_services.h"

#include "features/payment/open_payment_dialog.h"
#include "features/payment/payment_method_requirements.h"

namespace palvik {

namespace {
PaymentServices *installed = nullptr;
}

PaymentServices *PaymentServices::current() { return installed; }
void PaymentServices::install(PaymentServices *services) { installed = services; }

QCoro::Task<std::optional<bool>> PaymentServices::onFeaturedPaymentMethodSelected(QWidget *from,
                                                                                 OrderPaymentMethod method,
                                                                                 std::optional<QList<OrderItem>> orderItems) {
    co_return co_await palvik::onFeaturedPaymentMethodSelected(from, std::move(method), std::move(orderItems));
}

PaymentServicesImpl::~PaymentServicesImpl() {
    if (PaymentServices::current() == this) PaymentServices::install(nullptr);
}

QCoro::Task<std::optional<bool>> PaymentServicesImpl::onOpenPaymentDialog(QWidget *from, PaymentDialogOptions options) {
    co_return co_await palvik::onOpenPaymentDialog(from, std::move(options));
}

} // namespace palvik
