// PaymentSessionRepository: loads and holds the data of one payment (the order, its status, its
// receipt, its customer and contact, the methods it may be paid with, the receipt's tasks) and
// publishes every new PaymentData; PaymentSessionCubit: the base of the state holders that follow
// it. One repository per payment dialog.
#pragma once

#include "core/cubit.h"
#include "features/payment/payment_data.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerContactRepository;
class CustomerRepository;
class OrderRepository;
class ReceiptRepository;

// The methods offered for this payment out of those the backend answered, in its order.
QList<OrderPaymentMethod> filterPaymentMethods(const PaymentData &data, const QList<OrderPaymentMethod> &methods);

class PaymentSessionRepository : public QObject {
    Q_OBJECT
public:
    PaymentSessionRepository(PaymentDialogOptions options, QString orderUid, QString storeUid,
                             OrderRepository &orders, ReceiptRepository &receipts, CustomerRepository &customers,
                             CustomerContactRepository &contacts, QObject *parent = nullptr);

    const PaymentData &data() const { return data_; }
    const QString &orderUid() const { return orderUid_; }
    const QString &storeUid() const { return storeUid_; }
    // Found in progress by the last load; the steps resume it.
    const std::optional<Settlement> &settlementInProgress() const { return settlementInProgress_; }
    bool isDisposed() const { return disposed_; }
    OrderRepository &orderRepository() const { return orders_; }
    ReceiptRepository &receiptRepository() const { return receipts_; }

    const std::optional<Order> &order() const { return data_.order; }
    const std::optional<ReceiptResponse> &orderReceipt() const { return data_.orderReceipt; }
    const std::optional<CustomerContact> &customerContact() const { return data_.customerContact; }
    bool isPrePayment() const { return data_.options.type == PaymentTypeENUM::prePayment; }
    const std::optional<Settlement> &selectedPrePaymentSettlement() const {
        return data_.options.selectedPrePaymentSettlement;
    }

    virtual QCoro::Task<OrderStatus> getOrderStatus();
    virtual QCoro::Task<Order> getOrder();
    // Nothing is read before an order is loaded.
    virtual QCoro::Task<OrderPaymentMethodListResponse> getOrderPaymentMethods();
    virtual QCoro::Task<Customer> getCustomer();
    virtual QCoro::Task<CustomerContact> getCustomerContact();
    // 0 without the loyalty program and on any failure.
    virtual QCoro::Task<qint64> getLoyaltyBalanceForCustomerForOrder();
    virtual QCoro::Task<QList<BasicOrderReceiptTask>> getOrderReceiptTasks(QString receiptUid,
                                                                           std::optional<qint64> waitSeconds = {});
    virtual QCoro::Task<ReceiptResponse> getOrderReceipt();
    virtual QCoro::Task<> deleteOrderReceipt();
    virtual QCoro::Task<> deleteOrderSettlement(Settlement settlement);
    virtual QCoro::Task<Order> updateOrderCustomer(Customer customer);
    virtual QCoro::Task<Order> updateOrderCustomerContact(CustomerContact contact);
    virtual QCoro::Task<Order> refreshOrderCustomer();
    virtual QCoro::Task<QList<BasicOrderReceiptTask>> retryFailedReceiptTasks(QString receiptUid);
    void setSettlementInProgress(bool value);
    // Every read in order, one after the other; a failure stops it there.
    virtual QCoro::Task<PaymentData> loadData();
    // Nothing is published after it.
    void dispose();

Q_SIGNALS:
    // Delivered on a later turn of the event loop, so a holder that reacts to it never runs
    // inside a call of this repository.
    void paymentDataChanged(const PaymentData &data);

protected:
    // Replaces the data and publishes it.
    void change(PaymentDataChanges changes);

private:
    QCoro::Task<ReceiptResponse> createOrderReceipt();
    // Holds a not-started receipt on exactly the payment's lines, left by a create whose answer
    // was lost; false when there is none.
    QCoro::Task<bool> takeKeptReceipt();
    // Read once: the calls take references, never temporaries, into their co_await expressions.
    const QString &tenantUid() const;
    const QString &deviceStoreUid() const;
    QList<QString> lineUids() const;

    QString orderUid_;
    QString storeUid_;
    OrderRepository &orders_;
    ReceiptRepository &receipts_;
    CustomerRepository &customers_;
    CustomerContactRepository &contacts_;
    PaymentData data_;
    std::optional<Settlement> settlementInProgress_;
    // A receipt create went out without an answer that was held.
    bool receiptCreateUnanswered_ = false;
    bool disposed_ = false;
    mutable QString tenantUid_;
    mutable QString deviceStoreUid_;
};

// Follows one payment's data through at most one subscription.
template <typename State>
class PaymentSessionCubit : public Cubit<State> {
public:
    PaymentSessionCubit(State initial, PaymentSessionRepository &session, QObject *parent = nullptr)
        : Cubit<State>(std::move(initial), parent), session_(&session) {}
    ~PaymentSessionCubit() override { unsubscribeFromPaymentSession(); }

    PaymentSessionRepository &session() const { return *session_; }

    // A second call while subscribed does nothing.
    void subscribeToPaymentSession(std::function<void(const PaymentData &)> onData) {
        if (subscription_) return;
        subscription_ = QObject::connect(session_, &PaymentSessionRepository::paymentDataChanged, this,
                                         [this, onData = std::move(onData)](const PaymentData &data) {
                                             if (!this->isClosed()) onData(data);
                                         });
    }
    void unsubscribeFromPaymentSession() {
        if (subscription_) QObject::disconnect(subscription_);
        subscription_ = {};
    }
    bool isSubscribed() const { return bool(subscription_); }
    void close() {
        unsubscribeFromPaymentSession();
        CubitBase::close();
    }

private:
    QPointer<PaymentSessionRepository> session_;
    QMetaObject::Connection subscription_;
};

} // namespace palvik
