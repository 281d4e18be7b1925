// CustomerContact: a contact person of a customer. Two contacts that differ only in the name
// the backend composes are the same contact. And the contacts of one customer.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/customer/customer_contact_extension.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct CustomerContactResponseSchema;
struct CustomerContactListResponse;
} // namespace api

struct CustomerContact {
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
    QList<CustomerContactExtension> extensions;

    static CustomerContact fromTeskalCore(const api::CustomerContactResponseSchema &schema);

    // Any of its extensions is the two-invoice one.
    bool hasExtension() const;

    // Every field but displayName.
    template <int = 0> auto fields() const {
        return std::tie(firstname, lastname, email, mobile, address, postalCode, city, createdAt,
                        lastModifiedAt, customerContactUid, extensions);
    }
    bool operator==(const CustomerContact &other) const { return fields() == other.fields(); }
    template <std::same_as<CustomerContact> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CustomerContactListResponse : BaseListResponse<CustomerContact> {
    static CustomerContactListResponse fromTeskalCore(const api::CustomerContactListResponse &schema);
};

} // namespace palvik
