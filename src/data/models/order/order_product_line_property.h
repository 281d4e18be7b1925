// The key/value properties of an order line: OrderProductLineProperty as a line request sends
// it, OrderProductLinePropertyResponse as the backend returns it, and the tests of the keys
// that carry a meaning. Keys compare exactly, case and all.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderProductLinePropertySchema;
struct OrderProductLinePropertyResponseSchema;
} // namespace api

bool isCustomerConsentForRecurringPayment(const QString &key);
bool isDigitalActivationCode(const QString &key);
bool isTeskalGiftcardNumber(const QString &key);
bool isInterStoreReservationOwner(const QString &key);
bool isOrderItemReference(const QString &key);

struct OrderProductLineProperty {
    QString key;
    QString value;

    api::OrderProductLinePropertySchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(key, value); }
    bool operator==(const OrderProductLineProperty &) const = default;
    template <std::same_as<OrderProductLineProperty> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderProductLinePropertyResponse {
    QString uid;
    QString key;
    QString value;

    static OrderProductLinePropertyResponse
    fromTeskalCore(const api::OrderProductLinePropertyResponseSchema &schema);
    // The same key and value for a new line (a credit line copies the credited line's).
    OrderProductLineProperty toTeskalCoreCreate() const { return {key, value}; }

    bool isCustomerConsentForRecurringPayment() const {
        return palvik::isCustomerConsentForRecurringPayment(key);
    }
    bool isDigitalActivationCode() const { return palvik::isDigitalActivationCode(key); }
    bool isOrderItemReference() const { return palvik::isOrderItemReference(key); }
    bool isInterStoreReservationOwner() const { return palvik::isInterStoreReservationOwner(key); }
    bool isGiftCardNumber() const { return isTeskalGiftcardNumber(key); }

    template <int = 0> auto fields() const { return std::tie(uid, key, value); }
    bool operator==(const OrderProductLinePropertyResponse &) const = default;
    template <std::same_as<OrderProductLinePropertyResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
