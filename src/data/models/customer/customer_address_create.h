// CustomerAddressCreate and CustomerAddressUpdate: the requests that store a new delivery or
// invoice address of a customer and change a stored one.
#pragma once

#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerAddressCreateRequestSchema;
struct CustomerAddressUpdateRequestSchema;
} // namespace api

struct CustomerAddressCreate {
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

    api::CustomerAddressCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, firstname, lastname, countryCode, email, phone,
                        postalCode, type);
    }
    bool operator==(const CustomerAddressCreate &) const = default;
    template <std::same_as<CustomerAddressCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// A stored address keeps its type: there is nothing here to change it with.
struct CustomerAddressUpdate {
    QString address;
    QString city;
    QString companyName;
    QString firstname;
    QString lastname;
    QString countryCode;
    QString email;
    QString phone;
    QString postalCode;

    api::CustomerAddressUpdateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, firstname, lastname, countryCode, email, phone,
                        postalCode);
    }
    bool operator==(const CustomerAddressUpdate &) const = default;
    template <std::same_as<CustomerAddressUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
