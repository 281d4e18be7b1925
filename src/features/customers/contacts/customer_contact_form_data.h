// CustomerContactFormData: what the contact form holds: the contact's uid (none for a new one),
// its seven texts, its two times and, when the form was opened from a contact with its customers,
// the customers it is linked to. The times and the customers are shown only; every change of a
// text keeps them, so that what the form knows of the contact's links stays known while typing.
#pragma once

#include "core/date_time.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/customer/customer_contact_create.h"
#include "data/models/customer/customer_contact_with_customers.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct CustomerContactFormData {
    std::optional<QString> customerContactUid;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> email;
    std::optional<QString> mobile;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> lastModifiedAt;
    // Known only when the form started from a contact with its customers.
    std::optional<QList<CustomerContactCustomerLink>> customers;

    // The texts a change gives; an absent one keeps the old value.
    struct Changes {
        std::optional<QString> firstname;
        std::optional<QString> lastname;
        std::optional<QString> email;
        std::optional<QString> mobile;
        std::optional<QString> address;
        std::optional<QString> postalCode;
        std::optional<QString> city;
    };

    static CustomerContactFormData empty() { return {}; }
    static CustomerContactFormData fromCustomerContact(const CustomerContact &contact);
    static CustomerContactFormData fromCustomerContactWithCustomers(const CustomerContactWithCustomers &contact);

    CustomerContactFormData copyWith(const Changes &changes) const;

    // A uid that is not blank.
    bool hasUid() const;
    // Address, postal code or town holds a value.
    bool hasAddressValue() const;

    CustomerContactCreate toCustomerContactCreate() const;
    CustomerContactOnCustomerCreate toCustomerContactOnCustomerCreate() const;
    CustomerContactUpdate toCustomerContactUpdate() const;

    bool operator==(const CustomerContactFormData &) const = default;
};

} // namespace palvik
