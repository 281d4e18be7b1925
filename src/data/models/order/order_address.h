// OrderAddress: the customer address of an order, a receipt or an external order.
#pragma once

#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderAddressResponseSchema;
}

struct OrderAddress {
    QString firstname;
    QString lastname;
    QString companyName;
    QString address;
    QString postalCode;
    QString city;
    QString mobile;
    QString email;
    QString countryCode;
    std::optional<QString> vatNumber;
    QString displayName;

    static OrderAddress fromTeskalCore(const api::OrderAddressResponseSchema &schema);

    // Every part blank after trimming (an absent VAT number counts as blank).
    bool isEmpty() const;
    // A company as soon as the company name holds anything, a blank included.
    CustomerTypeENUM type() const;
    // Street address, postal code and city on one line.
    QString displayAddress() const;
    // The person and address parts replaced; country, VAT number and display name kept.
    OrderAddress copyWith(QString address, QString city, QString companyName, QString email,
                          QString firstname, QString lastname, QString mobile, QString postalCode) const;

    template <int = 0> auto fields() const {
        return std::tie(firstname, lastname, companyName, address, postalCode, city, mobile, email,
                        countryCode, vatNumber, displayName);
    }
    bool operator==(const OrderAddress &) const = default;
    template <std::same_as<OrderAddress> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
