// Writing the customer create and update requests.
#include "data/models/customer/customer_create.h"

#include "api/gen/customer_create_consent_schema.h"
#include "api/gen/customer_create_schema.h"
#include "api/gen/customer_ehf_schema.h"
#include "api/gen/customer_update_schema.h"

namespace palvik {

namespace {
// The members that both requests send the same way.
// The create body always carries the credit; the update body's is optional, so that a partial
// update can leave it out.
template <typename Credit> void setCreditLimit(Credit &credit, qint64 limit) {
    if constexpr (requires { credit->limit; }) {
        credit.emplace();
        credit->limit = limit;
    } else {
        credit.limit = limit;
    }
}

template <typename Schema> void writeCommon(Schema &schema, const CustomerRequestFields &r) {
    schema.address = r.address;
    schema.city = r.city;
    schema.companyName = r.companyName;
    schema.countryCode = r.countryCode;
    schema.email = r.email;
    schema.externalId = r.externalId;
    schema.firstname = r.firstname;
    schema.lastname = r.lastname;
    schema.mobile = r.mobile;
    schema.postalCode = r.postalCode;
    schema.pricelistUid = r.pricelistUid;
    schema.vatNumber = r.vatNumber;
    setCreditLimit(schema.credit, r.creditLimit);
    if (r.ehf) schema.ehf = r.ehf->toTeskalCore();
    schema.customerGroupUids = r.customerGroupUids;
    schema.customerParentUid = r.customerParentUid;
    schema.preferredLanguage = r.preferredLanguage;
}
} // namespace

api::CustomerCreateConsentSchema CustomerCreateConsentSchema::toTeskalCore() const {
    api::CustomerCreateConsentSchema schema;
    schema.consentUid = consentUid;
    schema.source = source;
    schema.status = status;
    return schema;
}

api::CustomerCreateSchema CustomerCreate::toTeskalCore() const {
    api::CustomerCreateSchema schema;
    writeCommon(schema, *this);
    schema.customerType = toApi(customerType);
    if (consents) schema.consents = toTeskalCoreList(*consents);
    schema.origin = origin;
    schema.paymentTerms = paymentTerms;
    schema.internalNote = internalNote;
    return schema;
}

api::CustomerUpdateSchema CustomerUpdate::toTeskalCore() const {
    api::CustomerUpdateSchema schema;
    writeCommon(schema, *this);
    schema.customerType = toApi(customerType);
    schema.paymentTerms = paymentTerms;
    schema.internalNote = internalNote;
    return schema;
}

api::CustomerUpdateSchema CustomerEmailUpdate::toTeskalCore() const {
    api::CustomerUpdateSchema schema;
    schema.email = email;
    return schema;
}

} // namespace palvik
