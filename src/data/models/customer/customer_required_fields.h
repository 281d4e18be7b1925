// CustomerRequiredFields: which fields of the customer form the tenant makes mandatory.
#pragma once

#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {

struct CustomerRequiredFields {
    // The backend's lower-case values: "email", "mobile", "vatnumber", "postalcode", "city",
    // "address".
    QList<QString> requiredFields;
    // Makes the e-mail mandatory whatever the list says.
    bool emailRequired = false;

    bool address() const { return requiredFields.contains(QStringLiteral("address")); }
    bool postalCode() const { return requiredFields.contains(QStringLiteral("postalcode")); }
    bool city() const { return requiredFields.contains(QStringLiteral("city")); }
    bool mobile() const { return requiredFields.contains(QStringLiteral("mobile")); }
    bool email() const { return emailRequired || requiredFields.contains(QStringLiteral("email")); }
    bool hasAnyAddressField() const { return address() || postalCode() || city(); }

    template <int = 0> auto fields() const { return std::tie(requiredFields, emailRequired); }
    bool operator==(const CustomerRequiredFields &) const = default;
    template <std::same_as<CustomerRequiredFields> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
