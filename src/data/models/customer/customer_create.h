// CustomerCreate and CustomerUpdate: the requests of the customer form that create and change a
// customer; CustomerCreateConsentSchema: one consent answer given while a customer is created.
#pragma once

#include "data/models/customer/customer_ehf.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CustomerCreateConsentSchema;
struct CustomerCreateSchema;
struct CustomerUpdateSchema;
} // namespace api

struct CustomerCreateConsentSchema {
    QString consentUid;
    QString source;
    // Consent given.
    bool status = false;

    CustomerCreateConsentSchema copyWith(bool status) const { return {consentUid, source, status}; }
    api::CustomerCreateConsentSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(consentUid, source, status); }
    bool operator==(const CustomerCreateConsentSchema &) const = default;
    template <std::same_as<CustomerCreateConsentSchema> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// What the create and update requests share. The form decides which fields a person or a
// company fills; the texts always go out, empty ones as "".
struct CustomerRequestFields {
    QString address;
    QString city;
    QString companyName;
    QString countryCode;
    QString email;
    QString externalId;
    QString firstname;
    QString lastname;
    QString mobile;
    QString postalCode;
    QString pricelistUid;
    QString vatNumber;
    // Sent as {"limit": ...}, also when 0.
    qint64 creditLimit = 0;
    std::optional<CustomerEHF> ehf;
    QList<QString> customerGroupUids;
    std::optional<QString> customerParentUid;
    std::optional<QString> preferredLanguage;
};

// Carries the origin of an external register hit, the payment terms and the internal note too,
// so that what the form shows for a new customer is not lost on creation.
struct CustomerCreate : CustomerRequestFields {
    CustomerTypeENUM customerType = CustomerTypeENUM::unknown;
    // Absent: no "origin" key.
    std::optional<QString> origin;
    qint64 paymentTerms = 0;
    QString internalNote;
    // Absent: no "consents" key; an empty list goes out as [].
    std::optional<QList<CustomerCreateConsentSchema>> consents;

    api::CustomerCreateSchema toTeskalCore() const;
};

struct CustomerUpdate : CustomerRequestFields {
    // Absent: the type stays as stored and no "customerType" is sent.
    std::optional<CustomerTypeENUM> customerType;
    qint64 paymentTerms = 0;
    QString internalNote;

    api::CustomerUpdateSchema toTeskalCore() const;
};

// Changes the e-mail alone: nothing else goes out, so every other field stays as stored.
struct CustomerEmailUpdate {
    QString email;

    api::CustomerUpdateSchema toTeskalCore() const;
};

} // namespace palvik
