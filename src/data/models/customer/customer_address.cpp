// CustomerAddress: reading it from its schema, and its derived values.
#include "data/models/customer/customer_address.h"

#include "api/gen/customer_address_response_schema.h"
#include "data/models/order/order_address_create.h"
#include "l10n/locale_formatting.h"

namespace palvik {

CustomerAddress CustomerAddress::fromTeskalCore(const api::CustomerAddressResponseSchema &schema) {
    return {schema.address,
            schema.city,
            schema.companyName,
            schema.firstname,
            schema.lastname,
            schema.countryCode,
            schema.email,
            schema.phone,
            schema.postalCode,
            fromApi(schema.type),
            schema.customerAddressUid,
            schema.displayName};
}

QString CustomerAddress::displayAddress() const { return formatAddress(address, city, postalCode); }

QString CustomerAddress::displayTitle() const {
    if (!displayName.isEmpty()) return displayName;
    if (!companyName.isEmpty()) return companyName;
    return (firstname + u' ' + lastname).trimmed();
}

OrderAddressCreate CustomerAddress::toOrderAddressCreate() const {
    return {address,   city,     companyName, countryCode, email,
            firstname, lastname, phone,       postalCode,  QString()};
}

} // namespace palvik
