// The receipt details state holder.
#include "features/orders/receipt_details/receipt_details_cubit.h"

#include "app/device_manager.h"
#include "core/user_manager.h"
#include "data/models/auth/teskal_user_x.h"
#include "data/models/device/device_info.h"
#include "data/models/payment/settlement_create.h"
#include "data/repository/ehf_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

namespace {

QStringList taskStatusTexts(const QList<OrderReceiptTask> &tasks) {
    QStringList out;
    out.reserve(tasks.size());
    for (const OrderReceiptTask &task : tasks) out << enumName(task.type) + u':' + enumName(task.status);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

bool haveSameTaskStatuses(const QList<OrderReceiptTask> &previous, const QList<OrderReceiptTask> &current) {
    return taskStatusTexts(previous) == taskStatusTexts(current);
}

ReceiptDetailsState ReceiptDetailsState::next() const {
    ReceiptDetailsState s = *this;
    s.retryTasksState = {};
    s.sendEhfInvoiceState = {};
    s.updateSettlementState = {};
    s.reloadReceiptState = {};
    return s;
}

std::optional<Settlement> ReceiptDetailsState::invoiceSettlement() const {
    for (const Settlement &s : receipt.settlements)
        if (s.settlementCode == SettlementCodeENUM::invoice && s.state == SettlementStateENUM::complete) return s;
    return std::nullopt;
}

bool ReceiptDetailsState::hasTasksInProgress() const {
    if (!tasks.isComplete()) return false;
    return std::any_of(tasks.value().begin(), tasks.value().end(), [](const OrderReceiptTask &t) {
        return t.status == OrderReceiptTaskStatusENUM::pending || t.status == OrderReceiptTaskStatusENUM::inProgress;
    });
}

bool ReceiptDetailsState::showGiftcardButton() const {
    return std::any_of(receipt.items.begin(), receipt.items.end(), [](const OrderItem &item) {
        return item.isTeskalGiftcard() && item.quantityOrdered >= 0 && item.isFullyDelivered();
    });
}

bool ReceiptDetailsState::hasEhfInvoice() const {
    return tenantHasEhfExtension && customer && customer->ehf.enabled &&
           hasInvoiceSettlement();
}

bool ReceiptDetailsState::showInvoicePaymentsButton() const {
    return !tenantSendsInvoicesExternally && hasInvoiceSettlement();
}

bool ReceiptDetailsState::showInvoiceRegisterManualPaymentButton() const {
    return userMayTakePayments && !tenantSendsInvoicesExternally && hasInvoiceSettlement();
}

ReceiptDetailsCubit::ReceiptDetailsCubit(std::optional<Customer> customer, EhfRepository &ehfRepository, Order order,
                                         OrderRepository &orderRepository, ReceiptResponse receipt,
                                         ReceiptRepository &receiptRepository, DeviceManager &device, QObject *parent)
    : Cubit<ReceiptDetailsState>(ReceiptDetailsState{}, parent), device_(device), ehfRepository_(ehfRepository),
      orderRepository_(orderRepository), receiptRepository_(receiptRepository) {
    ReceiptDetailsState initial;
    initial.receipt = std::move(receipt);
    initial.order = std::move(order);
    initial.customer = std::move(customer);
    const DeviceInfo &info = device_.deviceInfo();
    initial.tenantHasEhfExtension = info.tenantHasEHFExtension();
    initial.tenantSendsInvoicesExternally = info.tenantInfo.settings.sendInvoicesExternally;
    initial.userMayTakePayments = canAccess(UserManager::instance().user(), PermissionENUM::payment);
    emit(std::move(initial));
}

ReceiptDetailsCubit::~ReceiptDetailsCubit() { pollTimer_.stop(); }

QString ReceiptDetailsCubit::tenantUid() const { return device_.tenantUid(); }

QCoro::Task<ReceiptResponse> ReceiptDetailsCubit::fetchReceipt() {
    const ReceiptResponse &receipt = state().receipt;
    const QString receiptUid = receipt.orderReceiptUid;
    const QString storeUid = receipt.storeUid;
    const QString tenant = tenantUid();
    co_return co_await receiptRepository_.getReceipt(receiptUid, storeUid, tenant);
}

void ReceiptDetailsCubit::emitInBackground(ReceiptDetailsState next, bool keepReloadState) {
    const ReceiptDetailsState &now = state();
    next.retryTasksState = now.retryTasksState;
    next.sendEhfInvoiceState = now.sendEhfInvoiceState;
    next.updateSettlementState = now.updateSettlementState;
    if (keepReloadState) next.reloadReceiptState = now.reloadReceiptState;
    emit(std::move(next));
}

void ReceiptDetailsCubit::onInit() {
    startUnawaited(onReloadTasks());
    startUnawaited(getEhfStatus());
}

QCoro::Task<> ReceiptDetailsCubit::onReloadTasks() {
    QPointer self(this);
    const int generation = ++reloadGeneration_;
    const bool hadList = state().tasks.isComplete();
    if (!hadList) {
        ReceiptDetailsState s = state();
        s.tasks = AsyncData<QList<OrderReceiptTask>>::inProgress();
        emitInBackground(std::move(s));
    }
    const ReceiptResponse receipt = state().receipt;
    const QString tenant = tenantUid();
    std::exception_ptr failure;
    QList<OrderReceiptTask> tasks;
    try {
        tasks = co_await receiptRepository_.listReceiptTasks(receipt.orderReceiptUid, receipt.storeUid, tenant);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != reloadGeneration_) co_return;
    if (failure) {
        ReceiptDetailsState s = state();
        if (!s.tasks.isComplete()) {
            s.tasks = AsyncData<QList<OrderReceiptTask>>::failed(exceptionMessage(failure));
            emitInBackground(std::move(s));
        } else {
            s.reloadReceiptState = AsyncState<>::failed(exceptionMessage(failure));
            emitInBackground(std::move(s), false);
        }
        co_return;
    }
    ReceiptDetailsState s = state();
    if (s.tasks.isComplete() && !haveSameTaskStatuses(s.tasks.value(), tasks)) s.wasUpdated = true;
    s.tasks = AsyncData<QList<OrderReceiptTask>>::complete(std::move(tasks));
    emitInBackground(std::move(s));
    scheduleNextPoll();
}

void ReceiptDetailsCubit::scheduleNextPoll() {
    pollTimer_.stop();
    if (isClosed()) return;
    if (!state().hasTasksInProgress() || pollCount_ >= maxPolls) return;
    QPointer self(this);
    pollTimer_.start(pollIntervalMs, [self] {
        if (!self) return;
        ++self->pollCount_;
        startUnawaited(self->onReloadTasks());
    });
}

QCoro::Task<> ReceiptDetailsCubit::onRetryTasks() {
    QPointer self(this);
    {
        ReceiptDetailsState s = state().next();
        s.retryTasksState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const ReceiptResponse receipt = state().receipt;
    const QString tenant = tenantUid();
    QList<OrderReceiptTask> tasks;
    try {
        tasks = co_await receiptRepository_.retryFailedReceiptTasks(receipt.orderReceiptUid, receipt.storeUid, tenant);
    } catch (...) {
        if (!self) co_return;
        ReceiptDetailsState s = state().next();
        s.retryTasksState = AsyncState<>::failed(exceptionMessage(std::current_exception()));
        emit(std::move(s));
        co_return;
    }
    if (!self) co_return;
    // A task read still under way answers for the time before the retry.
    ++reloadGeneration_;
    pollCount_ = 0;
    std::exception_ptr failure;
    ReceiptResponse reread;
    try {
        reread = co_await fetchReceipt();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    ReceiptDetailsState s = state().next();
    s.tasks = AsyncData<QList<OrderReceiptTask>>::complete(std::move(tasks));
    s.retryTasksState = AsyncState<>::complete();
    s.wasUpdated = true;
    if (failure) s.reloadReceiptState = AsyncState<>::failed(exceptionMessage(failure));
    else s.receipt = std::move(reread);
    emit(std::move(s));
    scheduleNextPoll();
}

QCoro::Task<> ReceiptDetailsCubit::onReceiptChanged() {
    QPointer self(this);
    {
        ReceiptDetailsState s = state().next();
        s.reloadReceiptState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    std::exception_ptr failure;
    ReceiptResponse reread;
    try {
        reread = co_await fetchReceipt();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    {
        ReceiptDetailsState s = state().next();
        s.wasUpdated = true;
        if (failure) {
            s.reloadReceiptState = AsyncState<>::failed(exceptionMessage(failure));
        } else {
            s.receipt = std::move(reread);
            s.reloadReceiptState = AsyncState<>::complete();
        }
        emit(std::move(s));
    }
    pollCount_ = 0;
    co_await onReloadTasks();
}

QCoro::Task<> ReceiptDetailsCubit::onSettlementDueDateUpdated(DateTime date, QString settlementUid) {
    QPointer self(this);
    {
        ReceiptDetailsState s = state().next();
        s.updateSettlementState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const ReceiptResponse receipt = state().receipt;
    const QString tenant = tenantUid();
    SettlementUpdate update;
    update.parameters << SettlementParameterRequest{QStringLiteral("DUE_DATE"), date.toIso8601()};
    std::exception_ptr failure;
    ReceiptResponse reread;
    try {
        co_await orderRepository_.updateOrderSettlement(update, receipt.orderUid, settlementUid, receipt.storeUid,
                                                        tenant);
        if (self)
            reread = co_await fetchReceipt();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    ReceiptDetailsState s = state().next();
    if (failure) {
        s.updateSettlementState = AsyncState<>::failed(exceptionMessage(failure));
    } else {
        s.updateSettlementState = AsyncState<>::complete();
        s.receipt = std::move(reread);
        s.wasUpdated = true;
    }
    emit(std::move(s));
}

QCoro::Task<> ReceiptDetailsCubit::getEhfStatus() {
    QPointer self(this);
    const std::optional<Settlement> invoice = state().invoiceSettlement();
    const std::optional<Customer> &customer = state().customer;
    if (!invoice || !customer || !customer->ehf.enabled) {
        ReceiptDetailsState s = state();
        s.ehfInvoice = {};
        emitInBackground(std::move(s));
        co_return;
    }
    {
        ReceiptDetailsState s = state();
        s.ehfInvoice = AsyncData<EhfInvoiceResponse>::inProgress();
        emitInBackground(std::move(s));
    }
    const QString receiptUid = invoice->orderReceiptUid;
    const QString storeUid = state().receipt.storeUid;
    const QString tenant = tenantUid();
    AsyncData<EhfInvoiceResponse> answer;
    try {
        answer = AsyncData<EhfInvoiceResponse>::complete(
            co_await ehfRepository_.getEhfInvoiceStatus(receiptUid, storeUid, tenant));
    } catch (...) {
        answer = AsyncData<EhfInvoiceResponse>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self) co_return;
    ReceiptDetailsState s = state();
    s.ehfInvoice = std::move(answer);
    emitInBackground(std::move(s));
}

QCoro::Task<> ReceiptDetailsCubit::onSendEhfInvoice() {
    QPointer self(this);
    const std::optional<Settlement> invoice = state().invoiceSettlement();
    if (!invoice) co_return;
    {
        ReceiptDetailsState s = state().next();
        s.sendEhfInvoiceState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const QString receiptUid = invoice->orderReceiptUid;
    const QString storeUid = state().receipt.storeUid;
    const QString tenant = tenantUid();
    EhfInvoiceResponse answer;
    try {
        answer = co_await ehfRepository_.sendEhfInvoice(receiptUid, storeUid, tenant);
    } catch (...) {
        if (!self) co_return;
        ReceiptDetailsState s = state().next();
        s.sendEhfInvoiceState = AsyncState<>::failed(exceptionMessage(std::current_exception()));
        emit(std::move(s));
        co_return;
    }
    if (!self) co_return;
    ReceiptDetailsState s = state().next();
    const bool ok = answer.statusOk;
    s.ehfInvoice = AsyncData<EhfInvoiceResponse>::complete(std::move(answer));
    if (ok) {
        s.sendEhfInvoiceState = AsyncState<>::complete();
        s.wasUpdated = true;
    } else {
        // Refused by the backend: an error without a text of its own.
        s.sendEhfInvoiceState.status = AsyncStatus::error;
    }
    emit(std::move(s));
}

void ReceiptDetailsCubit::onSetShowGrossProfit(bool value) {
    ReceiptDetailsState s = state();
    s.showGrossProfit = value;
    emitInBackground(std::move(s));
}

void ReceiptDetailsCubit::onSetShowSellerName(bool value) {
    ReceiptDetailsState s = state();
    s.showSellerName = value;
    emitInBackground(std::move(s));
}

void ReceiptDetailsCubit::close() {
    pollTimer_.stop();
    CubitBase::close();
}

} // namespace palvik
