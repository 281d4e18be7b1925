// The processing step's state holder: one creation per user action, polling on the time source,
// the end handled once, and the cancel with its escalation.
#include "features/payment/payment_processing_cubit.h"

#include "api/device_context.h"
#include "core/crash_reporter.h"
#include "data/models/enums/sale_enum_operations.h"
#include "data/repository/order_repository.h"
#include "data/repository/pay_ex.h"
#include "data/repository/payex_repository.h"
#include "data/repository/receipt_repository.h"
#include "features/sale/start_unawaited.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace palvik {

namespace {

constexpr qint64 pollIntervalMs = 3000;
constexpr int checkStatusTick = 10;
constexpr qint64 forceDeleteDelayMs = 4000;
constexpr qint64 receiptTasksWaitSeconds = 5;

// Thrown where the state holder went away during a call, so the caller drops everything after.
struct StepGone {};

QString payExErrorText(const PayExError &error) {
    return QStringLiteral("PayExError: ") + error.message + QStringLiteral(": ") +
           error.data.value_or(QStringLiteral("null"));
}

QString connectionErrorText(const std::exception_ptr &failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const PayExTerminalConnectionFailedException &e) {
        return payExErrorText(e.error());
    } catch (const PayExMessageQueCreateFailedException &e) {
        return payExErrorText(e.error());
    } catch (...) {
    }
    return exceptionMessage(failure);
}

bool anyInProgress(const QList<Settlement> &settlements) {
    return std::any_of(settlements.begin(), settlements.end(),
                       [](const Settlement &s) { return s.state == SettlementStateENUM::inProgress; });
}

} // namespace

bool isSettlementEnded(const Settlement &settlement) {
    return settlement.state == SettlementStateENUM::terminated || settlement.state == SettlementStateENUM::complete ||
           settlement.isCancelled();
}

bool PaymentProcessingState::isSettlementInProgress() const {
    return settlement.data && settlement.data->state == SettlementStateENUM::inProgress;
}

QList<PaymentMessage> PaymentProcessingState::paymentDisplayMessages() const {
    QList<PaymentMessage> out;
    if (!settlement.data) return out;
    QSet<QString> seen;
    for (const PaymentMessage &message : settlement.data->displayMessages) {
        if (seen.contains(message.message)) continue;
        seen.insert(message.message);
        out << message;
    }
    return out;
}

PaymentProcessingCubit::PaymentProcessingCubit(OrderRepository &orders, ReceiptRepository &receipts,
                                               PayexRepository &payex, PaymentSessionRepository &session,
                                               PaymentProcessingArgs args, QObject *parent)
    : PaymentSessionCubit<PaymentProcessingState>(PaymentProcessingState{}, session, parent), orders_(orders),
      receipts_(receipts), payex_(payex), args_(std::move(args)) {
    const PaymentDialogOptions &options = session.data().options;
    PaymentProcessingState initial;
    initial.isInvoicePayment = options.settlement.has_value();
    initial.isPrePaymentRefund =
        options.type == PaymentTypeENUM::prePaymentRefund || args_.prePaymentSettlementUid.has_value();
    emit(initial);
    noteSettlements(session.data().order, session.data().orderReceipt);
    if (options.settlement) notedInvoicePaymentCount_ = options.settlement->paymentCount;
    if (args_.settlement) createdSettlement_ = args_.settlement;
    startUnawaited(onInit());
}

PaymentProcessingCubit::~PaymentProcessingCubit() = default;

void PaymentProcessingCubit::noteSettlements(const std::optional<Order> &order,
                                             const std::optional<ReceiptResponse> &receipt) {
    if (order)
        for (const Settlement &s : order->settlements)
            notedSettlementUids_.insert(s.settlementUid);
    if (receipt)
        for (const Settlement &s : receipt->settlements)
            notedSettlementUids_.insert(s.settlementUid);
}

QString PaymentProcessingCubit::tenantUid() const { return requireDeviceContext().tenantUid(); }

