// InvoiceAddress: reading it from its schema.
#include "data/models/order/invoice_address.h"

#include "api/gen/invoice_address_response_schema.h"

namespace palvik {

InvoiceAddress InvoiceAddress::fromTeskalCore(const api::InvoiceAddressResponseSchema &schema) {
    return {schema.address,    schema.city,        schema.companyName,       schema.countryCode,
            schema.email,      schema.mobile,      schema.firstname,         schema.lastname,
            schema.postalCode, schema.displayName, schema.customerAddressUid};
}

} // namespace palvik
