// The requests of the contact persons: a contact of its own (CustomerContactCreate), a contact
// created directly on one customer (CustomerContactOnCustomerCreate) and a change of a
// contact's data (CustomerContactUpdate). All three send the same seven members, each to its
// own request schema; a member that is not given is left out of the body.
#pragma once

#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CustomerContactCreateRequestSchema;
struct CustomerContactUpdateRequestSchema;
struct CustomerContactsCreateRequestSchema;
} // namespace api

template <typename Schema> struct CustomerContactRequest {
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> email;
    std::optional<QString> mobile;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;

    Schema toTeskalCore() const;

    auto fields() const { return std::tie(firstname, lastname, email, mobile, address, postalCode, city); }
    bool operator==(const CustomerContactRequest &) const = default;
    friend size_t qHash(const CustomerContactRequest &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

using CustomerContactCreate = CustomerContactRequest<api::CustomerContactsCreateRequestSchema>;
using CustomerContactOnCustomerCreate = CustomerContactRequest<api::CustomerContactCreateRequestSchema>;
using CustomerContactUpdate = CustomerContactRequest<api::CustomerContactUpdateRequestSchema>;

} // namespace palvik
