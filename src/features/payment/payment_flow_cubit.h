// PaymentFlowCubit: decides the steps of a payment (method choice, input, processing, use of
// pre-payments, status messages, unfinished receipt tasks, success, error, exit). Its state is
// the stack of steps, the last one on screen.
#pragma once

#include "core/cubit.h"
#include "features/payment/payment_session_repository.h"

#include <QSet>
#include <functional>
#include <variant>

namespace palvik {

struct PaymentFlowSelectPaymentMethodState {
    bool operator==(const PaymentFlowSelectPaymentMethodState &) const = default;
};

struct PaymentFlowPaymentMethodInputState {
    OrderPaymentMethod paymentMethod;
    // A fixed amount (the rest refund's total, negative).
    std::optional<qint64> amount;
    bool operator==(const PaymentFlowPaymentMethodInputState &) const = default;
};

// A new settlement (method and arguments) or one being resumed (settlement).
struct PaymentFlowProcessPaymentState {
    std::optional<OrderPaymentMethod> paymentMethod;
    std::optional<PaymentInputArgs> inputArgs;
    std::optional<Settlement> settlement;
    // The pre-payment that a rest refund part pays back.
    std::optional<QString> prePaymentSettlementUid;
    bool resumes() const { return settlement.has_value(); }
    bool operator==(const PaymentFlowProcessPaymentState &) const = default;
};

struct PaymentFlowUsePrePaymentsState {
    bool restRefundDone = false;
    int generation = 0;
    bool operator==(const PaymentFlowUsePrePaymentsState &) const = default;
};

struct PaymentFlowOrderStatusesState {
    OrderStatus orderStatus;
    bool operator==(const PaymentFlowOrderStatusesState &) const = default;
};

struct PaymentFlowOrderReceiptTasksState {
    Order order;
    Settlement settlement;
    // The unfinished ones.
    QList<BasicOrderReceiptTask> tasks;
    bool operator==(const PaymentFlowOrderReceiptTasksState &) const = default;
};

struct PaymentFlowSettlementCompletedState {
    Order order;
    Settlement settlement;
    bool operator==(const PaymentFlowSettlementCompletedState &) const = default;
};

struct PaymentFlowPrePaymentSettlementCompletedState {
    Order order;
    Settlement settlement;
    bool operator==(const PaymentFlowPrePaymentSettlementCompletedState &) const = default;
};

struct PaymentFlowErrorState {
    QString message;
    // What runs again; not part of equality.
    std::function<void()> onRetry;
    bool operator==(const PaymentFlowErrorState &other) const { return message == other.message; }
};

struct PaymentFlowExitedState {
    bool isOrderSettleStateComplete = false;
    bool openDeliverDialog = false;
    bool keepOrderOpen = false;
    bool operator==(const PaymentFlowExitedState &) const = default;
};

using PaymentFlowState =
    std::variant<PaymentFlowSelectPaymentMethodState, PaymentFlowPaymentMethodInputState,
                 PaymentFlowProcessPaymentState, PaymentFlowUsePrePaymentsState, PaymentFlowOrderStatusesState,
                 PaymentFlowOrderReceiptTasksState, PaymentFlowSettlementCompletedState,
                 PaymentFlowPrePaymentSettlementCompletedState, PaymentFlowErrorState, PaymentFlowExitedState>;

using PaymentFlowStack = QList<PaymentFlowState>;

// Status messages that concern the lines being paid (any, for the whole order).
bool hasRelevantOrderStatuses(const PaymentData &data);

class PaymentFlowCubit final : public Cubit<PaymentFlowStack> {
    Q_OBJECT
public:
    // Starts onInit.
    PaymentFlowCubit(PaymentDialogOptions options, PaymentSessionRepository &session, QObject *parent = nullptr);

    PaymentSessionRepository &session() const { return session_; }
    const PaymentDialogOptions &options() const { return options_; }

    void onInit(bool ignoreOrderStatuses = false);
    void onIgnoreOrderStatusesAndContinue();
    QCoro::Task<> onOpenPaymentMethods();
    void onValidPaymentMethodSelected(OrderPaymentMethod method, std::optional<qint64> amount = std::nullopt);
    void onValidPaymentMethodInputSubmitted(PaymentInputArgs args, OrderPaymentMethod method);
    void onCancelPaymentMethodInput();
    void onPrePaymentRestRefundMethodSelected(OrderPaymentMethod method, QList<PrePaymentRefundPart> parts);
    void onSettlementCompleted(Settlement settlement);
    void onSettlementCanceled(std::optional<bool> isInvoicePaymentSettlementComplete = std::nullopt);
    void onPrePaymentSettlementCompleted(Settlement settlement);
    QCoro::Task<> onRetryFailedTasks();
    void onIgnoreFailedTasks();
    void onResetOrExitPaymentFlow(std::optional<bool> isInvoicePaymentSettlementComplete = std::nullopt,
                                  std::optional<bool> isPrePaymentSettlementComplete = std::nullopt,
                                  std::optional<bool> keepOrderOpen = std::nullopt,
                                  std::optional<bool> openDeliverDialog = std::nullopt);
    QCoro::Task<> onExitPaymentFlow(std::optional<bool> isOrderSettleStateComplete = std::nullopt,
                                    std::optional<bool> openDeliverDialog = std::nullopt,
                                    std::optional<bool> keepOrderOpen = std::nullopt);
    void onClosePaymentFlow();

    void pushState(PaymentFlowState step);
    // Drops the top step; a single step stays.
    void popState();

    // Set by the success view while a service-order hand-out runs there.
    void setHandOutInProgress(bool value) { handOutInProgress_ = value; }
    bool isHandOutInProgress() const { return handOutInProgress_; }
    bool isRestRefundRunning() const { return !restRefundParts_.isEmpty(); }

    // Emits exactly these steps.
    void replaceStack(PaymentFlowStack steps);

private:
    void pushNextRefundPart();
    void stopRestRefund();
    std::optional<Settlement> lastCurrentSettlement() const;

    PaymentDialogOptions options_;
    PaymentSessionRepository &session_;
    bool handOutInProgress_ = false;
    QList<PrePaymentRefundPart> restRefundParts_;
    std::optional<OrderPaymentMethod> restRefundMethod_;
    QHash<PaymentMethodParameter, QString> restRefundParams_;
    QSet<QString> restRefundCompleted_;
    int restRefundsDone_ = 0;
};

} // namespace palvik
