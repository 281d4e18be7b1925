// PaymentProcessingCubit: the state holder of the processing step. It creates one settlement (or
// takes over a running one), follows it by polling until it ends, refreshes the order and the
// receipt then, and carries out the user's cancel with its escalation to a forced delete.
#pragma once

#include "core/async_data.h"
#include "core/time_source.h"
#include "data/models/payment/settlement_create.h"
#include "features/payment/payment_session_repository.h"

#include <QSet>

#include <functional>

namespace palvik {

class PayexRepository;

struct PaymentProcessingState {
    AsyncData<Order> order;
    AsyncData<Settlement> settlement;
    AsyncState<> payexConnectionState;
    AsyncState<> pollingState;
    AsyncState<> cancelSettlementState;
    AsyncState<> settlementCompleteOrCancelledRefreshOrderState;
    AsyncState<> orderReceiptTasksState;
    bool isInvoicePayment = false;
    bool isPrePaymentRefund = false;
    // Raised in exactly one state: the one that offers the forced delete.
    bool canForceDelete = false;
    bool orderIsNotOpen = false;
    int settlementCancelAttempts = 0;
    // A retried invoice payment found the backend had taken the lost call: nothing more is made.
    bool invoicePaymentTaken = false;

    bool isSettlementInProgress() const;
    // Each text once, in their order.
    QList<PaymentMessage> paymentDisplayMessages() const;
    // The start of every change: the one-shot signal lowered.
    PaymentProcessingState next() const {
        PaymentProcessingState copy = *this;
        copy.canForceDelete = false;
        return copy;
    }

    bool operator==(const PaymentProcessingState &) const = default;
};

// The settlement has ended: terminated, complete or with a cancelled status.
bool isSettlementEnded(const Settlement &settlement);

struct PaymentProcessingArgs {
    std::optional<PaymentInputArgs> inputArgs;
    std::optional<OrderPaymentMethod> paymentMethod;
    // A running settlement to follow; nothing is created.
    std::optional<Settlement> settlement;
    std::optional<QString> prePaymentSettlementUid;
};

class PaymentProcessingCubit final : public PaymentSessionCubit<PaymentProcessingState> {
    Q_OBJECT
public:
    // Starts the start-up sequence at once.
    PaymentProcessingCubit(OrderRepository &orders, ReceiptRepository &receipts, PayexRepository &payex,
                           PaymentSessionRepository &session, PaymentProcessingArgs args, QObject *parent = nullptr);
    ~PaymentProcessingCubit() override;

    // Runs start-up again. After a creation whose outcome is unknown it first re-reads the order
    // (and receipt) and follows what the lost call made; nothing while a creation runs.
    void onRetryInit();
    QCoro::Task<> onProcessPayment();
    void onProcessExistingSettlement();
    QCoro::Task<> onCheckForSettlementStatus(std::optional<bool> checkPaymentStatus = std::nullopt);
    QCoro::Task<> onUserCanceledPayment(bool forceDelete, bool escalateToForceDelete = true);
    void close();

    bool isReceiptPayment() const { return session().orderReceipt().has_value(); }
    // A creation or its re-read is running.
    bool isCreating() const { return creating_; }

private:
    struct Made {
        std::optional<Order> order;
        std::optional<Settlement> settlement;
    };

    QCoro::Task<> onInit();
    void onStart();
    void startStatusPolling();
    void cancelStatusPolling(bool cancelForceDeleteTimer = false);
    // Tick 10: asks the provider, and polls on only while the settlement runs and the check held.
    QCoro::Task<> forcedCheck();
    QCoro::Task<Settlement> getSettlement(QString settlementUid, std::optional<bool> checkPaymentStatus);
    QCoro::Task<Order> getOrder();
    QCoro::Task<> tryGetOrderReceiptTasks(QString receiptUid);
    QCoro::Task<bool> checkIfSettlementIsCompleteOrCancelled(Settlement settlement);
    QCoro::Task<> onSettlementCompleteOrCancelled(Settlement settlement);
    QCoro::Task<Made> processOpenOrderSettlement();
    QCoro::Task<Made> processInvoicePaymentSettlement();
    QCoro::Task<Made> processPrePaymentSettlement();
    QCoro::Task<Made> processPrePaymentRefundSettlement();
    QCoro::Task<Settlement> createSettlement(const Order &order);
    // Sends one pre-payment or refund creation of the amount, then reads the order again.
    // Sends one creation of the amount, marked as unanswered until its answer came.
    QCoro::Task<Settlement> sendCreation(qint64 amount, std::function<QCoro::Task<Settlement>()> send);
    QCoro::Task<Made> sendCreationAndReRead(qint64 amount, std::function<QCoro::Task<Settlement>()> send);
    QCoro::Task<> deleteSettlement(QString settlementUid, bool forceDelete);
    // What the lost creation left, by the re-read; nothing when it made nothing.
    QCoro::Task<std::optional<Made>> findLostCreation();
    QCoro::Task<> followMade(Made made);
    void startPayExDisconnect();
    bool isPayExPayment() const;
    QString tenantUid() const;
    QList<SettlementParameterRequest> parameters(bool leaveOutEmpty) const;
    const Order &paymentOrder() const;
    void noteSettlements(const std::optional<Order> &order, const std::optional<ReceiptResponse> &receipt);
    std::optional<Settlement> currentSettlement() const { return state().settlement.data; }

    OrderRepository &orders_;
    ReceiptRepository &receipts_;
    PayexRepository &payex_;
    PaymentProcessingArgs args_;
    Timer pollingTimer_;
    Timer forceDeleteTimer_;
    int ticks_ = 0;
    // Polls are numbered; an answer older than the last applied one, or one after the end was
    // handled, is dropped.
    quint64 pollsSent_ = 0;
    quint64 lastPollApplied_ = 0;
    bool ended_ = false;
    bool disconnected_ = false;
    bool starting_ = false;
    bool creating_ = false;
    // The lost invoice payment was taken by the backend.
    bool invoiceTaken_ = false;
    // What this step made (or was given), followed on a retry instead of making another.
    std::optional<Settlement> createdSettlement_;
    // The order the backend made for an invoice payment; its settlements are read there.
    std::optional<Order> invoicePaymentOrder_;
    // A creation went out and its answer never came: the backend may hold what it made.
    bool creationUnanswered_ = false;
    // The amount of the last creation sent.
    std::optional<qint64> amountSent_;
    // Settlements that were there before this step made any.
    QSet<QString> notedSettlementUids_;
    std::optional<qint64> notedInvoicePaymentCount_;
};

} // namespace palvik
