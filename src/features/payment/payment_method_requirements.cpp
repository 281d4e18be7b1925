// The requirement check of payment methods; for now every method may be used.
#include "features/payment/payment_method_requirements.h"

namespace palvik {

namespace {
PaymentMethodRequirementsCheck &replacement() {
    static PaymentMethodRequirementsCheck check;
    return check;
}
} // namespace

void replacePaymentMethodRequirementsCheck(PaymentMethodRequirementsCheck check) { replacement() = std::move(check); }

QCoro::Task<bool> onValidatePaymentMethodRequirements(QWidget *from, PaymentMethodRequirementsArgs args) {
    if (const PaymentMethodRequirementsCheck check = replacement()) co_return co_await check(from, args);
    co_return true;
}

} // namespace palvik
