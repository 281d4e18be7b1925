// Building and writing the address of an order request.
#include "data/models/order/order_address_create.h"

#include "api/gen/order_address_schema.h"
#include "data/models/customer/customer.h"
#include "data/models/order/order_address.h"

namespace palvik {

OrderAddressCreate OrderAddressCreate::fromCustomer(const Customer &c) {
    return {c.address,   c.city,     c.companyName, c.countryCode, c.email,
            c.firstname, c.lastname, c.mobile,      c.postalCode,  c.vatNumber};
}

OrderAddressCreate OrderAddressCreate::fromOrderAddress(const OrderAddress &a) {
    return {a.address,   a.city,     a.companyName, a.countryCode, a.email,
            a.firstname, a.lastname, a.mobile,      a.postalCode,  a.vatNumber.value_or(QString())};
}

api::OrderAddressSchema OrderAddressCreate::toTeskalCore() const {
    api::OrderAddressSchema schema;
    schema.address = address;
    schema.city = city;
    schema.companyName = companyName;
    schema.countryCode = countryCode;
    schema.email = email;
    schema.firstname = firstname;
    schema.lastname = lastname;
    schema.mobile = mobile;
    schema.postalCode = postalCode;
    schema.vatNumber = vatNumber;
    return schema;
}

} // namespace palvik
