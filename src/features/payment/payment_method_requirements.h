// onValidatePaymentMethodRequirements: whether a payment method may be used now, walking the user
// through what it demands of the order's customer and contact; onFeaturedPaymentMethodSelected:
// a featured method pressed on the sale, checked before the payment opens; onCancelPayment: the
// cancel of a settlement being processed, asked first for a customer payment page.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/order/order.h"
#include "data/models/payment/order_payment_method.h"
#include "data/models/payment/settlement.h"
#include "data/models/receipt/receipt_response.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class PaymentProcessingCubit;

struct PaymentMethodRequirementsArgs {
    // Read again after every callback, as a callback may change what they return.
    std::function<std::optional<Customer>()> customer;
    std::function<std::optional<CustomerContact>()> customerContact;
    std::function<std::optional<Order>()> order;
    std::function<std::optional<ReceiptResponse>()> orderReceipt;
    bool isPrePayment = false;
    std::function<QCoro::Task<>(Customer)> onCustomerAdded;
    std::function<QCoro::Task<>(CustomerContact)> onCustomerContactAdded;
    std::function<QCoro::Task<>()> onRefreshOrderCustomer;
    OrderPaymentMethod paymentMethod;
};

// Dialogs go above from; false as soon as the user declines, cancels or from is gone.
QCoro::Task<bool> onValidatePaymentMethodRequirements(QWidget *from, PaymentMethodRequirementsArgs args);

// The localised names of the details the method demands that the order's customer address
// lacks: the e-mail, then the mobile number.
QStringList missingRequiredCustomerInfo(const OrderAddress &address, const OrderPaymentMethod &method);

// False without an open sale or when the checks fail; else what the payment answers, opened
// for the given lines (the whole order for none or an empty list).
QCoro::Task<std::optional<bool>> onFeaturedPaymentMethodSelected(QWidget *from, OrderPaymentMethod method,
                                                                 std::optional<QList<OrderItem>> orderItems);

// A payment on a customer payment page is cancelled only after the user confirms; then the
// processing holder cancels it, escalating to a forced delete for every method but that page.
QCoro::Task<> onCancelPayment(QWidget *from, PaymentProcessingCubit &processing, Settlement settlement,
                              bool forceDelete = false);

// Tests put a check of their own in its place; an empty one restores the built-in check.
using PaymentMethodRequirementsCheck =
    std::function<QCoro::Task<bool>(QWidget *from, const PaymentMethodRequirementsArgs &args)>;
void replacePaymentMethodRequirementsCheck(PaymentMethodRequirementsCheck check);

} // namespace palvik
