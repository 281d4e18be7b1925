// The settlement requests: a settlement of an open order (OrderSettlementCreate), a pre-payment
// or a receipt's settlement (SettlementCreate), a pre-payment's refund (SettlementRefundCreate),
// new parameters of a settlement (SettlementUpdate), a payment against an invoice settlement
// (SettlementPaymentCreate) and one parameter value (SettlementParameterRequest). An absent
// parameter list is left out of the body; a given one goes out in its order.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderSettlementCreateSchema;
struct OrderSettlementUpdateSchema;
struct PaymentCreateRequest;
struct SettlementCreateRequestSchema;
struct SettlementParameterRequestSchema;
struct SettlementRefundCreateRequestSchema;
} // namespace api

struct SettlementParameterRequest {
    QString key;
    QString value;

    api::SettlementParameterRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(key, value); }
    bool operator==(const SettlementParameterRequest &) const = default;
    template <std::same_as<SettlementParameterRequest> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderSettlementCreate {
    qint64 amount = 0;
    std::optional<QList<SettlementParameterRequest>> parameters;
    QString storePaymentMethodUid;
    std::optional<QString> tenantPaymentMethodAgreementUid;

    api::OrderSettlementCreateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(amount, parameters, storePaymentMethodUid, tenantPaymentMethodAgreementUid);
    }
    bool operator==(const OrderSettlementCreate &) const = default;
    template <std::same_as<OrderSettlementCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SettlementCreate {
    qint64 amount = 0;
    // The settlement code of the chosen payment method.
    QString settlementCode;
    std::optional<QList<SettlementParameterRequest>> parameters;
    std::optional<QString> tenantPaymentMethodAgreementUid;

    api::SettlementCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(amount, settlementCode, parameters, tenantPaymentMethodAgreementUid);
    }
    bool operator==(const SettlementCreate &) const = default;
    template <std::same_as<SettlementCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SettlementRefundCreate {
    qint64 amount = 0;
    QString settlementCode;
    std::optional<QList<SettlementParameterRequest>> parameters;
    // The pre-payment settlement that is paid back.
    QString referencingSettlementUid;

    api::SettlementRefundCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(amount, settlementCode, parameters, referencingSettlementUid);
    }
    bool operator==(const SettlementRefundCreate &) const = default;
    template <std::same_as<SettlementRefundCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SettlementUpdate {
    QList<SettlementParameterRequest> parameters;

    api::OrderSettlementUpdateSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(parameters); }
    bool operator==(const SettlementUpdate &) const = default;
    template <std::same_as<SettlementUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SettlementPaymentCreate {
    qint64 amount = 0;
    std::optional<DateTime> paidAt;
    std::optional<QString> externalReference;

    api::PaymentCreateRequest toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(amount, paidAt, externalReference); }
    bool operator==(const SettlementPaymentCreate &) const = default;
    template <std::same_as<SettlementPaymentCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
