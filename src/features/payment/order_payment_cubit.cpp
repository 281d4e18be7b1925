// The payment dialog's state holder and the rules its state answers.
#include "features/payment/order_payment_cubit.h"

#include "app/device_manager.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/stock_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

bool tenantSendsInvoicesExternally() {
    try {
        return DeviceManager::instance().deviceInfo().tenantInfo.settings.sendInvoicesExternally;
    } catch (...) {
        return false;
    }
}

OrderPaymentState OrderPaymentState::next() const {
    OrderPaymentState copy = *this;
    copy.addCustomerState = {};
    copy.addCustomerContactState = {};
    copy.deleteSettlementState = {};
    return copy;
}

bool OrderPaymentState::canExitPayment() const {
    if (!paymentData) return true;
    const OrderSettleStateENUM settle = paymentData->settleState();
    return !paymentData->isSettlementInProgress &&
           (settle == OrderSettleStateENUM::notStarted || settle == OrderSettleStateENUM::complete);
}

bool OrderPaymentState::canEditCustomer() const {
    return paymentData && !paymentData->hasInvoiceSettlementToPay() && !paymentData->isSettlementInProgress &&
           paymentData->settleState() == OrderSettleStateENUM::notStarted;
}

bool OrderPaymentState::showSettlementBalanceInfo(const Settlement &settlement,
                                                  std::optional<bool> tenantSendsInvoicesExternally) const {
    if (tenantSendsInvoicesExternally.value_or(palvik::tenantSendsInvoicesExternally())) return false;
    return paymentData && paymentData->hasInvoiceSettlementToPay() &&
           settlement.settlementCode == SettlementCodeENUM::invoice;
}

bool OrderPaymentState::canRemoveSettlement(const Settlement &settlement) const {
    if (!paymentData || !paymentData->order) return false;
    if (paymentData->order->settleState == OrderSettleStateENUM::complete) return false;
    if (paymentData->orderReceipt && paymentData->orderReceipt->isSettled()) return false;
    return settlement.canDeleteSettlement();
}

OrderPaymentCubit::OrderPaymentCubit(DeliveryRepository &deliveries, StockRepository &stock,
                                     PaymentSessionRepository &session, QObject *parent)
    : PaymentSessionCubit<OrderPaymentState>(OrderPaymentState{}, session, parent), deliveries_(deliveries),
      stock_(stock) {
    startUnawaited(onInit());
}

void OrderPaymentCubit::emitData(const PaymentData &data) {
    OrderPaymentState s = state().next();
    s.paymentData = data;
    emit(std::move(s));
}

QCoro::Task<> OrderPaymentCubit::onInit() {
    QPointer self(this);
    const int load = ++load_;
    OrderPaymentState starting = state().next();
    starting.initState = AsyncState<>::inProgress();
    emit(std::move(starting));
    std::optional<PaymentData> data;
    std::optional<AsyncData<QList<OrderDeliveryWithDetails>>> deliveries;
    std::exception_ptr failure;
    try {
        data = co_await session().loadData();
        if (self && load == load_) {
            emitData(*data);
            unsubscribeFromPaymentSession();
            subscribeToPaymentSession([this](const PaymentData &published) { emitData(published); });
            if (!data->hasInvoiceSettlementToPay() && data->order)
                deliveries = co_await loadOrderDeliveriesWithDetails(deliveries_, *data->order,
                                                                     session().orderRepository());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || load != load_) co_return;
    if (failure) {
        OrderPaymentState failed = state().next();
        failed.initState = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    OrderPaymentState done = state().next();
    done.initState = AsyncState<>::complete();
    if (deliveries) done.deliveries = std::move(*deliveries);
    emit(std::move(done));
    if (!data->hasInvoiceSettlementToPay() && data->order) startUnawaited(loadAdditionalData(*data->order));
}

QCoro::Task<> OrderPaymentCubit::loadAdditionalData(Order order) {
    QPointer self(this);
    const int load = load_;
    OrderPaymentState reading = state().next();
    reading.stockInfo = AsyncData<QList<ItemStockInfo>>::inProgress();
    emit(std::move(reading));
    AsyncData<QList<ItemStockInfo>> stock = co_await loadItemStockInfo(std::move(order), stock_);
    if (!self || load != load_) co_return;
    OrderPaymentState done = state().next();
    done.stockInfo = std::move(stock);
    emit(std::move(done));
}

QCoro::Task<> OrderPaymentCubit::onCustomerAdded(Customer customer) {
    QPointer self(this);
    OrderPaymentState working = state().next();
    working.addCustomerState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        co_await session().updateOrderCustomer(std::move(customer));
        if (self && session().data().hasLoyaltyPointsProgram()) co_await session().getLoyaltyBalanceForCustomerForOrder();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderPaymentState done = state().next();
    if (failure) {
        done.addCustomerState = AsyncState<>::failed(exceptionMessage(failure));
    } else {
        done.paymentData = session().data();
        done.addCustomerState = AsyncState<>::complete();
    }
    emit(std::move(done));
}

QCoro::Task<> OrderPaymentCubit::onCustomerContactAdded(CustomerContact contact) {
    QPointer self(this);
    OrderPaymentState working = state().next();
    working.addCustomerContactState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        co_await session().updateOrderCustomerContact(std::move(contact));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderPaymentState done = state().next();
    if (failure) {
        done.addCustomerContactState = AsyncState<>::failed(exceptionMessage(failure));
    } else {
        done.paymentData = session().data();
        done.addCustomerContactState = AsyncState<>::complete();
    }
    emit(std::move(done));
}

QCoro::Task<> OrderPaymentCubit::onRefreshOrderCustomer() {
    QPointer self(this);
    if (!session().data().customer) co_return;
    bool failed = false;
    try {
        co_await session().refreshOrderCustomer();
    } catch (...) {
        failed = true;
    }
    if (!self) co_return;
    // A customer that cannot be written back leaves the dialog's data in doubt: load it all again.
    if (failed) {
        co_await onInit();
        co_return;
    }
    emitData(session().data());
}

QCoro::Task<> OrderPaymentCubit::onDeleteSettlement(Settlement settlement) {
    QPointer self(this);
    OrderPaymentState working = state().next();
    working.deleteSettlementState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        co_await session().deleteOrderSettlement(std::move(settlement));
        if (self) co_await session().getOrder();
        if (self) co_await session().getOrderPaymentMethods();
    } catch (...) {
        failure = std::current_exception();
    }
    // Lost answer or refusal: show what the backend holds before the error.
    if (failure && self) co_await rereadAfterFailedRemoval();
    if (!self) co_return;
    OrderPaymentState done = state().next();
    done.deleteSettlementState =
        failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(done));
}

QCoro::Task<> OrderPaymentCubit::rereadAfterFailedRemoval() {
    QPointer self(this);
    const bool hasReceipt = session().data().orderReceipt.has_value();
    try {
        co_await session().getOrder();
        if (self && hasReceipt) co_await session().getOrderReceipt();
        if (self) co_await session().getOrderPaymentMethods();
    } catch (...) {
        // The removal's own error is the one reported.
    }
}

void OrderPaymentCubit::onSetShowGrossProfit(bool value) {
    OrderPaymentState s = state().next();
    s.showGrossProfit = value;
    emit(std::move(s));
}

void OrderPaymentCubit::onSetShowSellerName(bool value) {
    OrderPaymentState s = state().next();
    s.showSellerName = value;
    emit(std::move(s));
}

void OrderPaymentCubit::close() {
    session().dispose();
    PaymentSessionCubit<OrderPaymentState>::close();
}

} // namespace palvik
