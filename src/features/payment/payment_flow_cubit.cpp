// The decisions between the steps of a payment.
#include "features/payment/payment_flow_cubit.h"

#include "features/payment/order_statuses_cubit.h"
#include "l10n/exception_message.h"
#include "features/sale/start_unawaited.h"

#include <QPointer>

namespace palvik {

namespace {

bool sameMethod(const OrderPaymentMethod &a, const OrderPaymentMethod &b) {
    return a.storePaymentMethodUid == b.storePaymentMethodUid && a.paymentCode == b.paymentCode;
}

} // namespace

bool hasRelevantOrderStatuses(const PaymentData &data) {
    const OrderStatusesState statuses{data};
    return !statuses.relevantOrderItemStatuses().isEmpty() || !statuses.relevantDeliveryStatuses().isEmpty();
}

PaymentFlowCubit::PaymentFlowCubit(PaymentDialogOptions options, PaymentSessionRepository &session, QObject *parent)
    : Cubit<PaymentFlowStack>(PaymentFlowStack{}, parent), options_(std::move(options)), session_(session) {
    onInit();
}

void PaymentFlowCubit::pushState(PaymentFlowState step) {
    PaymentFlowStack steps = state();
    steps << std::move(step);
    emit(std::move(steps));
}

void PaymentFlowCubit::popState() {
    if (state().size() < 2) return;
    PaymentFlowStack steps = state();
    steps.removeLast();
    emit(std::move(steps));
}

void PaymentFlowCubit::replaceStack(PaymentFlowStack steps) { emit(std::move(steps)); }

void PaymentFlowCubit::onInit(bool ignoreOrderStatuses) {
    const PaymentData &data = session_.data();
    if (!ignoreOrderStatuses && hasRelevantOrderStatuses(data)) {
        pushState(PaymentFlowOrderStatusesState{*data.orderStatus});
        return;
    }
    if (options_.type == PaymentTypeENUM::openOrder && data.hasRemainingPrePaymentAmountToSettle()) {
        const PrePaymentUsage usage = data.prePaymentUsage();
        if (mustUsePrePaymentFirst(data.isOrderItemsPayment(), usage) &&
            (std::min(usage.remainingPrePayment, usage.receiptRemaining) > 0 || usage.restToRefund() > 0)) {
            pushState(PaymentFlowUsePrePaymentsState{false, 0});
            return;
        }
    }
    if (const std::optional<Settlement> &resumed = session_.settlementInProgress()) {
        session_.setSettlementInProgress(true);
        pushState(PaymentFlowProcessPaymentState{std::nullopt, std::nullopt, *resumed, std::nullopt});
        return;
    }
    if (!options_.paymentMethod) {
        pushState(PaymentFlowSelectPaymentMethodState{});
        return;
    }
    const OrderPaymentMethod &method = *options_.paymentMethod;
    if (method.isCard() && !data.canChooseAgreement(method)) {
        PaymentInputArgs args;
        args.amountToSettle = data.getTotalRemainingAmount(method);
        pushState(PaymentFlowProcessPaymentState{method, args, std::nullopt, std::nullopt});
        return;
    }
    pushState(PaymentFlowPaymentMethodInputState{method, std::nullopt});
}

void PaymentFlowCubit::onIgnoreOrderStatusesAndContinue() { onInit(true); }

QCoro::Task<> PaymentFlowCubit::onOpenPaymentMethods() {
    QPointer self(this);
    std::exception_ptr failure;
    try {
        co_await session_.getOrderPaymentMethods();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        replaceStack({PaymentFlowErrorState{exceptionMessage(failure),
                                            [this] { startUnawaited(onOpenPaymentMethods()); }}});
        co_return;
    }
    replaceStack({PaymentFlowSelectPaymentMethodState{}});
}

void PaymentFlowCubit::onValidPaymentMethodSelected(OrderPaymentMethod method, std::optional<qint64> amount) {
    const bool direct = !method.hasParameters() && !session_.data().canChooseAgreement(method) &&
                        !method.isCashWithVisibilityListed() && !method.isExternalWithVisibilityListed() &&
                        !method.isCardWithVisibilityListed() && method.paymentCode != PaymentMethodCodeENUM::prePayment &&
                        method.paymentCode != PaymentMethodCodeENUM::loyaltyPoints;
    if (direct) {
        PaymentInputArgs args;
        args.amountToSettle = amount;
        pushState(PaymentFlowProcessPaymentState{std::move(method), std::move(args), std::nullopt, std::nullopt});
        return;
    }
    pushState(PaymentFlowPaymentMethodInputState{std::move(method), std::nullopt});
}

void PaymentFlowCubit::onValidPaymentMethodInputSubmitted(PaymentInputArgs args, OrderPaymentMethod method) {
    if (isRestRefundRunning()) {
        restRefundParams_ = args.params;
        pushNextRefundPart();
        return;
    }
    pushState(PaymentFlowProcessPaymentState{std::move(method), std::move(args), std::nullopt, std::nullopt});
}

void PaymentFlowCubit::onCancelPaymentMethodInput() {
    if (isRestRefundRunning()) {
        stopRestRefund();
        return;
    }
    if (!options_.paymentMethod) {
        popState();
        return;
    }
    if (session_.data().settleState() == OrderSettleStateENUM::inProgress) {
        replaceStack({PaymentFlowSelectPaymentMethodState{}});
        return;
    }
    const auto *input = state().isEmpty() ? nullptr : std::get_if<PaymentFlowPaymentMethodInputState>(&state().last());
    if (input && sameMethod(input->paymentMethod, *options_.paymentMethod)) {
        replaceStack({PaymentFlowExitedState{false, false, false}});
        return;
    }
    popState();
}

void PaymentFlowCubit::onPrePaymentRestRefundMethodSelected(OrderPaymentMethod method,
                                                            QList<PrePaymentRefundPart> parts) {
    if (parts.isEmpty()) return;
    const qint64 total = totalAmount(parts);
    restRefundMethod_ = method;
    restRefundParts_ = std::move(parts);
    restRefundCompleted_.clear();
    pushState(PaymentFlowPaymentMethodInputState{std::move(method), -total});
}

void PaymentFlowCubit::pushNextRefundPart() {
    if (restRefundParts_.isEmpty() || !restRefundMethod_) return;
    const PrePaymentRefundPart &part = restRefundParts_.first();
    PaymentInputArgs args;
    args.params = restRefundParams_;
    args.amountToSettle = -part.amount;
    pushState(PaymentFlowProcessPaymentState{*restRefundMethod_, std::move(args), std::nullopt, part.settlementUid});
}

void PaymentFlowCubit::stopRestRefund() {
    restRefundParts_.clear();
    restRefundMethod_.reset();
    restRefundParams_.clear();
    restRefundCompleted_.clear();
    PaymentFlowStack steps = state();
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        if (std::holds_alternative<PaymentFlowUsePrePaymentsState>(steps[i])) {
            steps.resize(i + 1);
            replaceStack(std::move(steps));
            return;
        }
    }
    popState();
}

