// CustomerContactWithCustomers: a contact person with the customers it is linked to, as the
// contact search and the contact writes answer; and the page of the contact search.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/customer/customer_contact_extension.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CustomerContactCustomersSchema;
struct CustomerContactsListResponse;
struct CustomerContactsWithCustomersResponseSchema;
} // namespace api

// One customer of a contact person; the contact's role there is not kept.
struct CustomerContactCustomerLink {
    QString customerUid;
    QString displayName;
    QList<CustomerContactExtension> extensions;

    static CustomerContactCustomerLink fromTeskalCore(const api::CustomerContactCustomersSchema &schema);

    template <int = 0> auto fields() const { return std::tie(customerUid, displayName, extensions); }
    bool operator==(const CustomerContactCustomerLink &) const = default;
    template <std::same_as<CustomerContactCustomerLink> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CustomerContactWithCustomers {
    QString firstname;
    QString lastname;
    QString email;
    QString mobile;
    QString address;
    QString postalCode;
    QString city;
    DateTime createdAt;
    DateTime lastModifiedAt;
    QString customerContactUid;
    QString displayName;
    QList<CustomerContactCustomerLink> customers;

    static CustomerContactWithCustomers
    fromTeskalCore(const api::CustomerContactsWithCustomersResponseSchema &schema);

    // Never for an absent customer.
    bool isLinkedToCustomer(const std::optional<QString> &customerUid) const;

    template <int = 0> auto fields() const {
        return std::tie(firstname, lastname, email, mobile, address, postalCode, city, createdAt,
                        lastModifiedAt, customerContactUid, displayName, customers);
    }
    bool operator==(const CustomerContactWithCustomers &) const = default;
    template <std::same_as<CustomerContactWithCustomers> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CustomerContactSearchListResponse : BaseListResponse<CustomerContactWithCustomers> {
    // An answer without paging is taken as the one page there is: its items are the total.
    static CustomerContactSearchListResponse fromTeskalCore(const api::CustomerContactsListResponse &schema);
};

} // namespace palvik
