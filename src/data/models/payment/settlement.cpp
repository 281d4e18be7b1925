// Settlement and its parts: reading them from their schemas, and the settlement's rules.
#include "data/models/payment/settlement.h"

#include "api/gen/payment_response_schema.h"
#include "api/gen/settlement_additional_details_schema.h"
#include "api/gen/settlement_currency_schema.h"
#include "api/gen/settlement_display_message_schema.h"
#include "api/gen/settlement_parameter_response_schema.h"
#include "api/gen/settlement_response_schema.h"

#include <algorithm>

namespace palvik {

PaymentMessage PaymentMessage::fromTeskalCore(const api::SettlementDisplayMessageSchema &schema) {
    return {schema.message, schema.key == u"PAYEX" ? schema.message : QString()};
}

SettlementCurrency SettlementCurrency::fromTeskalCore(const api::SettlementCurrencySchema &schema) {
    return {schema.amount, schema.code, schema.exchangeRate};
}

SettlementParameterResponse
SettlementParameterResponse::fromTeskalCore(const api::SettlementParameterResponseSchema &schema) {
    return {schema.key, schema.value, schema.name, fromApi(schema.type)};
}

SettlementAdditionalDetails
SettlementAdditionalDetails::fromTeskalCore(const api::SettlementAdditionalDetailsSchema &schema) {
    return {schema.key, schema.value};
}

SettlementPayment SettlementPayment::fromTeskalCore(const api::PaymentResponseSchema &schema) {
    return {schema.paymentUid,           schema.amount,          schema.paidAt,    schema.externalReference,
            schema.paymentSettlementUid, schema.orderReceiptUid, schema.createdAt, schema.createdBy};
}

Settlement Settlement::fromTeskalCore(const api::SettlementResponseSchema &schema) {
    Settlement s;
    s.amount = schema.amount;
    s.paymentCount = schema.paymentCount;
    s.paymentAmount = schema.paymentAmount;
    s.creditAmount = schema.creditAmount;
    s.createdAt = schema.createdAt;
    s.displayMessages = fromTeskalCoreList<PaymentMessage>(schema.displayMessages);
    s.externalId = schema.externalId;
    s.lastModifiedAt = schema.lastModifiedAt;
    s.ledgerNumber = schema.ledgerNumber;
    s.ledgerType = fromApi(schema.ledgerType);
    s.parameters = fromTeskalCoreList<SettlementParameterResponse>(schema.parameters);
    s.settledAt = schema.settledAt;
    s.settlementCode = settlementCodeToEnum(schema.settlementCode);
    s.settlementName = schema.settlementName;
    s.settlementUid = schema.settlementUid;
    s.state = fromApi(schema.state);
    s.status = fromApi(schema.status);
    s.tenantUserDisplayName = schema.tenantUserDisplayName;
    s.tenantUserUid = schema.tenantUserUid;
    s.idMethod = fromApi(schema.idMethod);
    s.currency = SettlementCurrency::fromTeskalCore(schema.currency);
    s.additionalDetails = fromTeskalCoreList<SettlementAdditionalDetails>(schema.additionalDetails);
    s.orderReceiptUid = schema.orderReceiptUid;
    return s;
}

qint64 Settlement::balanceAmount() const {
    if (!isInvoice()) return amount;
    return std::max<qint64>(amount - paymentAmount - creditAmount, 0);
}

qint64 Settlement::outstandingInvoiceBalance() const {
    const qint64 balance = balanceAmount();
    return isInvoice() && isComplete() && !isCancelled() && balance > 0 ? balance : 0;
}

std::optional<QString> Settlement::parameterValue(const QString &key) const {
    for (const SettlementParameterResponse &p : parameters)
        if (p.key == key) return p.value;
    return std::nullopt;
}

std::optional<QString> Settlement::getEmailPaymentParameter() const {
    return parameterValue(QStringLiteral("EMAIL_ADDRESS"));
}

std::optional<QString> Settlement::getMobilePaymentParameter() const {
    return parameterValue(QStringLiteral("MOBILE_NUMBER"));
}

bool Settlement::canDeleteSettlement() const {
    // Money taken without a payment provider can be taken back by the till.
    if (status == SettlementStatusENUM::captured) {
        switch (settlementCode) {
        case SettlementCodeENUM::cash:
        case SettlementCodeENUM::invoice:
        case SettlementCodeENUM::external_:
        case SettlementCodeENUM::foreignCash:
        case SettlementCodeENUM::teskalgiftcard:
        case SettlementCodeENUM::storecredit:
        case SettlementCodeENUM::prePayment:
        case SettlementCodeENUM::loyaltyPoints:
            return true;
        default:
            break;
        }
    }
    switch (status) {
    case SettlementStatusENUM::new_:
    case SettlementStatusENUM::authorized:
    case SettlementStatusENUM::deleted:
    case SettlementStatusENUM::rejected:
    case SettlementStatusENUM::unknown:
        return true;
    case SettlementStatusENUM::processing:
    case SettlementStatusENUM::captured:
    case SettlementStatusENUM::refunded:
    case SettlementStatusENUM::partiallyRefunded:
    case SettlementStatusENUM::pendingRefund:
    case SettlementStatusENUM::failed:
    case SettlementStatusENUM::cancelledByMerchant:
    case SettlementStatusENUM::cancelledByUser:
    case SettlementStatusENUM::cancelledForce:
    case SettlementStatusENUM::denied:
        return false;
    }
    return false;
}

} // namespace palvik