std::optional<Settlement> PaymentFlowCubit::lastCurrentSettlement() const {
    const QList<Settlement> settlements = session_.data().currentSettlements();
    if (settlements.isEmpty()) return std::nullopt;
    return settlements.last();
}

void PaymentFlowCubit::onSettlementCompleted(Settlement settlement) {
    if (isRestRefundRunning()) {
        if (restRefundCompleted_.contains(settlement.settlementUid)) return;
        restRefundCompleted_.insert(settlement.settlementUid);
        restRefundParts_.removeFirst();
        if (!restRefundParts_.isEmpty()) {
            popState();
            pushNextRefundPart();
            return;
        }
        restRefundMethod_.reset();
        restRefundParams_.clear();
        restRefundCompleted_.clear();
        ++restRefundsDone_;
        replaceStack({PaymentFlowUsePrePaymentsState{true, restRefundsDone_}});
        return;
    }
    const PaymentData &data = session_.data();
    const Order order = data.order.value_or(Order{});
    if (data.allTasksComplete()) {
        if (data.isPrePaymentAny())
            pushState(PaymentFlowPrePaymentSettlementCompletedState{order, std::move(settlement)});
        else
            pushState(PaymentFlowSettlementCompletedState{order, std::move(settlement)});
        return;
    }
    pushState(PaymentFlowOrderReceiptTasksState{order, std::move(settlement), data.unfinishedTasks()});
}