bool PaymentProcessingCubit::isPayExPayment() const {
    if (args_.paymentMethod) return args_.paymentMethod->paymentCode == PaymentMethodCodeENUM::payexCard;
    if (args_.settlement) return args_.settlement->settlementCode == SettlementCodeENUM::payexCard;
    return false;
}

const Order &PaymentProcessingCubit::paymentOrder() const {
    static const Order none;
    if (invoicePaymentOrder_) return *invoicePaymentOrder_;
    return state().order.data ? *state().order.data : none;
}

QList<SettlementParameterRequest> PaymentProcessingCubit::parameters(bool leaveOutEmpty) const {
    QList<SettlementParameterRequest> out;
    if (!args_.inputArgs) return out;
    const auto &params = args_.inputArgs->params;
    // The method's order first; the hash has none of its own.
    QList<PaymentMethodParameter> keys;
    if (args_.paymentMethod)
        for (const PaymentMethodParameter &p : args_.paymentMethod->parameters)
            if (params.contains(p)) keys << p;
    QList<PaymentMethodParameter> rest;
    for (auto it = params.begin(); it != params.end(); ++it)
        if (!keys.contains(it.key())) rest << it.key();
    std::sort(rest.begin(), rest.end(),
              [](const PaymentMethodParameter &a, const PaymentMethodParameter &b) { return a.key < b.key; });
    keys << rest;
    for (const PaymentMethodParameter &key : keys) {
        const QString value = params.value(key);
        if (leaveOutEmpty && value.isEmpty()) continue;
        out << SettlementParameterRequest{key.key, value};
    }
    return out;
}

void PaymentProcessingCubit::onRetryInit() {
    if (starting_ || creating_ || isClosed()) return;
    startUnawaited(onInit());
}

QCoro::Task<> PaymentProcessingCubit::onInit() {
    QPointer self(this);
    starting_ = true;
    session().setSettlementInProgress(true);
    if (!isPayExPayment()) {
        onStart();
        co_return;
    }
    {
        PaymentProcessingState n = state().next();
        n.payexConnectionState = AsyncState<>::inProgress();
        emit(n);
    }
    std::exception_ptr failure;
    try {
        PayEx &link = payex_.payEx();
        co_await link.reconnection();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!failure) {
        onStart();
        co_return;
    }
    starting_ = false;
    PaymentProcessingState n = state().next();
    if (args_.settlement)
        n.settlement = AsyncData<Settlement>::complete(*args_.settlement);
    else
        session().setSettlementInProgress(false);
    n.payexConnectionState = AsyncState<>::failed(connectionErrorText(failure));
    if (session().order()) n.order = AsyncData<Order>::complete(*session().order());
    emit(n);
}

void PaymentProcessingCubit::onStart() {
    PaymentProcessingState n = state().next();
    n.payexConnectionState = AsyncState<>::complete();
    n.settlement = AsyncData<Settlement>::inProgress();
    emit(n);
    starting_ = false;
    if (args_.settlement)
        onProcessExistingSettlement();
    else
        startUnawaited(onProcessPayment());
}

void PaymentProcessingCubit::onProcessExistingSettlement() {
    if (!args_.settlement) return;
    startStatusPolling();
    PaymentProcessingState n = state().next();
    n.settlement = AsyncData<Settlement>::complete(*args_.settlement);
    if (session().order()) n.order = AsyncData<Order>::complete(*session().order());
    emit(n);
}

