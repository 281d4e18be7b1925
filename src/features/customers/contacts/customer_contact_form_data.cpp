// The contact form's contents and the requests made from them.
#include "features/customers/contacts/customer_contact_form_data.h"

namespace palvik {

namespace {

template <typename Request> Request requestOf(const CustomerContactFormData &d) {
    Request r;
    r.firstname = d.firstname;
    r.lastname = d.lastname;
    r.email = d.email;
    r.mobile = d.mobile;
    r.address = d.address;
    r.postalCode = d.postalCode;
    r.city = d.city;
    return r;
}

bool hasText(const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); }

} // namespace

// The parts both kinds of stored contact share.
template <typename Contact> CustomerContactFormData fromStored(const Contact &c) {
    CustomerContactFormData d;
    d.customerContactUid = c.customerContactUid;
    d.firstname = c.firstname;
    d.lastname = c.lastname;
    d.email = c.email;
    d.mobile = c.mobile;
    d.address = c.address;
    d.postalCode = c.postalCode;
    d.city = c.city;
    d.createdAt = c.createdAt;
    d.lastModifiedAt = c.lastModifiedAt;
    return d;
}

CustomerContactFormData CustomerContactFormData::fromCustomerContact(const CustomerContact &c) { return fromStored(c); }

CustomerContactFormData CustomerContactFormData::fromCustomerContactWithCustomers(const CustomerContactWithCustomers &c) {
    CustomerContactFormData d = fromStored(c);
    d.customers = c.customers;
    return d;
}

CustomerContactFormData CustomerContactFormData::copyWith(const Changes &changes) const {
    CustomerContactFormData d = *this;
    const auto take = [](std::optional<QString> &field, const std::optional<QString> &value) {
        if (value) field = value;
    };
    take(d.firstname, changes.firstname);
    take(d.lastname, changes.lastname);
    take(d.email, changes.email);
    take(d.mobile, changes.mobile);
    take(d.address, changes.address);
    take(d.postalCode, changes.postalCode);
    take(d.city, changes.city);
    return d;
}

bool CustomerContactFormData::hasUid() const { return hasText(customerContactUid); }

bool CustomerContactFormData::hasAddressValue() const {
    return hasText(address) || hasText(postalCode) || hasText(city);
}

CustomerContactCreate CustomerContactFormData::toCustomerContactCreate() const {
    return requestOf<CustomerContactCreate>(*this);
}

CustomerContactOnCustomerCreate CustomerContactFormData::toCustomerContactOnCustomerCreate() const {
    return requestOf<CustomerContactOnCustomerCreate>(*this);
}

CustomerContactUpdate CustomerContactFormData::toCustomerContactUpdate() const {
    return requestOf<CustomerContactUpdate>(*this);
}

} // namespace palvik
