// CustomerAddress: a stored delivery or invoice address of a customer.
#pragma once

#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerAddressResponseSchema;
} // namespace api

struct OrderAddressCreate;

struct CustomerAddress {
    QString address;
    QString city;
    QString companyName;
    QString firstname;
    QString lastname;
    QString countryCode;
    QString email;
    QString phone;
    QString postalCode;
    CustomerAddressTypeENUM type = CustomerAddressTypeENUM::unknown;
    QString customerAddressUid;
    QString displayName;

    static CustomerAddress fromTeskalCore(const api::CustomerAddressResponseSchema &schema);

    // Street address, postal code and city on one line.
    QString displayAddress() const;
    // The display name, else the company name, else the person's names.
    QString displayTitle() const;
    // The phone goes out as the mobile number; no VAT number.
    OrderAddressCreate toOrderAddressCreate() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, firstname, lastname, countryCode, email, phone,
                        postalCode, type, customerAddressUid, displayName);
    }
    bool operator==(const CustomerAddress &) const = default;
    template <std::same_as<CustomerAddress> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
