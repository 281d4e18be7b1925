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

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, countryCode, email, mobile, firstname, lastname,
                        postalCode, displayName, customerAddressUid);
    }
    bool operator==(const InvoiceAddress &) const = default;
    template <std::same_as<InvoiceAddress> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
