// The data of one payment: its reads and writes, one after the other, and the publishing of
// every change.
#include "features/payment/payment_session_repository.h"

#include "api/device_context.h"
#include "data/models/order/order_create.h"
#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "http/developer_log.h"

#include <QMetaObject>
#include <algorithm>

namespace palvik {

namespace {

QList<BasicOrderReceiptTask> basicTasks(const QList<OrderReceiptTask> &tasks) {
    QList<BasicOrderReceiptTask> out;
    for (const OrderReceiptTask &task : tasks)
        out << BasicOrderReceiptTask{task.type, task.typeText, task.status};
    return out;
}

// One invoice address of the customer's with an e-mail and a name, else the customer itself.
OrderAddressCreate invoiceAddressFor(const Customer &customer) {
    const QList<CustomerAddress> invoices = customer.invoiceAddresses();
    if (invoices.size() == 1) {
        const CustomerAddress &a = invoices.first();
        if (!a.email.isEmpty() && (!a.firstname.isEmpty() || !a.companyName.isEmpty())) return a.toOrderAddressCreate();
    }
    return customer.toOrderAddressCreate();
}

QList<QString> sorted(QList<QString> uids) {
    std::sort(uids.begin(), uids.end());
    return uids;
}

} // namespace

QList<OrderPaymentMethod> filterPaymentMethods(const PaymentData &data, const QList<OrderPaymentMethod> &methods) {
    const OrderSettlementTotals totals = data.currentTotals();
    const qint64 remainingPrePayment = data.order ? data.order->settlementTotals.remainingPrePayment : 0;
    QList<OrderPaymentMethod> out;
    for (const OrderPaymentMethod &method : methods) {
        const PaymentMethodCodeENUM code = method.paymentCode;
        if (data.hasInvoiceSettlementToPay() &&
            (code == PaymentMethodCodeENUM::invoice || code == PaymentMethodCodeENUM::twoInvoice))
            continue;
        if (data.isPrePaymentAny() && !method.allowPrepayment) continue;
        if (code == PaymentMethodCodeENUM::prePayment) {
            if (remainingPrePayment > 0) out << method;
            continue;
        }
        if (totals.remaining != 0 || method.minimumPaymentAmountOnOthers.sum() < 1 ||
            (method.minimumPaymentAmount > 0 && !data.minimumPaymentAmountIsSettled(method)))
            out << method;
    }
    return out;
}

PaymentSessionRepository::PaymentSessionRepository(PaymentDialogOptions options, QString orderUid, QString storeUid,
                                                   OrderRepository &orders, ReceiptRepository &receipts,
                                                   CustomerRepository &customers, CustomerContactRepository &contacts,
                                                   QObject *parent)
    : QObject(parent), orderUid_(std::move(orderUid)), storeUid_(std::move(storeUid)), orders_(orders),
      receipts_(receipts), customers_(customers), contacts_(contacts) {
    data_.options = std::move(options);
}

const QString &PaymentSessionRepository::tenantUid() const {
    if (tenantUid_.isEmpty()) tenantUid_ = requireDeviceContext().tenantUid();
    return tenantUid_;
}

const QString &PaymentSessionRepository::deviceStoreUid() const {
    if (deviceStoreUid_.isEmpty()) deviceStoreUid_ = requireDeviceContext().storeUid();
    return deviceStoreUid_;
}

QList<QString> PaymentSessionRepository::lineUids() const {
    QList<QString> uids;
    if (data_.options.orderItems)
        for (const OrderItem &item : *data_.options.orderItems)
            uids << item.orderItemUid;
    return uids;
}

void PaymentSessionRepository::change(PaymentDataChanges changes) {
    data_ = data_.copyWith(std::move(changes));
    if (disposed_) return;
    QMetaObject::invokeMethod(
        this,
        [this, published = data_] {
            if (!disposed_) Q_EMIT paymentDataChanged(published);
        },
        Qt::QueuedConnection);
}

QCoro::Task<OrderStatus> PaymentSessionRepository::getOrderStatus() {
    const QPointer<PaymentSessionRepository> self(this);
    OrderStatus status = co_await orders_.getOrderStatus(orderUid_, storeUid_, tenantUid());
    if (self) change({.orderStatus = status});
    co_return status;
}

QCoro::Task<Order> PaymentSessionRepository::getOrder() {
    const QPointer<PaymentSessionRepository> self(this);
    Order order = co_await orders_.getOrder(orderUid_, storeUid_, tenantUid());
    if (self) change({.order = order});
    co_return order;
}

QCoro::Task<OrderPaymentMethodListResponse> PaymentSessionRepository::getOrderPaymentMethods() {
    const QPointer<PaymentSessionRepository> self(this);
    OrderPaymentMethodListResponse answer;
    if (data_.order) {
        // Named: g++ 12 destroys a conditional temporary of a co_await expression twice.
        std::optional<QList<QString>> uids;
        if (!lineUids().isEmpty()) uids = lineUids();
        answer = co_await orders_.listAvailablePaymentMethodsForOrder(orderUid_, storeUid_, tenantUid(), uids);
        if (!self) co_return answer;
        answer.items = filterPaymentMethods(data_, answer.items);
    }
    change({.paymentMethods = answer});
    co_return answer;
}

QCoro::Task<Customer> PaymentSessionRepository::getCustomer() {
    const QString customerUid = data_.order ? data_.order->customerUid : QString();
    const QPointer<PaymentSessionRepository> self(this);
    Customer customer = co_await customers_.getCustomer(customerUid, tenantUid());
    if (self) change({.customer = customer});
    co_return customer;
}

QCoro::Task<CustomerContact> PaymentSessionRepository::getCustomerContact() {
    const QString customerUid = data_.order ? data_.order->customerUid : QString();
    const QString contactUid = data_.order ? data_.order->customerContact.customerContactUid : QString();
    const QPointer<PaymentSessionRepository> self(this);
    CustomerContact contact = co_await contacts_.getCustomerContactOnCustomer(contactUid, customerUid, tenantUid());
    if (self) change({.customerContact = contact});
    co_return contact;
}

QCoro::Task<qint64> PaymentSessionRepository::getLoyaltyBalanceForCustomerForOrder() {
    const QPointer<PaymentSessionRepository> self(this);
    qint64 balance = 0;
    if (data_.hasLoyaltyPointsProgram()) {
        try {
            balance = co_await orders_.getLoyaltyProgramMemberBalanceForCustomerForOrder(orderUid_, tenantUid());
        } catch (...) {
            // Loyalty is optional to a payment: the payment goes on without a balance.
            balance = 0;
        }
    }
    if (self) change({.loyaltyPointsBalanceOnOrder = balance});
    co_return balance;
}

QCoro::Task<QList<BasicOrderReceiptTask>> PaymentSessionRepository::getOrderReceiptTasks(QString receiptUid,
                                                                                         std::optional<qint64> waitSeconds) {
    const QPointer<PaymentSessionRepository> self(this);
    const QList<BasicOrderReceiptTask> tasks =
        basicTasks(co_await receipts_.listReceiptTasks(receiptUid, storeUid_, tenantUid(), waitSeconds));
    if (self) change({.orderReceiptTasks = tasks});
    co_return tasks;
}

QCoro::Task<ReceiptResponse> PaymentSessionRepository::createOrderReceipt() {
    ReceiptCreateRequest request;
    request.orderItemUids = lineUids();
    receiptCreateUnanswered_ = true;
    const QPointer<PaymentSessionRepository> self(this);
    ReceiptResponse receipt = co_await receipts_.createReceiptOnOrder(request, deviceStoreUid(), tenantUid());
    if (!self) co_return receipt;
    receiptCreateUnanswered_ = false;
    change({.orderReceipt = receipt});
    co_return receipt;
}

QCoro::Task<bool> PaymentSessionRepository::takeKeptReceipt() {
    const QList<QString> wanted = sorted(lineUids());
    const QPointer<PaymentSessionRepository> self(this);
    const ReceiptListResponse onOrder = co_await receipts_.listOrderReceiptsOnOrder(orderUid_, tenantUid());
    if (!self) co_return false;
    bool taken = false;
    for (const ReceiptResponse &receipt : onOrder.items) {
        if (receipt.settleState != ReceiptStateENUM::notStarted) continue;
        QList<QString> lines;
        for (const OrderItem &item : receipt.items)
            lines << item.orderItemUid;
        if (sorted(lines) != wanted) continue;
        receiptCreateUnanswered_ = false;
        change({.orderReceipt = receipt});
        taken = true;
        break;
    }
    co_return taken;
}

QCoro::Task<ReceiptResponse> PaymentSessionRepository::getOrderReceipt() {
    const QString receiptUid = data_.orderReceipt ? data_.orderReceipt->orderReceiptUid : QString();
    const QPointer<PaymentSessionRepository> self(this);
    ReceiptResponse receipt = co_await receipts_.getReceipt(receiptUid, deviceStoreUid(), tenantUid());
    if (self) change({.orderReceipt = receipt});
    co_return receipt;
}

QCoro::Task<> PaymentSessionRepository::deleteOrderReceipt() {
    if (!data_.orderReceipt) co_return;
    const ReceiptResponse receipt = *data_.orderReceipt;
    co_await receipts_.deleteReceipt(receipt.orderReceiptUid, receipt.storeUid, tenantUid());
}

QCoro::Task<> PaymentSessionRepository::deleteOrderSettlement(Settlement settlement) {
    const std::optional<ReceiptResponse> receipt = data_.orderReceipt;
    const QPointer<PaymentSessionRepository> self(this);
    if (receipt)
        co_await receipts_.deleteSettlementOnReceipt(receipt->orderReceiptUid, settlement.settlementUid, storeUid_,
                                                     tenantUid());
    else
        co_await orders_.deleteOrderSettlement(orderUid_, settlement.settlementUid, storeUid_, tenantUid());
    if (!self) co_return;
    co_await getOrder();
    if (self && receipt) co_await getOrderReceipt();
}

QCoro::Task<Order> PaymentSessionRepository::updateOrderCustomer(Customer customer) {
    OrderCreate request;
    request.customerUid = customer.customerUid;
    request.customerAddress = customer.toOrderAddressCreate();
    request.invoiceAddress = invoiceAddressFor(customer);
    const QPointer<PaymentSessionRepository> self(this);
    Order order = co_await orders_.updateOrder(request, orderUid_, storeUid_, tenantUid());
    if (self) change({.order = order, .customer = customer});
    co_return order;
}

QCoro::Task<Order> PaymentSessionRepository::updateOrderCustomerContact(CustomerContact contact) {
    OrderCreate request;
    request.customerContactUid = contact.customerContactUid;
    const QPointer<PaymentSessionRepository> self(this);
    Order order = co_await orders_.updateOrder(request, orderUid_, storeUid_, tenantUid());
    if (!self) co_return order;
    change({.order = order});
    const Customer customer = co_await customers_.getCustomer(order.customerUid, tenantUid());
    if (self) change({.customer = customer, .customerContact = contact});
    co_return order;
}

QCoro::Task<Order> PaymentSessionRepository::refreshOrderCustomer() {
    const QPointer<PaymentSessionRepository> self(this);
    Customer customer = co_await getCustomer();
    if (!self) co_return Order{};
    co_return co_await updateOrderCustomer(std::move(customer));
}

QCoro::Task<QList<BasicOrderReceiptTask>> PaymentSessionRepository::retryFailedReceiptTasks(QString receiptUid) {
    const QPointer<PaymentSessionRepository> self(this);
    const QList<BasicOrderReceiptTask> tasks =
        basicTasks(co_await receipts_.retryFailedReceiptTasks(receiptUid, storeUid_, tenantUid()));
    if (!self) co_return tasks;
    PaymentDataChanges changes{.orderReceiptTasks = tasks};
    if (data_.orderReceipt) changes.orderReceipt = data_.orderReceipt->updateTasks(tasks);
    change(std::move(changes));
    co_return tasks;
}

void PaymentSessionRepository::setSettlementInProgress(bool value) { change({.isSettlementInProgress = value}); }

QCoro::Task<PaymentData> PaymentSessionRepository::loadData() {
    // Each step goes on only while the session lives; a closed one gives empty data.
    const QPointer<PaymentSessionRepository> self(this);
    if (data_.options.type == PaymentTypeENUM::openOrder) co_await getOrderStatus();
    if (!self) co_return PaymentData{};
    const Order order = co_await getOrder();
    if (!self) co_return PaymentData{};
    co_await getOrderPaymentMethods();
    if (!self) co_return PaymentData{};
    if (order.hasCustomer()) co_await getCustomer();
    if (!self) co_return PaymentData{};
    if (order.hasCustomerContact()) co_await getCustomerContact();
    if (!self) co_return PaymentData{};
    if (data_.hasLoyaltyPointsProgram()) co_await getLoyaltyBalanceForCustomerForOrder();
    if (!self) co_return PaymentData{};
    if (order.settleState == OrderSettleStateENUM::complete && !order.settlements.isEmpty())
        co_await getOrderReceiptTasks(order.settlements.last().orderReceiptUid);
    if (!self) co_return PaymentData{};
    const std::optional<ReceiptResponse> given = data_.options.receipt;
    settlementInProgress_.reset();
    if (given) {
        change({.orderReceipt = given});
        for (const Settlement &s : given->settlements) {
            if (s.state == SettlementStateENUM::inProgress) {
                settlementInProgress_ = s;
                break;
            }
        }
    } else {
        for (const Settlement &s : order.settlements)
            if (s.state == SettlementStateENUM::inProgress) settlementInProgress_ = s;
    }
    // A create whose answer was lost may have made the receipt: it is taken, not made twice.
    // (Flags at the top scope: g++ 12 mishandles values of nested scopes across a co_await.)
    const bool wantsReceipt = !given && !data_.orderReceipt && !lineUids().isEmpty();
    bool taken = false;
    if (wantsReceipt && receiptCreateUnanswered_) taken = co_await takeKeptReceipt();
    if (!self) co_return PaymentData{};
    if (wantsReceipt && !taken) co_await createOrderReceipt();
    if (!self) co_return PaymentData{};
    // A copy: QCoro's co_return of an lvalue moves from it.
    co_return PaymentData(data_);
}

void PaymentSessionRepository::dispose() {
    disposed_ = true;
    developerLog(QStringLiteral("disposed, order ") + orderUid_, QStringLiteral("PaymentSessionRepository"));
}

} // namespace palvik
