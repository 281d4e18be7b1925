// Reading the consents of an order and writing the consent request.
#include "data/models/consent/order_consent.h"

#include "api/gen/order_consent_list_response.h"
#include "api/gen/order_consent_request_schema.h"
#include "api/gen/order_consent_response_schema.h"

#include <algorithm>

namespace palvik {

OrderConsent OrderConsent::fromTeskalCore(const api::OrderConsentResponseSchema &s) {
    return {s.orderItemUid, s.sku, fromApi(s.type), fromApi(s.status)};
}

OrderConsentListResponse
OrderConsentListResponse::fromTeskalCore(const api::OrderConsentListResponse &schema) {
    return {fromTeskalCoreList<OrderConsent>(schema.items)};
}

bool OrderConsentListResponse::allConsentsAccepted() const {
    return std::all_of(items.begin(), items.end(), [](const OrderConsent &consent) {
        return consent.status == OrderConsentResponseTypeENUM::accept;
    });
}

api::OrderConsentRequestSchema OrderConsentRequest::toTeskalCore() const {
    api::OrderConsentRequestSchema schema;
    schema.type = toApi(type);
    return schema;
}

} // namespace palvik
