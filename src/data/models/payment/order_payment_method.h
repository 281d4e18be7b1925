// OrderPaymentMethod: one payment method the backend offers for an order (or some of its
// lines), with what it asks for (PaymentMethodParameter), what the order must have
// (PaymentMethodRequirements), its agreements and the minimum amounts the other methods of the
// same answer require (MinimumPaymentAmountList); OrderPaymentMethodListResponse: the answer.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order/order_item_message.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct AvailableOrderPaymentMethodAgreementResponseSchema;
struct AvailableOrderPaymentMethodListResponse;
struct AvailableOrderPaymentMethodResponseSchema;
struct AvailablePaymentMethodParametersResponseSchema;
struct PaymentMethodRequirementResponseSchema;
} // namespace api

struct PaymentMethodParameter {
    QString key;
    QString name;
    QString description;
    TenantPaymentMethodParameterTypeENUM type = TenantPaymentMethodParameterTypeENUM::unknown;
    bool required = false;

    static PaymentMethodParameter fromTeskalCoreAvailable(const api::AvailablePaymentMethodParametersResponseSchema &schema);

    PaymentMethodParameter copyWithRequired(bool newRequired) const {
        PaymentMethodParameter copy = *this;
        copy.required = newRequired;
        return copy;
    }
    // The gift card number.
    bool isGiftcardNumberParameter() const { return key == QLatin1String("REFERENCE"); }
    bool isCvcParameter() const { return key == QLatin1String("CVC"); }

    template <int = 0> auto fields() const { return std::tie(key, name, description, type, required); }
    bool operator==(const PaymentMethodParameter &) const = default;
    template <std::same_as<PaymentMethodParameter> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PaymentMethodRequirements {
    bool requireCustomer = false;
    bool requireCustomerMobile = false;
    bool requireCustomerEmail = false;
    PaymentMethodCustomerTypeENUM requireCustomerType = PaymentMethodCustomerTypeENUM::unknown;
    bool requireCustomerContact = false;
    // The only method used on the order.
    bool requireExclusiveUse = false;
    bool requireRefundToSameMethod = false;

    static PaymentMethodRequirements fromTeskalCore(const api::PaymentMethodRequirementResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(requireCustomer, requireCustomerMobile, requireCustomerEmail, requireCustomerType,
                        requireCustomerContact, requireExclusiveUse, requireRefundToSameMethod);
    }
    bool operator==(const PaymentMethodRequirements &) const = default;
    template <std::same_as<PaymentMethodRequirements> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderPaymentMethodAgreement {
    QString tenantPaymentMethodAgreementUid;
    QString name;
    QString productUid;
    qint64 percentage = 0;
    qint64 position = 0;

    static OrderPaymentMethodAgreement fromTeskalCore(const api::AvailableOrderPaymentMethodAgreementResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(tenantPaymentMethodAgreementUid, name, productUid, percentage, position);
    }
    bool operator==(const OrderPaymentMethodAgreement &) const = default;
    template <std::same_as<OrderPaymentMethodAgreement> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The least amount another method of the same answer must receive.
struct MinimumPaymentAmount {
    QString name;
    PaymentMethodCodeENUM paymentCode = PaymentMethodCodeENUM::unknown;
    qint64 amount = 0;

    template <int = 0> auto fields() const { return std::tie(name, paymentCode, amount); }
    bool operator==(const MinimumPaymentAmount &) const = default;
    template <std::same_as<MinimumPaymentAmount> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct MinimumPaymentAmountList {
    QList<MinimumPaymentAmount> items;

    // 0 for an empty list.
    qint64 sum() const;

    template <int = 0> auto fields() const { return std::tie(items); }
    bool operator==(const MinimumPaymentAmountList &) const = default;
    template <std::same_as<MinimumPaymentAmountList> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderPaymentMethod {
    bool allowCashback = false;
    bool allowPrepayment = false;
    QString name;
    QString description;
    QList<PaymentMethodParameter> parameters;
    PaymentMethodCodeENUM paymentCode = PaymentMethodCodeENUM::unknown;
    // Sent back when a settlement is made.
    QString storePaymentMethodUid;
    PaymentMethodRequirements requirements;
    // The settlement code text the method makes.
    QString settlementCode;
    PaymentMethodVisibilityENUM visibility = PaymentMethodVisibilityENUM::listed;
    qint64 position = 0;
    qint64 minimumPaymentAmount = 0;
    MinimumPaymentAmountList minimumPaymentAmountOnOthers;
    TenantPaymentMethodAmountInputENUM amountInput = TenantPaymentMethodAmountInputENUM::unknown;
    // Works with the rounded remainder.
    bool useRounding = false;
    // By position; equal positions keep the backend's order.
    QList<OrderPaymentMethodAgreement> agreements;

    static OrderPaymentMethod fromTeskalCore(const api::AvailableOrderPaymentMethodResponseSchema &schema,
                                             MinimumPaymentAmountList minimumPaymentAmountOnOthers);

    bool isCard() const;
    bool isCash() const { return paymentCode == PaymentMethodCodeENUM::cash; }
    bool isForeignCash() const { return paymentCode == PaymentMethodCodeENUM::foreignCash; }
    bool isStoreCredit() const { return paymentCode == PaymentMethodCodeENUM::storeCredit; }
    bool isPayexGiftcard() const { return paymentCode == PaymentMethodCodeENUM::payexGiftcard; }
    bool isGiftcardOrStoreCredit() const;
    bool isTeskalGiftcardOrStoreCredit() const {
        return paymentCode == PaymentMethodCodeENUM::teskalgiftcard || paymentCode == PaymentMethodCodeENUM::storeCredit;
    }
    bool isCardWithVisibilityListed() const { return isCard() && isListed(); }
    bool isCashWithVisibilityListed() const { return isCash() && isListed(); }
    bool isExternalWithVisibilityListed() const {
        return paymentCode == PaymentMethodCodeENUM::external_ && isListed();
    }
    bool hasParameters() const { return !parameters.isEmpty(); }
    bool hasAgreements() const { return !agreements.isEmpty(); }
    bool canEditAmount() const;

    template <int = 0> auto fields() const {
        return std::tie(allowCashback, allowPrepayment, name, description, parameters, paymentCode,
                        storePaymentMethodUid, requirements, settlementCode, visibility, position, minimumPaymentAmount,
                        minimumPaymentAmountOnOthers, amountInput, useRounding, agreements);
    }
    bool operator==(const OrderPaymentMethod &) const = default;
    template <std::same_as<OrderPaymentMethod> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }

private:
    bool isListed() const { return visibility == PaymentMethodVisibilityENUM::listed; }
};

// Not paged.
struct OrderPaymentMethodListResponse {
    QList<OrderPaymentMethod> items;
    // Notes about single order lines.
    QList<OrderItemMessage> messages;

    static OrderPaymentMethodListResponse fromTeskalCore(const api::AvailableOrderPaymentMethodListResponse &schema);

    template <int = 0> auto fields() const { return std::tie(items, messages); }
    bool operator==(const OrderPaymentMethodListResponse &) const = default;
    template <std::same_as<OrderPaymentMethodListResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
