// OrderCustomerContact: reading it from its schema.
#include "data/models/order/order_customer_contact.h"

#include "api/gen/order_customer_contact_response_schema.h"

namespace palvik {

OrderCustomerContact
OrderCustomerContact::fromTeskalCore(const api::OrderCustomerContactResponseSchema &schema) {
    return {schema.firstname, schema.lastname,    schema.email,
            schema.mobile,    schema.displayName, schema.customerContactUid};
}

} // namespace palvik
