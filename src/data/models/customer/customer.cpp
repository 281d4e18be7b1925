// Reading a customer and the page of customers, and what the screens derive from a customer.
#include "data/models/customer/customer.h"

#include "api/gen/customer_list_response.h"
#include "api/gen/customer_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/customer/customer_external.h"
#include "data/models/customer/customer_register_fields.h"
#include "data/models/order/order_address_create.h"
#include "l10n/locale_formatting.h"

#include <algorithm>

namespace palvik {

using customer_fields::copyRegisterFields;

namespace {
QList<CustomerAddress> addressesOfType(const QList<CustomerAddress> &addresses,
                                       CustomerAddressTypeENUM type) {
    QList<CustomerAddress> out;
    for (const CustomerAddress &a : addresses)
        if (a.type == type) out.append(a);
    return out;
}
} // namespace

Customer Customer::fromTeskalCore(const api::CustomerResponseSchema &s) {
    Customer c;
    copyRegisterFields(c, s);
    c.customerNumber = s.customerNumber;
    c.displayName = s.displayName;
    c.addresses = fromTeskalCoreList<CustomerAddress>(s.addresses);
    c.contacts = fromTeskalCoreList<CustomerContact>(s.contacts);
    c.extensions = fromTeskalCoreList<CustomerExtension>(s.extensions);
    c.credit = CustomerCredit::fromTeskalCore(s.credit);
    c.accountManager = CustomerAccountManager::fromTeskalCore(s.accountManager);
    c.paymentTerms = s.paymentTerms;
    c.internalNote = s.internalNote;
    c.customerGroupUids = s.customerGroupUids;
    c.ehf = CustomerEHF::fromTeskalCore(s.ehf);
    c.consents = fromTeskalCoreList<CustomerConsentStatus>(s.consents);
    c.loyaltyId = s.loyaltyId;
    c.customerParentUid = s.customerParentUid;
    c.preferredLanguage = s.preferredLanguage;
    if (s.representedStore) c.representedStore = CustomerStore::fromTeskalCore(*s.representedStore);
    return c;
}

Customer Customer::fromCustomerExternal(const CustomerExternal &e) {
    // Every other field keeps its empty start: no lists, zero credit and terms, EHF off, no store.
    Customer c;
    copyRegisterFields(c, e);
    c.displayName = e.displayName();
    return c;
}

QList<CustomerAddress> Customer::deliveryAddresses() const {
    return addressesOfType(addresses, CustomerAddressTypeENUM::deliveryAddress);
}

QList<CustomerAddress> Customer::invoiceAddresses() const {
    return addressesOfType(addresses, CustomerAddressTypeENUM::invoiceAddress);
}

QString Customer::displayAddress() const { return formatAddress(address, city, postalCode); }

bool Customer::hasTwoInvoiceExtension() const {
    return std::any_of(extensions.begin(), extensions.end(), [](const CustomerExtension &e) {
        return e.extensionCode == CustomerExtensionCodeENUM::twoInvoice;
    });
}

OrderAddressCreate Customer::toOrderAddressCreate() const { return OrderAddressCreate::fromCustomer(*this); }

CustomerListResponse CustomerListResponse::fromTeskalCore(const api::CustomerListResponse &schema) {
    return {{fromTeskalCoreList<Customer>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
