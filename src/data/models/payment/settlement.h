// Settlement: one payment step of an order or a receipt (cash, card, invoice, gift card,
// pre-payment or its refund), with its parts and the rules on its balance and deletion;
// SettlementPayment: a payment registered against an invoice settlement.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enum_operations.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct PaymentResponseSchema;
struct SettlementAdditionalDetailsSchema;
struct SettlementCurrencySchema;
struct SettlementDisplayMessageSchema;
struct SettlementParameterResponseSchema;
struct SettlementResponseSchema;
} // namespace api

// A message to show while a settlement is processed. A plain pair of texts; it compares by its
// texts so that settlements read from the same answer stay equal.
struct PaymentMessage {
    QString message;
    // The same text when the message comes from the card terminal link ("PAYEX"), else empty.
    QString payexMessage;

    static PaymentMessage fromTeskalCore(const api::SettlementDisplayMessageSchema &schema);

    bool operator==(const PaymentMessage &) const = default;
    friend size_t qHash(const PaymentMessage &m, size_t seed = 0) {
        return qHashMulti(seed, m.message, m.payexMessage);
    }
};

struct SettlementCurrency {
    // In the currency of the payment, hundredths.
    qint64 amount = 0;
    QString code;
    qint64 exchangeRate = 0;

    static SettlementCurrency fromTeskalCore(const api::SettlementCurrencySchema &schema);

    template <int = 0> auto fields() const { return std::tie(amount, code, exchangeRate); }
    bool operator==(const SettlementCurrency &) const = default;
    template <std::same_as<SettlementCurrency> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SettlementParameterResponse {
    QString key;
    QString value;
    QString name;
    TenantPaymentMethodParameterTypeENUM type = TenantPaymentMethodParameterTypeENUM::unknown;

    static SettlementParameterResponse fromTeskalCore(const api::SettlementParameterResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(key, value, name, type); }
    bool operator==(const SettlementParameterResponse &) const = default;
    template <std::same_as<SettlementParameterResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SettlementAdditionalDetails {
    QString key;
    QString value;

    static SettlementAdditionalDetails fromTeskalCore(const api::SettlementAdditionalDetailsSchema &schema);

    template <int = 0> auto fields() const { return std::tie(key, value); }
    bool operator==(const SettlementAdditionalDetails &) const = default;
    template <std::same_as<SettlementAdditionalDetails> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SettlementPayment {
    QString paymentUid;
    qint64 amount = 0;
    DateTime paidAt;
    QString externalReference;
    QString paymentSettlementUid;
    QString orderReceiptUid;
    DateTime createdAt;
    QString createdBy;

    static SettlementPayment fromTeskalCore(const api::PaymentResponseSchema &schema);

    bool hasReceipt() const { return !orderReceiptUid.isEmpty(); }

    template <int = 0> auto fields() const {
        return std::tie(paymentUid, amount, paidAt, externalReference, paymentSettlementUid, orderReceiptUid,
                        createdAt, createdBy);
    }
    bool operator==(const SettlementPayment &) const = default;
    template <std::same_as<SettlementPayment> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Settlement {
    // Hundredths; negative for refunds.
    qint64 amount = 0;
    // The payments registered against it (invoices), and their sum.
    qint64 paymentCount = 0;
    qint64 paymentAmount = 0;
    qint64 creditAmount = 0;
    DateTime createdAt;
    QList<PaymentMessage> displayMessages;
    QString externalId;
    DateTime lastModifiedAt;
    std::optional<QString> ledgerNumber;
    std::optional<LedgerTypeENUM> ledgerType;
    QList<SettlementParameterResponse> parameters;
    std::optional<DateTime> settledAt;
    SettlementCodeENUM settlementCode = SettlementCodeENUM::unknown;
    QString settlementName;
    QString settlementUid;
    SettlementStateENUM state = SettlementStateENUM::unknown;
    SettlementStatusENUM status = SettlementStatusENUM::unknown;
    QString tenantUserDisplayName;
    QString tenantUserUid;
    // How the card holder was verified.
    SettlementIdMethodENUM idMethod = SettlementIdMethodENUM::unknown;
    SettlementCurrency currency;
    QList<SettlementAdditionalDetails> additionalDetails;
    QString orderReceiptUid;

    static Settlement fromTeskalCore(const api::SettlementResponseSchema &schema);

    PaymentMethodCodeENUM paymentMethodCode() const { return toPaymentMethodCodeENUM(settlementCode); }
    bool isInvoice() const { return settlementCode == SettlementCodeENUM::invoice; }
    bool isComplete() const { return state == SettlementStateENUM::complete; }
    // What is still open on an invoice, never below 0; any other settlement's amount.
    qint64 balanceAmount() const;
    bool isCancelled() const { return isAnyCancelledStatus(status); }
    bool isTerminated() const { return state == SettlementStateENUM::terminated; }
    bool isCancelledOrTerminated() const { return isCancelled() || isTerminated(); }
    // The open balance of a complete, live invoice; 0 otherwise.
    qint64 outstandingInvoiceBalance() const;
    bool hasPaymentParameter() const { return !parameters.isEmpty(); }
    // The value of the first parameter with this key, exactly.
    std::optional<QString> parameterValue(const QString &key) const;
    std::optional<QString> getEmailPaymentParameter() const;
    std::optional<QString> getMobilePaymentParameter() const;
    bool hasMobilePaymentParameter() const { return getMobilePaymentParameter().has_value(); }
    // The customer pays on a payment page of the payment provider.
    bool isCustomerPaymentPageSettlement() const {
        return settlementCode == SettlementCodeENUM::dinteroCheckout;
    }
    bool isCustomerPaymentPagePayment() const { return isCustomerPaymentPageSettlement() && amount > 0; }
    bool canDeleteSettlement() const;

    template <int = 0> auto fields() const {
        return std::tie(amount, paymentCount, paymentAmount, creditAmount, createdAt, displayMessages,
                        externalId, lastModifiedAt, ledgerNumber, ledgerType, parameters, settledAt,
                        settlementCode, settlementName, settlementUid, state, status, tenantUserDisplayName,
                        tenantUserUid, idMethod, currency, additionalDetails, orderReceiptUid);
    }
    bool operator==(const Settlement &) const = default;
    template <std::same_as<Settlement> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
