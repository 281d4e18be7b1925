// OrderConsent: the consent that one order line needs from the customer and the answer so far;
// the unpaged list of them, and the request that asks the customer for consent on an order.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct OrderConsentListResponse;
struct OrderConsentRequestSchema;
struct OrderConsentResponseSchema;
} // namespace api

struct OrderConsent {
    QString orderItemUid;
    QString sku;
    OrderConsentENUM type = OrderConsentENUM::unknown;
    OrderConsentResponseTypeENUM status = OrderConsentResponseTypeENUM::unknown;

    static OrderConsent fromTeskalCore(const api::OrderConsentResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(orderItemUid, sku, type, status); }
    bool operator==(const OrderConsent &) const = default;
    template <std::same_as<OrderConsent> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderConsentListResponse {
    QList<OrderConsent> items;

    static OrderConsentListResponse fromTeskalCore(const api::OrderConsentListResponse &schema);

    // Every line has accepted; also when no line needs a consent.
    bool allConsentsAccepted() const;

    template <int = 0> auto fields() const { return std::tie(items); }
    bool operator==(const OrderConsentListResponse &) const = default;
    template <std::same_as<OrderConsentListResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Only subscriptions are asked for, so every such request is the same request.
struct OrderConsentRequest {
    static constexpr OrderConsentENUM type = OrderConsentENUM::subscription;

    api::OrderConsentRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tuple<OrderConsentENUM>(type); }
    bool operator==(const OrderConsentRequest &) const = default;
    template <std::same_as<OrderConsentRequest> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
