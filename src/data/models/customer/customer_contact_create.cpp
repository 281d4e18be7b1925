// Writing the contact person requests.
#include "data/models/customer/customer_contact_create.h"

#include "api/gen/customer_contact_create_request_schema.h"
#include "api/gen/customer_contact_update_request_schema.h"
#include "api/gen/customer_contacts_create_request_schema.h"

namespace palvik {

template <typename Schema> Schema CustomerContactRequest<Schema>::toTeskalCore() const {
    Schema schema;
    schema.firstname = firstname;
    schema.lastname = lastname;
    schema.email = email;
    schema.mobile = mobile;
    schema.address = address;
    schema.postalCode = postalCode;
    schema.city = city;
    return schema;
}

template struct CustomerContactRequest<api::CustomerContactsCreateRequestSchema>;
template struct CustomerContactRequest<api::CustomerContactCreateRequestSchema>;
template struct CustomerContactRequest<api::CustomerContactUpdateRequestSchema>;

} // namespace palvik
