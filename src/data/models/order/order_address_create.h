// OrderAddressCreate: the customer and invoice address of the order requests, built from a
// customer, one of its addresses or an order's address.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderAddressSchema;
}
struct Customer;
struct OrderAddress;

struct OrderAddressCreate {
    QString address;
    QString city;
    QString companyName;
    QString countryCode;
    QString email;
    QString firstname;
    QString lastname;
    QString mobile;
    QString postalCode;
    QString vatNumber;

    static OrderAddressCreate fromCustomer(const Customer &customer);
    static OrderAddressCreate fromOrderAddress(const OrderAddress &address);
    // All ten parts empty; they are sent as empty texts, not left out.
    static OrderAddressCreate empty() { return {}; }

    api::OrderAddressSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, countryCode, email, firstname, lastname, mobile,
                        postalCode, vatNumber);
    }
    bool operator==(const OrderAddressCreate &) const = default;
    template <std::same_as<OrderAddressCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
