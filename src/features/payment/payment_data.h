// The values every step of a payment shares: what a caller hands to the entry
// (PaymentDialogOptions), one snapshot of a payment's data with the amounts and rules derived
// from it (PaymentData), the arguments of one settlement (PaymentInputArgs), the pre-payment
// figures and the split of a pre-payment refund, and the result the payment dialog closes with.
// Amounts are hundredths of the currency.
#pragma once

#include "core/ui/orders/global_order_totals_row_widget.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"
#include "data/models/order/order_status.h"
#include "data/models/payment/order_payment_method.h"
#include "data/models/payment/settlement.h"
#include "data/models/receipt/receipt_response.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace palvik {

// A payment from a customer that belongs to no sale.
struct UnlinkedPaymentInfo {
    QString reference;
    Customer customer;
    std::optional<CustomerContact> customerContact;

    bool operator==(const UnlinkedPaymentInfo &) const = default;
};

struct PaymentDialogOptions {
    PaymentTypeENUM type = PaymentTypeENUM::openOrder;
    // The open invoice settlement to pay (invoice payments only).
    std::optional<Settlement> settlement;
    // Chosen before the dialog opened; the dialog starts on it.
    std::optional<OrderPaymentMethod> paymentMethod;
    // What the caller does when the user chooses to add a missing customer; required for the
    // open order. Not part of equality.
    std::function<QCoro::Task<>()> onAddCustomer;
    // The order to pay when it is not the open sale's as such.
    std::optional<Order> order;
    // The lines to pay; none or empty is the whole order.
    std::optional<QList<OrderItem>> orderItems;
    // A receipt already being settled; the payment goes on with it.
    std::optional<ReceiptResponse> receipt;
    std::optional<Settlement> selectedPrePaymentSettlement;
    std::optional<UnlinkedPaymentInfo> unlinkedPaymentInfo;
    std::optional<qint64> refundAmount;

    bool isOrderItemsPayment() const { return orderItems && !orderItems->isEmpty(); }

    template <int = 0> auto fields() const {
        return std::tie(type, settlement, paymentMethod, order, orderItems, receipt, selectedPrePaymentSettlement,
                        unlinkedPaymentInfo, refundAmount);
    }
    bool operator==(const PaymentDialogOptions &other) const { return fields() == other.fields(); }
};

// What the payment dialog closes with.
struct OrderPaymentModalResult {
    bool isOrderSettleStateComplete = false;
    bool openDeliverDialog = false;
    bool keepOrderOpen = false;

    bool operator==(const OrderPaymentModalResult &) const = default;
};

// What a settlement is made with.
struct PaymentInputArgs {
    // The entered values of the method's parameters.
    QHash<PaymentMethodParameter, QString> params;
    // The settlement's own remaining amount without it.
    std::optional<qint64> amountToSettle;
    std::optional<QString> tenantPaymentMethodAgreementUid;

    bool operator==(const PaymentInputArgs &) const = default;
};

struct PrePaymentUsage {
    // The order's pre-paid amount not yet used.
    qint64 remainingPrePayment = 0;
    // What remains to pay in the current totals.
    qint64 receiptRemaining = 0;
    // What remains to pay on the whole order.
    qint64 orderRemaining = 0;

    // The pre-paid money left over once this receipt has used what it needs; 0 while only part
    // of the order is paid.
    qint64 restToRefund() const;
    // A partial payment whose order still needs at least the whole pre-payment later.
    bool canChooseFreely() const {
        return receiptRemaining < orderRemaining && orderRemaining >= remainingPrePayment;
    }

    bool operator==(const PrePaymentUsage &) const = default;
};

bool mustUsePrePaymentFirst(bool isOrderItemsPayment, const PrePaymentUsage &usage);

// One pre-payment settlement paid back, by a positive amount.
struct PrePaymentRefundPart {
    QString settlementUid;
    qint64 amount = 0;

    bool operator==(const PrePaymentRefundPart &) const = default;
};

qint64 totalAmount(const QList<PrePaymentRefundPart> &parts);

// settlements: (absolute amount, settlement uid) of the refundable pre-payments, oldest first.
// Pays amount back from the newest on; the parts in the order made.
QList<PrePaymentRefundPart> splitPrePaymentRestRefund(const QList<std::pair<qint64, QString>> &settlements,
                                                      qint64 amount);

// The fields of PaymentData that a copy may replace; an absent one is kept.
struct PaymentDataChanges {
    std::optional<Order> order;
    std::optional<OrderStatus> orderStatus;
    std::optional<ReceiptResponse> orderReceipt;
    std::optional<OrderPaymentMethodListResponse> paymentMethods;
    std::optional<Customer> customer;
    std::optional<CustomerContact> customerContact;
    std::optional<bool> isSettlementInProgress;
    std::optional<qint64> loyaltyPointsBalanceOnOrder;
    std::optional<QList<BasicOrderReceiptTask>> orderReceiptTasks;
};

struct PaymentData {
    // The caller's; never changes.
    PaymentDialogOptions options;
    std::optional<Order> order;
    // Read for the open order only.
    std::optional<OrderStatus> orderStatus;
    // The receipt this payment settles, when there is one.
    std::optional<ReceiptResponse> orderReceipt;
    std::optional<OrderPaymentMethodListResponse> paymentMethods;
    std::optional<Customer> customer;
    std::optional<CustomerContact> customerContact;
    bool isSettlementInProgress = false;
    qint64 loyaltyPointsBalanceOnOrder = 0;
    QList<BasicOrderReceiptTask> orderReceiptTasks;

    // Replaces what changes names; nothing is cleared.
    PaymentData copyWith(PaymentDataChanges changes) const;

    bool isPrePaymentAny() const;
    bool isOrderItemsPayment() const { return options.isOrderItemsPayment(); }
    bool hasInvoiceSettlementToPay() const { return options.settlement.has_value(); }
    bool hasLoyaltyPointsProgram() const { return order && order->hasLoyaltyPointsProgram(); }
    bool hasRemainingPrePaymentAmountToSettle() const;
    // The receipt's settlement totals when there is a receipt, else the order's.
    OrderSettlementTotals currentTotals() const;
    // The receipt's settlements when there is a receipt, else the order's.
    QList<Settlement> currentSettlements() const;
    PrePaymentUsage prePaymentUsage() const;
    OrderSettleStateENUM settleState() const;
    qint64 grandTotal() const;
    // What still has to be settled with this method.
    qint64 getTotalRemainingAmount(const OrderPaymentMethod &method) const;
    // The amount first proposed for the method.
    qint64 initialAmountToSettleValue(const OrderPaymentMethod &method, std::optional<qint64> maxAmount = {}) const;
    bool minimumPaymentAmountIsSettled(const OrderPaymentMethod &method) const;
    bool canChooseAgreement(const OrderPaymentMethod &method) const;
    // The amount may not exceed the remaining amount.
    bool hasMaxAmountToSettle(const OrderPaymentMethod &method) const;
    bool allowZeroAmount(const OrderPaymentMethod &method) const;
    bool allTasksComplete() const;
    QList<BasicOrderReceiptTask> unfinishedTasks() const;
    QList<OrderItem> orderItems() const;
    GlobalOrderTotalsValues totalsValues() const;

    bool operator==(const PaymentData &) const = default;

private:
    // The invoice settlement to pay as the order holds it now, else as the caller gave it.
    std::optional<Settlement> invoiceSettlementToPay() const;
};

} // namespace palvik
