// The seventeen fields that a customer and an external register hit share, copied between the
// two models and from either schema. For the models' .cpp files only.
#pragma once

#include "api/gen/customer_type_enum.h"
#include "data/models/enums/customers_enums.h"

namespace palvik::customer_fields {

inline CustomerTypeENUM clientType(CustomerTypeENUM type) { return type; }
inline CustomerTypeENUM clientType(api::CustomerTypeENUM type) { return fromApi(type); }

template <typename To, typename From> void copyRegisterFields(To &to, const From &from) {
    to.address = from.address;
    to.city = from.city;
    to.companyName = from.companyName;
    to.countryCode = from.countryCode;
    to.createdAt = from.createdAt;
    to.customerUid = from.customerUid;
    to.customerType = clientType(from.customerType);
    to.email = from.email;
    to.externalId = from.externalId;
    to.firstname = from.firstname;
    to.lastModifiedAt = from.lastModifiedAt;
    to.lastname = from.lastname;
    to.mobile = from.mobile;
    to.postalCode = from.postalCode;
    to.pricelistUid = from.pricelistUid;
    to.vatNumber = from.vatNumber;
    to.origin = from.origin;
}

} // namespace palvik::customer_fields