QCoro::Task<> PaymentProcessingCubit::onProcessPayment() {
    if (creating_ || isClosed()) co_return;
    QPointer self(this);
    creating_ = true;
    std::optional<Made> made;
    std::exception_ptr failure;
    try {
        made = co_await findLostCreation();
        if (!made) {
            const PaymentDialogOptions &options = session().data().options;
            if (options.type == PaymentTypeENUM::prePayment)
                made = co_await processPrePaymentSettlement();
            else if (options.type == PaymentTypeENUM::prePaymentRefund || args_.prePaymentSettlementUid)
                made = co_await processPrePaymentRefundSettlement();
            else if (!options.settlement)
                made = co_await processOpenOrderSettlement();
            else
                made = co_await processInvoicePaymentSettlement();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    creating_ = false;
    if (isClosed()) co_return;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const StepGone &) {
            co_return;
        } catch (...) {
        }
        // Keys only: the values may be a card's security code.
        QStringList keys;
        for (const SettlementParameterRequest &p : parameters(false))
            keys << p.key;
        const PaymentInputArgs input = args_.inputArgs.value_or(PaymentInputArgs{});
        developerLog(QStringLiteral("Error while processing payment\nPaymentInputArgs.params: [") +
                         keys.join(QStringLiteral(", ")) + QStringLiteral("]\nPaymentInputArgs.amountToSettle: ") +
                         (input.amountToSettle ? QString::number(*input.amountToSettle) : QStringLiteral("null")) +
                         QStringLiteral("\nPaymentInputArgs.tenantPaymentMethodAgreementUid: ") +
                         input.tenantPaymentMethodAgreementUid.value_or(QStringLiteral("null")),
                     QStringLiteral("PaymentProcessingCubit.onProcessPayment"));
        session().setSettlementInProgress(false);
        PaymentProcessingState n = state().next();
        n.settlement = AsyncData<Settlement>::failed(exceptionMessage(failure));
        emit(n);
        co_return;
    }
    if (invoiceTaken_) {
        session().setSettlementInProgress(false);
        PaymentProcessingState n = state().next();
        n.settlement = AsyncData<Settlement>::idle();
        n.invoicePaymentTaken = true;
        emit(n);
        co_return;
    }
    if (!made->settlement) {
        session().setSettlementInProgress(false);
        PaymentProcessingState n = state().next();
        n.settlement = AsyncData<Settlement>::failed(AppLocalizations::current().somethingWentWrong());
        emit(n);
        co_return;
    }
    const Settlement settlement = *made->settlement;
    if (settlement.state == SettlementStateENUM::inProgress)
        startStatusPolling();
    else
        session().setSettlementInProgress(false);
    PaymentProcessingState n = state().next();
    n.settlement = AsyncData<Settlement>::complete(settlement);
    if (made->order) n.order = AsyncData<Order>::complete(*made->order);
    emit(n);
}

QCoro::Task<std::optional<PaymentProcessingCubit::Made>> PaymentProcessingCubit::findLostCreation() {
    QPointer self(this);
    const auto alive = [&] {
        if (!self) throw StepGone{};
    };
    if (createdSettlement_) {
        // Made already: only read again what it is now.
        const QString uid = createdSettlement_->settlementUid;
        Order order = co_await getOrder();
        alive();
        Settlement settlement = co_await getSettlement(uid, std::nullopt);
        alive();
        createdSettlement_ = settlement;
        co_return Made{order, settlement};
    }
    if (!creationUnanswered_) co_return std::nullopt;
    const PaymentDialogOptions &options = session().data().options;
    if (options.settlement) {
        const QString invoiceUid = options.settlement->settlementUid;
        Order order = co_await session().getOrder();
        alive();
        for (const Settlement &s : order.settlements) {
            if (s.settlementUid != invoiceUid) continue;
            if (s.paymentCount > notedInvoicePaymentCount_.value_or(0)) {
                invoiceTaken_ = true;
                creationUnanswered_ = false;
                co_return Made{order, std::nullopt};
            }
        }
        creationUnanswered_ = false;
        co_return std::nullopt;
    }
    Order order = co_await session().getOrder();
    alive();
    QList<Settlement> candidates = order.settlements;
    if (isReceiptPayment()) {
        ReceiptResponse receipt = co_await session().getOrderReceipt();
        alive();
        candidates << receipt.settlements;
    }
    const SettlementCodeENUM code =
        args_.paymentMethod ? settlementCodeToEnum(args_.paymentMethod->settlementCode) : SettlementCodeENUM::unknown;
    creationUnanswered_ = false;
    for (const Settlement &s : candidates) {
        if (notedSettlementUids_.contains(s.settlementUid) || s.settlementCode != code || s.amount != amountSent_)
            continue;
        createdSettlement_ = s;
        if (s.state == SettlementStateENUM::complete && !s.orderReceiptUid.isEmpty()) {
            co_await tryGetOrderReceiptTasks(s.orderReceiptUid);
            alive();
        }
        co_return Made{order, s};
    }
    co_return std::nullopt;
}