void PaymentFlowCubit::onSettlementCanceled(std::optional<bool> isInvoicePaymentSettlementComplete) {
    if (isRestRefundRunning()) {
        stopRestRefund();
        return;
    }
    if (isInvoicePaymentSettlementComplete) {
        onResetOrExitPaymentFlow(isInvoicePaymentSettlementComplete);
        return;
    }
    const auto *top = state().isEmpty() ? nullptr : std::get_if<PaymentFlowProcessPaymentState>(&state().last());
    const bool startedDirectly = options_.paymentMethod && options_.paymentMethod->isCard() &&
                                 !session_.data().canChooseAgreement(*options_.paymentMethod);
    if ((top && top->resumes()) || startedDirectly) {
        onResetOrExitPaymentFlow();
        return;
    }
    popState();
}

void PaymentFlowCubit::onPrePaymentSettlementCompleted(Settlement settlement) {
    if (session_.data().settleState() == OrderSettleStateENUM::complete) {
        onSettlementCompleted(std::move(settlement));
        return;
    }
    replaceStack({});
    onInit();
}

QCoro::Task<> PaymentFlowCubit::onRetryFailedTasks() {
    QPointer self(this);
    const std::optional<Order> order = session_.data().order;
    if (!order || order->settlements.isEmpty()) co_return;
    // A failure passes on to the caller; the tasks step keeps the tasks it knows.
    const QList<BasicOrderReceiptTask> tasks =
        co_await session_.retryFailedReceiptTasks(order->settlements.last().orderReceiptUid);
    if (!self) co_return;
    for (const BasicOrderReceiptTask &task : tasks)
        if (task.status != OrderReceiptTaskStatusENUM::complete) co_return;
    onIgnoreFailedTasks();
}

void PaymentFlowCubit::onIgnoreFailedTasks() {
    const PaymentData &data = session_.data();
    pushState(PaymentFlowSettlementCompletedState{data.order.value_or(Order{}), lastCurrentSettlement().value_or(Settlement{})});
}

void PaymentFlowCubit::onResetOrExitPaymentFlow(std::optional<bool> isInvoicePaymentSettlementComplete,
                                                std::optional<bool> isPrePaymentSettlementComplete,
                                                std::optional<bool> keepOrderOpen,
                                                std::optional<bool> openDeliverDialog) {
    std::optional<bool> outcome =
        isInvoicePaymentSettlementComplete ? isInvoicePaymentSettlementComplete : isPrePaymentSettlementComplete;
    if (!outcome) {
        if (session_.data().settleState() != OrderSettleStateENUM::complete) {
            startUnawaited(onOpenPaymentMethods());
            return;
        }
        outcome = true;
    }
    startUnawaited(onExitPaymentFlow(outcome, openDeliverDialog, keepOrderOpen));
}

QCoro::Task<> PaymentFlowCubit::onExitPaymentFlow(std::optional<bool> isOrderSettleStateComplete,
                                                  std::optional<bool> openDeliverDialog,
                                                  std::optional<bool> keepOrderOpen) {
    QPointer self(this);
    if (handOutInProgress_) co_return;
    const std::optional<ReceiptResponse> receipt = session_.data().orderReceipt;
    const bool complete = isOrderSettleStateComplete.value_or(false);
    if (!complete && receipt && receipt->settleState == ReceiptStateENUM::inProgress) co_return;
    if (!complete && receipt && receipt->settleState == ReceiptStateENUM::notStarted) {
        std::exception_ptr failure;
        try {
            co_await session_.deleteOrderReceipt();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            replaceStack({PaymentFlowErrorState{exceptionMessage(failure),
                                                [this, isOrderSettleStateComplete, openDeliverDialog, keepOrderOpen] {
                                                    startUnawaited(onExitPaymentFlow(isOrderSettleStateComplete,
                                                                                     openDeliverDialog, keepOrderOpen));
                                                }}});
            co_return;
        }
    }
    replaceStack({PaymentFlowExitedState{complete, openDeliverDialog.value_or(false), keepOrderOpen.value_or(false)}});
}

void PaymentFlowCubit::onClosePaymentFlow() {
    const std::optional<Order> &order = session_.data().order;
    startUnawaited(onExitPaymentFlow(order && order->settleState == OrderSettleStateENUM::complete));
}

} // namespace palvik
