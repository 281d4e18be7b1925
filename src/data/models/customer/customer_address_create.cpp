// Writing the customer address requests.
#include "data/models/customer/customer_address_create.h"

#include "api/gen/customer_address_create_request_schema.h"
#include "api/gen/customer_address_update_request_schema.h"

namespace palvik {

namespace {
template <typename Schema, typename Request> void writeAddress(Schema &schema, const Request &r) {
    schema.address = r.address;
    schema.city = r.city;
    schema.companyName = r.companyName;
    schema.firstname = r.firstname;
    schema.lastname = r.lastname;
    schema.countryCode = r.countryCode;
    schema.email = r.email;
    schema.phone = r.phone;
    schema.postalCode = r.postalCode;
}
} // namespace

api::CustomerAddressCreateRequestSchema CustomerAddressCreate::toTeskalCore() const {
    api::CustomerAddressCreateRequestSchema schema;
    writeAddress(schema, *this);
    schema.type = toApi(type);
    return schema;
}

api::CustomerAddressUpdateRequestSchema CustomerAddressUpdate::toTeskalCore() const {
    api::CustomerAddressUpdateRequestSchema schema;
    writeAddress(schema, *this);
    return schema;
}

} // namespace palvik
