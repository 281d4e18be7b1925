// onValidatePaymentMethodRequirements: whether a payment method may be used now, walking the user
// through what it demands of the order's customer and contact. It answers true until those
// checks are built.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/order/order.h"
#include "data/models/payment/order_payment_method.h"
#include "data/models/receipt/receipt_response.h"

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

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

QCoro::Task<bool> onValidatePaymentMethodRequirements(QWidget *from, PaymentMethodRequirementsArgs args);

// Tests put a check of their own in its place; an empty one restores the built-in check.
using PaymentMethodRequirementsCheck =
    std::function<QCoro::Task<bool>(QWidget *from, const PaymentMethodRequirementsArgs &args)>;
void replacePaymentMethodRequirementsCheck(PaymentMethodRequirementsCheck check);

} // namespace palvik
