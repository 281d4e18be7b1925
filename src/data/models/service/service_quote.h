// The customer-facing steps of a case: the quote and the customer's answer to it
// (ServiceOrderQuoteRequest, ServiceOrderQuoteDecisionRequest), acceptances of the service terms
// (ServiceTermsAcceptance, ServiceTermsAcceptanceCreate) and the signing session, and the
// case's secrets (ServiceOrderSecret; ServiceOrderSecretReveal holds one value).
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/enums/service_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ServiceOrderQuoteDecisionRequestSchema;
struct ServiceOrderQuoteRequestSchema;
struct ServiceOrderSecretListResponse;
struct ServiceOrderSecretResponseSchema;
struct ServiceOrderSecretRevealResponseSchema;
struct ServiceOrderSigningSessionResponseSchema;
struct ServiceTermsAcceptanceCreateRequestSchema;
struct ServiceTermsAcceptanceListResponse;
struct ServiceTermsAcceptanceResponseSchema;
} // namespace api

struct ServiceOrderQuoteRequest {
    // Hundredths.
    qint64 quotedPrice = 0;
    // Where the customer is told.
    QList<MessageTypeENUM> notifications;

    // "notifications" always goes out, as [] when no known channel is left.
    api::ServiceOrderQuoteRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(quotedPrice, notifications); }
    bool operator==(const ServiceOrderQuoteRequest &) const = default;
    template <std::same_as<ServiceOrderQuoteRequest> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceOrderQuoteDecisionRequest {
    ServiceQuoteDecisionENUM decision = ServiceQuoteDecisionENUM::unknown;
    // Staff record inPerson, phone or written; the other members send no "via".
    ServiceQuoteDecisionViaENUM via = ServiceQuoteDecisionViaENUM::unknown;

    api::ServiceOrderQuoteDecisionRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(decision, via); }
    bool operator==(const ServiceOrderQuoteDecisionRequest &) const = default;
    template <std::same_as<ServiceOrderQuoteDecisionRequest> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceTermsAcceptance {
    QString acceptanceUid;
    QString serviceOrderUid;
    ServiceTermsAcceptanceMethodENUM method = ServiceTermsAcceptanceMethodENUM::unknown;
    // As the backend gives it.
    QString signature;
    // The terms as accepted.
    QString termsText;
    QString termsUrl;
    DateTime acceptedAt;
    // Empty while the acceptance is valid.
    QString voidReason;

    static ServiceTermsAcceptance fromTeskalCore(const api::ServiceTermsAcceptanceResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(acceptanceUid, serviceOrderUid, method, signature, termsText, termsUrl, acceptedAt,
                        voidReason);
    }
    bool operator==(const ServiceTermsAcceptance &) const = default;
    template <std::same_as<ServiceTermsAcceptance> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceTermsAcceptanceListResponse : BaseListResponse<ServiceTermsAcceptance> {
    static ServiceTermsAcceptanceListResponse
    fromTeskalCore(const api::ServiceTermsAcceptanceListResponse &schema);
};

// An acceptance taken in the store.
struct ServiceTermsAcceptanceCreate {
    // Chosen by the client, so a resent request names the same acceptance.
    QString acceptanceUid;
    // counterDevice or inStore; the others send no "method".
    ServiceTermsAcceptanceMethodENUM method = ServiceTermsAcceptanceMethodENUM::unknown;
    // The signature pad's PNG in Base64, with counterDevice.
    std::optional<QString> signature;

    api::ServiceTermsAcceptanceCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(acceptanceUid, method, signature); }
    bool operator==(const ServiceTermsAcceptanceCreate &) const = default;
    template <std::same_as<ServiceTermsAcceptanceCreate> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A short-lived address at which the customer signs on their own device.
struct ServiceOrderSigningSession {
    QString signingUrl;
    DateTime expiresAt;

    static ServiceOrderSigningSession
    fromTeskalCore(const api::ServiceOrderSigningSessionResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(signingUrl, expiresAt); }
    bool operator==(const ServiceOrderSigningSession &) const = default;
    template <std::same_as<ServiceOrderSigningSession> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A secret of a case, without its value.
struct ServiceOrderSecret {
    QString secretUid;
    QString serviceOrderUid;
    QString label;
    // The form field it answers.
    QString serviceFormFieldUid;
    DateTime createdAt;
    QString createdBy;

    static ServiceOrderSecret fromTeskalCore(const api::ServiceOrderSecretResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(secretUid, serviceOrderUid, label, serviceFormFieldUid, createdAt, createdBy);
    }
    bool operator==(const ServiceOrderSecret &) const = default;
    template <std::same_as<ServiceOrderSecret> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceOrderSecretListResponse : BaseListResponse<ServiceOrderSecret> {
    static ServiceOrderSecretListResponse fromTeskalCore(const api::ServiceOrderSecretListResponse &schema);
};

// One revealed secret. The value is shown to the user who asked and goes nowhere else: this
// type has no text form and nothing logs it.
struct ServiceOrderSecretReveal {
    QString label;
    QString value;

    static ServiceOrderSecretReveal fromTeskalCore(const api::ServiceOrderSecretRevealResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(label, value); }
    bool operator==(const ServiceOrderSecretReveal &) const = default;
    template <std::same_as<ServiceOrderSecretReveal> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
