// Reading the payment methods offered for an order, with the minimum amounts of the others.
#include "data/models/payment/order_payment_method.h"

#include "api/gen/available_order_payment_method_agreement_response_schema.h"
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/available_order_payment_method_response_schema.h"
#include "api/gen/available_payment_method_parameters_response_schema.h"
#include "api/gen/order_item_message_schema.h"
#include "api/gen/payment_method_requirement_response_schema.h"

#include <algorithm>

namespace palvik {
namespace {

// The other methods of the answer that ask for at least one hundredth; methods of the same code
// never count, even as other entries.
MinimumPaymentAmountList minimumsOfOthers(const api::AvailableOrderPaymentMethodResponseSchema &method,
                                          const QList<api::AvailableOrderPaymentMethodResponseSchema> &all) {
    MinimumPaymentAmountList list;
    for (const auto &other : all) {
        if (other.paymentCode == method.paymentCode || other.minimumPaymentAmount < 1) continue;
        list.items.append({other.name, fromApi(other.paymentCode), other.minimumPaymentAmount});
    }
    return list;
}

} // namespace

PaymentMethodParameter
PaymentMethodParameter::fromTeskalCoreAvailable(const api::AvailablePaymentMethodParametersResponseSchema &schema) {
    return {schema.key, schema.name, schema.description, fromApi(schema.keyType), schema.required};
}

PaymentMethodRequirements PaymentMethodRequirements::fromTeskalCore(const api::PaymentMethodRequirementResponseSchema &schema) {
    return {schema.requireCustomer,        schema.requireCustomerMobile,  schema.requireCustomerEmail,
            fromApi(schema.requireCustomerType), schema.requireCustomerContact, schema.requireExclusiveUse,
            schema.requireRefundToSameMethod};
}

OrderPaymentMethodAgreement
OrderPaymentMethodAgreement::fromTeskalCore(const api::AvailableOrderPaymentMethodAgreementResponseSchema &schema) {
    return {schema.tenantPaymentMethodAgreementUid, schema.name, schema.productUid, schema.percentage, schema.position};
}

qint64 MinimumPaymentAmountList::sum() const {
    qint64 total = 0;
    for (const MinimumPaymentAmount &item : items)
        total += item.amount;
    return total;
}

OrderPaymentMethod OrderPaymentMethod::fromTeskalCore(const api::AvailableOrderPaymentMethodResponseSchema &schema,
                                                      MinimumPaymentAmountList minimumPaymentAmountOnOthers) {
    QList<PaymentMethodParameter> parameters;
    for (const auto &parameter : schema.parameters)
        parameters.append(PaymentMethodParameter::fromTeskalCoreAvailable(parameter));
    QList<OrderPaymentMethodAgreement> agreements = fromTeskalCoreList<OrderPaymentMethodAgreement>(schema.agreements);
    std::stable_sort(agreements.begin(), agreements.end(),
                     [](const OrderPaymentMethodAgreement &a, const OrderPaymentMethodAgreement &b) {
                         return a.position < b.position;
                     });
    return {schema.allowCashback,
            schema.allowPrepayment,
            schema.name,
            schema.description,
            parameters,
            fromApi(schema.paymentCode),
            schema.storePaymentMethodUid,
            PaymentMethodRequirements::fromTeskalCore(schema.requirements),
            schema.settlementCode,
            fromApi(schema.visibility),
            schema.position,
            schema.minimumPaymentAmount,
            std::move(minimumPaymentAmountOnOthers),
            fromApi(schema.amountInput),
            schema.useRounding,
            agreements};
}

bool OrderPaymentMethod::isCard() const {
    switch (paymentCode) {
    case PaymentMethodCodeENUM::adyenCard:
    case PaymentMethodCodeENUM::netsCard:
    case PaymentMethodCodeENUM::payexCard:
    case PaymentMethodCodeENUM::stripeCard:
    case PaymentMethodCodeENUM::verifoneCard: return true;
    default: return false;
    }
}

bool OrderPaymentMethod::isGiftcardOrStoreCredit() const {
    switch (paymentCode) {
    case PaymentMethodCodeENUM::teskalgiftcard:
    case PaymentMethodCodeENUM::storeCredit:
    case PaymentMethodCodeENUM::hollin:
    case PaymentMethodCodeENUM::payexGiftcard: return true;
    default: return false;
    }
}

bool OrderPaymentMethod::canEditAmount() const {
    if (amountInput == TenantPaymentMethodAmountInputENUM::forceRemaining) return false;
    return !(requirements.requireExclusiveUse && !allowCashback);
}

OrderPaymentMethodListResponse
OrderPaymentMethodListResponse::fromTeskalCore(const api::AvailableOrderPaymentMethodListResponse &schema) {
    OrderPaymentMethodListResponse answer;
    for (const auto &method : schema.items)
        answer.items.append(OrderPaymentMethod::fromTeskalCore(method, minimumsOfOthers(method, schema.items)));
    answer.messages = fromTeskalCoreList<OrderItemMessage>(schema.messages);
    return answer;
}

} // namespace palvik