QCoro::Task<Order> PaymentProcessingCubit::getOrder() {
    if (invoicePaymentOrder_) {
        const QString uid = invoicePaymentOrder_->orderUid;
        const QString store = invoicePaymentOrder_->storeUid;
        const QString tenant = tenantUid();
        Order order = co_await orders_.getOrder(uid, store, tenant);
        co_return order;
    }
    Order order = co_await session().getOrder();
    co_return order;
}

QCoro::Task<Settlement> PaymentProcessingCubit::getSettlement(QString settlementUid,
                                                              std::optional<bool> checkPaymentStatus) {
    const QString tenant = tenantUid();
    const QString store = session().storeUid();
    if (isReceiptPayment()) {
        const QString receiptUid = session().orderReceipt()->orderReceiptUid;
        Settlement s = co_await receipts_.getSettlementOnReceipt(checkPaymentStatus, receiptUid, settlementUid, store,
                                                                 tenant);
        co_return s;
    }
    const QString orderUid = invoicePaymentOrder_ ? invoicePaymentOrder_->orderUid : session().orderUid();
    Settlement s = co_await orders_.getOrderSettlement(checkPaymentStatus, orderUid, settlementUid, store, tenant);
    co_return s;
}

QCoro::Task<> PaymentProcessingCubit::tryGetOrderReceiptTasks(QString receiptUid) {
    QPointer self(this);
    {
        PaymentProcessingState n = state().next();
        n.orderReceiptTasksState = AsyncState<>::inProgress();
        emit(n);
    }
    bool failed = false;
    try {
        co_await session().getOrderReceiptTasks(receiptUid, receiptTasksWaitSeconds);
    } catch (...) {
        failed = true;
    }
    if (!self) co_return;
    PaymentProcessingState n = state().next();
    n.orderReceiptTasksState = failed ? AsyncState<>::failed(QString()) : AsyncState<>::complete();
    emit(n);
}

QCoro::Task<Settlement> PaymentProcessingCubit::createSettlement(const Order &order) {
    const QString tenant = tenantUid();
    const OrderPaymentMethod method = args_.paymentMethod.value_or(OrderPaymentMethod{});
    const PaymentInputArgs input = args_.inputArgs.value_or(PaymentInputArgs{});
    if (!isReceiptPayment()) {
        OrderSettlementCreate request;
        request.amount = input.amountToSettle.value_or(order.settlementTotals.remaining);
        request.parameters = parameters(true);
        request.storePaymentMethodUid = method.storePaymentMethodUid;
        request.tenantPaymentMethodAgreementUid = input.tenantPaymentMethodAgreementUid;
        const QString orderUid = session().orderUid();
        const QString store = session().storeUid();
        std::function<QCoro::Task<Settlement>()> send = [this, request, orderUid, store, tenant] {
            return orders_.createOrderSettlement(request, orderUid, store, tenant);
        };
        Settlement s = co_await sendCreation(request.amount, std::move(send));
        co_return s;
    }
    const ReceiptResponse receipt = *session().orderReceipt();
    SettlementCreate request;
    request.amount = input.amountToSettle.value_or(receipt.settlementTotals.remaining);
    request.settlementCode = method.settlementCode;
    request.parameters = parameters(true);
    request.tenantPaymentMethodAgreementUid = input.tenantPaymentMethodAgreementUid;
    const QString receiptUid = receipt.orderReceiptUid;
    const QString store = order.storeUid;
    std::function<QCoro::Task<Settlement>()> send = [this, request, receiptUid, store, tenant] {
        return receipts_.createSettlementOnReceipt(request, receiptUid, store, tenant);
    };
    Settlement s = co_await sendCreation(request.amount, std::move(send));
    co_return s;
}

