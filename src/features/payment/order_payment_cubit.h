// OrderPaymentCubit: the state holder of the payment dialog as a whole: the load of the payment's
// data and every later change of it, the order panel's deliveries and stock, changes of the
// order's customer and contact, removal of settlements and two display switches; its state
// answers whether the payment may be left, the customer changed or a settlement removed.
#pragma once

#include "core/async_data.h"
#include "core/ui/orders/order_additional_data.h"
#include "features/payment/payment_session_repository.h"

namespace palvik {

class DeliveryRepository;
class StockRepository;

// The device's tenant setting; false without device information.
bool tenantSendsInvoicesExternally();

struct OrderPaymentState {
    AsyncState<> initState;
    std::optional<PaymentData> paymentData;
    // One-shot: back to idle in the state after the one that reports them.
    AsyncState<> addCustomerState;
    AsyncState<> addCustomerContactState;
    AsyncState<> deleteSettlementState;
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries;
    AsyncData<QList<ItemStockInfo>> stockInfo;
    bool showGrossProfit = false;
    bool showSellerName = false;

    // A copy with the one-shot fields back at idle.
    OrderPaymentState next() const;

    // The reads below need the loaded data.
    const Order &order() const { return *paymentData->order; }
    bool isPrePayment() const { return paymentData && paymentData->options.type == PaymentTypeENUM::prePayment; }
    bool isPrePaymentRefund() const {
        return paymentData && paymentData->options.type == PaymentTypeENUM::prePaymentRefund;
    }
    bool isUnlinkedPayment() const {
        return paymentData && paymentData->options.type == PaymentTypeENUM::unlinkedPayment;
    }
    qint64 getTotalRemainingAmount(const OrderPaymentMethod &method) const {
        return paymentData->getTotalRemainingAmount(method);
    }
    bool allowZeroAmount(const OrderPaymentMethod &method) const { return paymentData->allowZeroAmount(method); }
    bool hasMaxAmountToSettle(const OrderPaymentMethod &method) const {
        return paymentData->hasMaxAmountToSettle(method);
    }
    bool canExitPayment() const;
    bool canEditCustomer() const;
    // tenantSendsInvoicesExternally: the tenant setting; read from the device when not given.
    bool showSettlementBalanceInfo(const Settlement &settlement,
                                   std::optional<bool> tenantSendsInvoicesExternally = std::nullopt) const;
    bool canRemoveSettlement(const Settlement &settlement) const;

    bool operator==(const OrderPaymentState &) const = default;
};

class OrderPaymentCubit final : public PaymentSessionCubit<OrderPaymentState> {
    Q_OBJECT
public:
    // Starts onInit.
    OrderPaymentCubit(DeliveryRepository &deliveries, StockRepository &stock, PaymentSessionRepository &session,
                      QObject *parent = nullptr);

    QCoro::Task<> onInit();
    QCoro::Task<> onCustomerAdded(Customer customer);
    QCoro::Task<> onCustomerContactAdded(CustomerContact contact);
    QCoro::Task<> onRefreshOrderCustomer();
    QCoro::Task<> onDeleteSettlement(Settlement settlement);
    void onSetShowGrossProfit(bool value);
    void onSetShowSellerName(bool value);
    // Disposes the payment's repository first, so nothing more is published.
    void close();

private:
    QCoro::Task<> loadAdditionalData(Order order);
    QCoro::Task<> rereadAfterFailedRemoval();
    void emitData(const PaymentData &data);

    DeliveryRepository &deliveries_;
    StockRepository &stock_;
    // Counts loads, so that an older load's answers are dropped.
    int load_ = 0;
};

} // namespace palvik
