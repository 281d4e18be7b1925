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

    auto fields() const { return std::tie(requiredFields, emailRequired); }
    bool operator==(const CustomerRequiredFields &) const = default;
    friend size_t qHash(const CustomerRequiredFields &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
