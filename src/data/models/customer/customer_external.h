// CustomerExternal: a customer found in an external customer register, not stored yet; and
// the page of such hits.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerExternalResponseSchema;
struct CustomerExternalListResponse;
} // namespace api
struct Customer;

struct CustomerExternal {
    QString address;
    QString city;
    QString companyName;
    QString countryCode;
    DateTime createdAt;
    QString customerUid;
    CustomerTypeENUM customerType = CustomerTypeENUM::unknown;
    QString email;
    QString externalId;
    QString firstname;
    DateTime lastModifiedAt;
    QString lastname;
    QString mobile;
    QString postalCode;
    QString pricelistUid;
    QString vatNumber;
    QString origin;

    static CustomerExternal fromTeskalCore(const api::CustomerExternalResponseSchema &schema);
    static CustomerExternal fromCustomer(const Customer &customer);

    // A company or b2b customer shows its company name; a person its names, else the company
    // name.
    QString displayName() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, countryCode, createdAt, customerUid, customerType, email,
                        externalId, firstname, lastModifiedAt, lastname, mobile, postalCode, pricelistUid,
                        vatNumber, origin);
    }
    bool operator==(const CustomerExternal &) const = default;
    template <std::same_as<CustomerExternal> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CustomerExternalListResponse : BaseListResponse<CustomerExternal> {
    static CustomerExternalListResponse fromTeskalCore(const api::CustomerExternalListResponse &schema);
};

} // namespace palvik
