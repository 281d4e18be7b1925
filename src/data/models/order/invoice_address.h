// InvoiceAddress: the invoice address of an order.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct InvoiceAddressResponseSchema;
} // namespace api

struct InvoiceAddress {
    QString address;
    QString city;
    QString companyName;
    QString countryCode;
    QString email;
    QString mobile;
    QString firstname;
    QString lastname;
    QString postalCode;
    QString displayName;
    QString customerAddressUid;

    static InvoiceAddress fromTeskalCore(const api::InvoiceAddressResponseSchema &schema);

    auto fields() const {
        return std::tie(address, city, companyName, countryCode, email, mobile, firstname, lastname,
                        postalCode, displayName, customerAddressUid);
    }
    bool operator==(const InvoiceAddress &) const = default;
    friend size_t qHash(const InvoiceAddress &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
