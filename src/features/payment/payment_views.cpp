// The payment dialog's views registered with its flow.
#include "features/payment/payment_views.h"

#include "features/payment/input/payment_method_input_view.h"
#include "features/payment/order_statuses_view.h"
#include "features/payment/payment_close_warning_dialog.h"
#include "features/payment/payment_flow.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_order_view_widget.h"
#include "features/payment/payment_dialog.h"
#include "features/payment/payment_processing_view.h"
#include "features/payment/payment_use_pre_payments_view.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "data/repository/repositories.h"

namespace palvik {

void registerPaymentViews() {
    PaymentFlowViews::registerStepView(PaymentFlowStepKind::selectPaymentMethod,
                                       [](const PaymentFlowState &, const PaymentFlowViewContext &context) -> QWidget * {
                                           return new PaymentMethodsView(context);
                                       });
    PaymentFlowViews::registerStepView(
        PaymentFlowStepKind::paymentMethodInput,
        [](const PaymentFlowState &step, const PaymentFlowViewContext &context) -> QWidget * {
            if (!qobject_cast<PaymentDialog *>(context.dialog)) return new QWidget;
            const auto &input = std::get<PaymentFlowPaymentMethodInputState>(step);
            return new PaymentMethodInputView(input.paymentMethod, input.amount, context);
        });
    PaymentFlowViews::registerStepView(
        PaymentFlowStepKind::processPayment, [](const PaymentFlowState &step, const PaymentFlowViewContext &context) -> QWidget * {
            auto *dialog = qobject_cast<PaymentDialog *>(context.dialog);
            if (!dialog) return new QWidget;
            return new PaymentProcessingView(std::get<PaymentFlowProcessPaymentState>(step), context,
                                             dialog->repositories().payexRepository());
        });
    PaymentFlowViews::registerStepView(
        PaymentFlowStepKind::settlementCompleted, [](const PaymentFlowState &step, const PaymentFlowViewContext &context) -> QWidget * {
            return new PaymentFlowSettlementCompletedView(std::get<PaymentFlowSettlementCompletedState>(step), context);
        });
    PaymentFlowViews::registerStepView(
        PaymentFlowStepKind::prePaymentSettlementCompleted,
        [](const PaymentFlowState &step, const PaymentFlowViewContext &context) -> QWidget * {
            return new PaymentFlowPrePaymentSettlementCompletedView(
                std::get<PaymentFlowPrePaymentSettlementCompletedState>(step), context);
        });
    PaymentFlowViews::registerStepView(
        PaymentFlowStepKind::usePrePayments, [](const PaymentFlowState &step, const PaymentFlowViewContext &context) -> QWidget * {
            return new PaymentUsePrePaymentsView(std::get<PaymentFlowUsePrePaymentsState>(step).restRefundDone, context);
        });
    PaymentFlowViews::registerStepView(PaymentFlowStepKind::orderStatuses,
                                       [](const PaymentFlowState &, const PaymentFlowViewContext &context) -> QWidget * {
                                           return new OrderStatusesView(context);
                                       });
    PaymentFlowViews::registerStepView(PaymentFlowStepKind::orderReceiptTasks,
                                       [](const PaymentFlowState &, const PaymentFlowViewContext &context) -> QWidget * {
                                           return new OrderReceiptTasksView(context);
                                       });
    PaymentFlowViews::registerOrderPanel([](OrderPaymentCubit &payment) -> QWidget * {
        return new PaymentOrderViewWidget(payment);
    });
    PaymentFlowViews::registerCloseNotice([](QWidget *from) { return PaymentCloseWarningDialog::open(from); });
}

} // namespace palvik