QCoro::Task<PaymentProcessingCubit::Made> PaymentProcessingCubit::processOpenOrderSettlement() {
    QPointer self(this);
    const auto alive = [&] {
        if (!self) throw StepGone{};
    };
    Order order = co_await getOrder();
    alive();
    if (order.orderState != OrderOrderStateENUM::open) {
        session().setSettlementInProgress(false);
        PaymentProcessingState n = state().next();
        n.settlement = AsyncData<Settlement>::idle();
        n.orderIsNotOpen = true;
        emit(n);
        co_return Made{order, std::nullopt};
    }
    Settlement settlement = co_await createSettlement(order);
    alive();
    Order after = co_await getOrder();
    alive();
    if (settlement.state == SettlementStateENUM::complete && !settlement.orderReceiptUid.isEmpty()) {
        co_await tryGetOrderReceiptTasks(settlement.orderReceiptUid);
        alive();
    }
    if (isReceiptPayment()) {
        co_await session().getOrderReceipt();
        alive();
    }
    co_return Made{after, settlement};
}

QCoro::Task<PaymentProcessingCubit::Made> PaymentProcessingCubit::processInvoicePaymentSettlement() {
    const Settlement invoice = *session().data().options.settlement;
    const OrderPaymentMethod method = args_.paymentMethod.value_or(OrderPaymentMethod{});
    const PaymentInputArgs input = args_.inputArgs.value_or(PaymentInputArgs{});
    OrderSettlementCreate request;
    request.amount = input.amountToSettle.value_or(invoice.balanceAmount());
    request.parameters = parameters(false);
    request.storePaymentMethodUid = method.storePaymentMethodUid;
    const QString orderUid = session().orderUid();
    const QString invoiceUid = invoice.settlementUid;
    const QString store = session().storeUid();
    const QString tenant = tenantUid();
    QPointer self(this);
    amountSent_ = request.amount;
    creationUnanswered_ = true;
    Order paid = co_await orders_.createPaymentForSettlement(request, orderUid, invoiceUid, store, tenant);
    if (!self) throw StepGone{};
    creationUnanswered_ = false;
    invoicePaymentOrder_ = paid;
    std::optional<Settlement> settlement;
    if (!paid.settlements.isEmpty()) settlement = paid.settlements.first();
    createdSettlement_ = settlement;
    co_return Made{paid, settlement};
}

QCoro::Task<PaymentProcessingCubit::Made> PaymentProcessingCubit::processPrePaymentSettlement() {
    QPointer self(this);
    const auto alive = [&] {
        if (!self) throw StepGone{};
    };
    Order order = co_await getOrder();
    alive();
    const OrderPaymentMethod method = args_.paymentMethod.value_or(OrderPaymentMethod{});
    const PaymentInputArgs input = args_.inputArgs.value_or(PaymentInputArgs{});
    SettlementCreate request;
    request.amount = input.amountToSettle.value_or(order.settlementTotals.remaining);
    request.settlementCode = method.settlementCode;
    request.parameters = parameters(false);
    const QString orderUid = order.orderUid;
    const QString store = order.storeUid;
    const QString tenant = tenantUid();
    std::function<QCoro::Task<Settlement>()> send = [this, request, orderUid, store, tenant] {
        return orders_.createOrderPrePaymentSettlement(request, orderUid, store, tenant);
    };
    Made made = co_await sendCreationAndReRead(request.amount, std::move(send));
    co_return made;
}

