// Quotes, terms acceptances, signing sessions and secrets of a case, read and written.
#include "data/models/service/service_quote.h"

#include "api/gen/service_order_quote_decision_request_schema.h"
#include "api/gen/service_order_quote_request_schema.h"
#include "api/gen/service_order_secret_list_response.h"
#include "api/gen/service_order_secret_response_schema.h"
#include "api/gen/service_order_secret_reveal_response_schema.h"
#include "api/gen/service_order_signing_session_response_schema.h"
#include "api/gen/service_terms_acceptance_create_request_schema.h"
#include "api/gen/service_terms_acceptance_list_response.h"
#include "api/gen/service_terms_acceptance_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

api::ServiceOrderQuoteRequestSchema ServiceOrderQuoteRequest::toTeskalCore() const {
    api::ServiceOrderQuoteRequestSchema schema;
    schema.quotedPrice = quotedPrice;
    // Unlike the event and shipment messages, no channel is sent as [] rather than left out.
    schema.notifications = toApiKnown(notifications);
    return schema;
}

api::ServiceOrderQuoteDecisionRequestSchema ServiceOrderQuoteDecisionRequest::toTeskalCore() const {
    using Decision = api::ServiceOrderQuoteDecisionRequestSchemaDecision;
    api::ServiceOrderQuoteDecisionRequestSchema schema;
    switch (decision) {
    case ServiceQuoteDecisionENUM::approved:
        schema.decision = Decision::approved;
        break;
    case ServiceQuoteDecisionENUM::declined:
        schema.decision = Decision::declined;
        break;
    default:
        break;
    }
    // none and portal have no counterpart in the request.
    const auto apiVia = toApi(via);
    if (apiVia != api::ServiceQuoteDecisionViaENUM::swaggerGeneratedUnknown) schema.via = apiVia;
    return schema;
}

ServiceTermsAcceptance
ServiceTermsAcceptance::fromTeskalCore(const api::ServiceTermsAcceptanceResponseSchema &schema) {
    return {schema.acceptanceUid, schema.serviceOrderUid, fromApi(schema.method), schema.signature,
            schema.termsText,     schema.termsUrl,        schema.acceptedAt,      schema.voidReason};
}

ServiceTermsAcceptanceListResponse
ServiceTermsAcceptanceListResponse::fromTeskalCore(const api::ServiceTermsAcceptanceListResponse &schema) {
    return {
        {fromTeskalCoreList<ServiceTermsAcceptance>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::ServiceTermsAcceptanceCreateRequestSchema ServiceTermsAcceptanceCreate::toTeskalCore() const {
    using Via = api::ServiceTermsRecordedViaENUM;
    api::ServiceTermsAcceptanceCreateRequestSchema schema;
    schema.acceptanceUid = acceptanceUid;
    // A portal link acceptance is never taken in the store.
    switch (method) {
    case ServiceTermsAcceptanceMethodENUM::counterDevice:
        schema.method = Via::counterDevice;
        break;
    case ServiceTermsAcceptanceMethodENUM::inStore:
        schema.method = Via::inStore;
        break;
    default:
        break;
    }
    schema.signature = signature;
    return schema;
}

ServiceOrderSigningSession
ServiceOrderSigningSession::fromTeskalCore(const api::ServiceOrderSigningSessionResponseSchema &schema) {
    return {schema.signingUrl, schema.expiresAt};
}

ServiceOrderSecret ServiceOrderSecret::fromTeskalCore(const api::ServiceOrderSecretResponseSchema &schema) {
    return {schema.secretUid,           schema.serviceOrderUid, schema.label,
            schema.serviceFormFieldUid, schema.createdAt,       schema.createdBy};
}

ServiceOrderSecretListResponse
ServiceOrderSecretListResponse::fromTeskalCore(const api::ServiceOrderSecretListResponse &schema) {
    return {{fromTeskalCoreList<ServiceOrderSecret>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ServiceOrderSecretReveal
ServiceOrderSecretReveal::fromTeskalCore(const api::ServiceOrderSecretRevealResponseSchema &schema) {
    return {schema.label, schema.value};
}

} // namespace palvik
