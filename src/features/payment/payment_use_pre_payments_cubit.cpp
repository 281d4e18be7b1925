// The use of pre-payments against the order or the receipt.
#include "features/payment/payment_use_pre_payments_cubit.h"

#include "api/device_context.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "features/payment/payment_session_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

namespace {

void noteSettlements(QSet<QString> &uids, const PaymentData &data) {
    if (data.order)
        for (const Settlement &s : data.order->settlements)
            uids.insert(s.settlementUid);
    if (data.orderReceipt)
        for (const Settlement &s : data.orderReceipt->settlements)
            uids.insert(s.settlementUid);
}

} // namespace

qint64 prePaymentUsedNow(const PrePaymentUsage &usage) {
    return std::max<qint64>(0, std::min(usage.remainingPrePayment, usage.receiptRemaining));
}

QList<OrderPaymentMethod> prePaymentRestRefundMethods(const QList<OrderPaymentMethod> &methods) {
    QList<OrderPaymentMethod> out;
    for (const OrderPaymentMethod &m : methods)
        if (m.allowPrepayment && m.paymentCode != PaymentMethodCodeENUM::prePayment &&
            m.visibility != PaymentMethodVisibilityENUM::hidden)
            out << m;
    std::stable_sort(out.begin(), out.end(),
                     [](const OrderPaymentMethod &a, const OrderPaymentMethod &b) { return a.position < b.position; });
    return out;
}

PaymentUsePrePaymentsCubit::PaymentUsePrePaymentsCubit(OrderRepository &orders, ReceiptRepository &receipts,
                                                       PaymentSessionRepository &session, QObject *parent)
    : Cubit<PaymentUsePrePaymentsState>(PaymentUsePrePaymentsState{}, parent), orders_(orders), receipts_(receipts),
      session_(session) {
    noteSettlements(knownSettlementUids_, session.data());
}

QCoro::Task<std::optional<Settlement>> PaymentUsePrePaymentsCubit::findKeptSettlement() {
    QPointer self(this);
    QPointer session(&session_);
    co_await session_.getOrder();
    if (!self || !session) co_return std::nullopt;
    if (session_.data().orderReceipt) co_await session_.getOrderReceipt();
    if (!self || !session) co_return std::nullopt;
    for (const Settlement &s : session_.data().currentSettlements())
        if (s.settlementCode == SettlementCodeENUM::prePayment && s.amount == unsureAmount_ &&
            !knownSettlementUids_.contains(s.settlementUid))
            co_return s;
    co_return std::nullopt;
}

QCoro::Task<> PaymentUsePrePaymentsCubit::onSubmitted() {
    if (running_ || state().submission.isInProgress()) co_return;
    QPointer self(this);
    QPointer session(&session_);
    running_ = true;
    session_.setSettlementInProgress(true);
    emit({AsyncState<Settlement>::inProgress()});
    std::optional<Settlement> made;
    std::optional<QString> error;
    bool noMethod = false;
    try {
        if (unsureAmount_) {
            // Its outcome is known from here on: found, or made anew below.
            made = co_await findKeptSettlement();
            if (!self) co_return;
        }
        if (!made) {
            const PaymentData &data = session_.data();
            const QString tenant = requireDeviceContext().tenantUid();
            const QString store = session_.storeUid();
            const QString orderUid = session_.orderUid();
            std::optional<QList<QString>> lineUids;
            if (data.isOrderItemsPayment()) {
                lineUids.emplace();
                for (const OrderItem &item : *data.options.orderItems)
                    *lineUids << item.orderItemUid;
            }
            const OrderPaymentMethodListResponse methods =
                co_await orders_.listAvailablePaymentMethodsForOrder(orderUid, store, tenant, lineUids);
            if (!self || !session) co_return;
            const auto method = std::find_if(methods.items.cbegin(), methods.items.cend(), [](const OrderPaymentMethod &m) {
                return m.paymentCode == PaymentMethodCodeENUM::prePayment;
            });
            if (method == methods.items.cend()) {
                noMethod = true;
            } else {
                const qint64 amount = prePaymentUsedNow(session_.data().prePaymentUsage());
                const std::optional<ReceiptResponse> receipt = session_.data().orderReceipt;
                unsureAmount_ = amount;
                if (!receipt) {
                    OrderSettlementCreate request;
                    request.amount = amount;
                    request.storePaymentMethodUid = method->storePaymentMethodUid;
                    made = co_await orders_.createOrderSettlement(request, orderUid, store, tenant);
                } else {
                    SettlementCreate request;
                    request.amount = amount;
                    request.settlementCode = method->settlementCode;
                    made = co_await receipts_.createSettlementOnReceipt(request, receipt->orderReceiptUid, store, tenant);
                }
                if (!self || !session) co_return;
                if (receipt) co_await session_.getOrderReceipt();
                if (!self || !session) co_return;
            }
        }
        if (made) {
            co_await session_.getOrder();
            if (!self) co_return;
        }
    } catch (...) {
        error = exceptionMessage(std::current_exception());
    }
    if (!self) co_return;
    running_ = false;
    if (session) session_.setSettlementInProgress(false);
    if (error) {
        emit({AsyncState<Settlement>::failed(*error)});
        co_return;
    }
    if (noMethod || !made) {
        AsyncState<Settlement> failed;
        failed.status = AsyncStatus::error;
        emit({failed});
        co_return;
    }
    // Until here a settlement made may not be known to the payment yet: a failed read after it
    // is read back on the next press, not sent again.
    unsureAmount_.reset();
    emit({AsyncState<Settlement>::complete(*made)});
}

} // namespace palvik