QCoro::Task<PaymentProcessingCubit::Made> PaymentProcessingCubit::processPrePaymentRefundSettlement() {
    QPointer self(this);
    const auto alive = [&] {
        if (!self) throw StepGone{};
    };
    Order order = co_await getOrder();
    alive();
    const PaymentDialogOptions &options = session().data().options;
    const OrderPaymentMethod method = args_.paymentMethod.value_or(OrderPaymentMethod{});
    const PaymentInputArgs input = args_.inputArgs.value_or(PaymentInputArgs{});
    SettlementRefundCreate request;
    if (input.amountToSettle)
        request.amount = *input.amountToSettle;
    else if (options.refundAmount)
        request.amount = -*options.refundAmount;
    else if (options.selectedPrePaymentSettlement)
        request.amount = options.selectedPrePaymentSettlement->amount;
    else
        request.amount = order.settlementTotals.remainingPrePayment;
    if (args_.prePaymentSettlementUid)
        request.referencingSettlementUid = *args_.prePaymentSettlementUid;
    else if (options.selectedPrePaymentSettlement)
        request.referencingSettlementUid = options.selectedPrePaymentSettlement->settlementUid;
    else if (const std::optional<Settlement> pre = order.prePaymentSettlement())
        request.referencingSettlementUid = pre->settlementUid;
    request.settlementCode = method.settlementCode;
    request.parameters = parameters(false);
    const QString orderUid = order.orderUid;
    const QString store = order.storeUid;
    const QString tenant = tenantUid();
    std::function<QCoro::Task<Settlement>()> send = [this, request, orderUid, store, tenant] {
        return orders_.createOrderPrePaymentRefundSettlement(request, orderUid, store, tenant);
    };
    Made made = co_await sendCreationAndReRead(request.amount, std::move(send));
    co_return made;
}

QCoro::Task<PaymentProcessingCubit::Made>
PaymentProcessingCubit::sendCreationAndReRead(qint64 amount, std::function<QCoro::Task<Settlement>()> send) {
    QPointer self(this);
    Settlement settlement = co_await sendCreation(amount, std::move(send));
    if (!self) throw StepGone{};
    Order after = co_await getOrder();
    if (!self) throw StepGone{};
    co_return Made{after, settlement};
}

QCoro::Task<Settlement> PaymentProcessingCubit::sendCreation(qint64 amount,
                                                             std::function<QCoro::Task<Settlement>()> send) {
    QPointer self(this);
    // Marked before it goes out: a lost answer is then looked for on the retry, never resent.
    amountSent_ = amount;
    creationUnanswered_ = true;
    QCoro::Task<Settlement> call = send();
    Settlement settlement = co_await std::move(call);
    if (!self) throw StepGone{};
    creationUnanswered_ = false;
    createdSettlement_ = settlement;
    co_return settlement;
}

void PaymentProcessingCubit::startStatusPolling() {
    pollingTimer_.stop();
    ticks_ = 0;
    pollingTimer_.startRepeating(pollIntervalMs, [this] {
        ++ticks_;
        if (ticks_ < checkStatusTick) {
            startUnawaited(onCheckForSettlementStatus(false));
            return;
        }
        pollingTimer_.stop();
        startUnawaited(forcedCheck());
    });
}

QCoro::Task<> PaymentProcessingCubit::forcedCheck() {
    QPointer self(this);
    co_await onCheckForSettlementStatus(true);
    if (!self || isClosed() || ended_) co_return;
    if (state().isSettlementInProgress() && !state().pollingState.isError()) startStatusPolling();
}

void PaymentProcessingCubit::cancelStatusPolling(bool cancelForceDeleteTimer) {
    pollingTimer_.stop();
    if (cancelForceDeleteTimer) forceDeleteTimer_.stop();
}

