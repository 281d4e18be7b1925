// The payment dialog's views registered with its flow.
#include "features/payment/payment_views.h"

#include "features/payment/payment_close_warning_dialog.h"
#include "features/payment/payment_flow.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_order_view_widget.h"

namespace palvik {

void registerPaymentViews() {
    PaymentFlowViews::registerStepView(PaymentFlowStepKind::selectPaymentMethod,
                                       [](const PaymentFlowState &, const PaymentFlowViewContext &context) -> QWidget * {
                                           return new PaymentMethodsView(context);
                                       });
    PaymentFlowViews::registerOrderPanel([](OrderPaymentCubit &payment) -> QWidget * {
        return new PaymentOrderViewWidget(payment);
    });
    PaymentFlowViews::registerCloseNotice([](QWidget *from) { return PaymentCloseWarningDialog::open(from); });
}

} // namespace palvik