QCoro::Task<> PaymentProcessingCubit::onCheckForSettlementStatus(std::optional<bool> checkPaymentStatus) {
    const std::optional<Settlement> current = currentSettlement();
    if (!current || ended_ || isClosed()) co_return;
    QPointer self(this);
    const quint64 serial = ++pollsSent_;
    {
        PaymentProcessingState n = state().next();
        n.pollingState = AsyncState<>::inProgress();
        emit(n);
    }
    std::optional<Settlement> read;
    std::exception_ptr failure;
    try {
        read = co_await getSettlement(current->settlementUid, checkPaymentStatus);
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the newest answer counts, and none once the end is handled.
    if (!self || isClosed() || ended_ || serial <= lastPollApplied_) co_return;
    lastPollApplied_ = serial;
    if (failure) {
        PaymentProcessingState n = state().next();
        n.pollingState = AsyncState<>::failed(exceptionMessage(failure));
        emit(n);
        co_return;
    }
    if (read->state != SettlementStateENUM::inProgress) session().setSettlementInProgress(false);
    const bool ended = co_await checkIfSettlementIsCompleteOrCancelled(*read);
    if (!self || ended) co_return;
    PaymentProcessingState n = state().next();
    n.settlement = AsyncData<Settlement>::complete(*read);
    n.pollingState = AsyncState<>::complete();
    emit(n);
}

QCoro::Task<bool> PaymentProcessingCubit::checkIfSettlementIsCompleteOrCancelled(Settlement settlement) {
    if (!isSettlementEnded(settlement)) co_return false;
    if (ended_) co_return true;
    ended_ = true;
    QPointer self(this);
    cancelStatusPolling(true);
    co_await onSettlementCompleteOrCancelled(settlement);
    if (!self) co_return true;
    if (settlement.settlementCode == SettlementCodeENUM::payexCard) startPayExDisconnect();
    co_return true;
}

void PaymentProcessingCubit::startPayExDisconnect() {
    if (disconnected_ || !payex_.hasPayEx()) return;
    disconnected_ = true;
    startUnawaited(payex_.payEx().disconnect());
}

QCoro::Task<> PaymentProcessingCubit::onSettlementCompleteOrCancelled(Settlement settlement) {
    QPointer self(this);
    {
        PaymentProcessingState n = state().next();
        n.settlementCompleteOrCancelledRefreshOrderState = AsyncState<>::inProgress();
        emit(n);
    }
    std::optional<Order> order;
    std::exception_ptr failure;
    try {
        Order read = co_await getOrder();
        if (!self) throw StepGone{};
        if (read.settleState == OrderSettleStateENUM::complete && !settlement.orderReceiptUid.isEmpty()) {
            co_await tryGetOrderReceiptTasks(settlement.orderReceiptUid);
            if (!self) throw StepGone{};
        }
        if (isReceiptPayment()) {
            co_await session().getOrderReceipt();
            if (!self) throw StepGone{};
        }
        order = read;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure) {
        // The retry of the screen reads the settlement again and ends anew.
        ended_ = false;
        PaymentProcessingState n = state().next();
        n.settlementCompleteOrCancelledRefreshOrderState = AsyncState<>::failed(exceptionMessage(failure));
        emit(n);
        co_return;
    }
    PaymentProcessingState n = state().next();
    n.settlementCompleteOrCancelledRefreshOrderState = AsyncState<>::complete();
    n.settlement = AsyncData<Settlement>::complete(settlement);
    n.order = AsyncData<Order>::complete(*order);
    n.cancelSettlementState = AsyncState<>::idle();
    emit(n);
}

QCoro::Task<> PaymentProcessingCubit::deleteSettlement(QString settlementUid, bool forceDelete) {
    const QString tenant = tenantUid();
    const QString store = session().storeUid();
    if (isReceiptPayment()) {
        const QString receiptUid = session().orderReceipt()->orderReceiptUid;
        const std::optional<bool> force = forceDelete;
        co_await receipts_.deleteSettlementOnReceipt(receiptUid, settlementUid, store, tenant, force);
        co_return;
    }
    const QString orderUid = invoicePaymentOrder_ ? invoicePaymentOrder_->orderUid : session().orderUid();
    const std::optional<bool> force = forceDelete;
    co_await orders_.deleteOrderSettlement(orderUid, settlementUid, store, tenant, force);
}

QCoro::Task<> PaymentProcessingCubit::onUserCanceledPayment(bool forceDelete, bool escalateToForceDelete) {
    if (isClosed() || state().settlementCompleteOrCancelledRefreshOrderState.isInProgress()) co_return;
    const std::optional<Settlement> current = currentSettlement();
    if (!current) co_return;
    QPointer self(this);
    const bool ended = co_await checkIfSettlementIsCompleteOrCancelled(*current);
    if (!self || ended || isClosed()) co_return;
    if (state().cancelSettlementState.isInProgress()) co_return;
    const int attempts = state().settlementCancelAttempts + 1;
    const bool forced = forceDelete || (escalateToForceDelete && attempts > 1);
    {
        PaymentProcessingState n = state().next();
        n.cancelSettlementState = AsyncState<>::inProgress();
        n.settlementCancelAttempts = attempts;
        emit(n);
    }
    const QString uid = current->settlementUid;
    std::exception_ptr failure;
    try {
        co_await deleteSettlement(uid, forced);
        if (!self) throw StepGone{};
        Order order = co_await getOrder();
        if (!self) throw StepGone{};
        std::optional<ReceiptResponse> receipt;
        if (isReceiptPayment()) {
            receipt = co_await session().getOrderReceipt();
            if (!self) throw StepGone{};
        }
        const OrderSettleStateENUM settleState =
            invoicePaymentOrder_ ? order.settleState : session().data().settleState();
        const bool stillInProgress = anyInProgress(receipt ? receipt->settlements : order.settlements);
        if (forced && stillInProgress && !state().pollingState.isInProgress()) {
            const QString subject = receipt ? QStringLiteral("Receipt with uid ") + receipt->orderReceiptUid
                                            : QStringLiteral("Order with uid ") + order.orderUid;
            reportMessage(subject + QStringLiteral(" has settlements in progress after force delete (and we are not polling)"),
                          CrashLevel::error);
        }
        if (settleState != OrderSettleStateENUM::inProgress) session().setSettlementInProgress(false);
        {
            PaymentProcessingState n = state().next();
            n.order = AsyncData<Order>::complete(order);
            emit(n);
        }
        forceDeleteTimer_.stop();
        if (forced) {
            Settlement read = co_await getSettlement(uid, std::nullopt);
            if (!self) throw StepGone{};
            if (read.state == SettlementStateENUM::complete || read.state == SettlementStateENUM::terminated) {
                if (read.settlementCode == SettlementCodeENUM::payexCard && payex_.hasPayEx() && !disconnected_) {
                    disconnected_ = true;
                    co_await payex_.payEx().disconnect();
                    if (!self) throw StepGone{};
                }
                session().setSettlementInProgress(false);
            }
            PaymentProcessingState n = state().next();
            n.settlement = AsyncData<Settlement>::complete(read);
            emit(n);
        } else {
            forceDeleteTimer_.start(forceDeleteDelayMs, [this] {
                if (isClosed() || !state().isSettlementInProgress()) return;
                PaymentProcessingState n = state().next();
                n.canForceDelete = true;
                n.cancelSettlementState = AsyncState<>::idle();
                emit(n);
            });
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const StepGone &) {
            co_return;
        } catch (...) {
        }
        const bool retryForced = !forced && escalateToForceDelete;
        PaymentProcessingState n = state().next();
        n.cancelSettlementState = AsyncState<>::failed(exceptionMessage(failure));
        n.canForceDelete = !forced && !escalateToForceDelete && state().isSettlementInProgress();
        emit(n);
        if (retryForced) {
            startUnawaited(onUserCanceledPayment(true));
        } else if (!escalateToForceDelete) {
            PaymentProcessingState idle = state().next();
            idle.cancelSettlementState = AsyncState<>::idle();
            emit(idle);
        }
        co_return;
    }
}

void PaymentProcessingCubit::close() {
    pollingTimer_.stop();
    forceDeleteTimer_.stop();
    PaymentSessionCubit<PaymentProcessingState>::close();
}

} // namespace palvik
