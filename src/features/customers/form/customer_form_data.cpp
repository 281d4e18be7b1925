// The customer form's contents from customers, search texts and addresses, and its requests.
#include "features/customers/form/customer_form_data.h"

#include "data/models/order/order_address.h"
#include "features/address/address_form_data.h"
#include "features/customers/form/customer_form_prefill.h"

namespace palvik {

namespace {
std::optional<QString> unlessEmpty(const QString &text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The person and company rules that both requests follow.
void writeCommon(CustomerRequestFields &r, const CustomerFormData &d) {
    const bool person = !d.isCompanyOrB2B();
    r.address = d.address;
    r.city = d.city;
    r.countryCode = d.countryCode;
    r.email = d.email;
    r.externalId = d.externalId;
    r.mobile = d.mobile;
    r.postalCode = d.postalCode;
    r.pricelistUid = d.pricelistUid;
    r.creditLimit = d.creditLimit;
    r.customerGroupUids = d.customerGroupUids;
    // A person clears what a company had: the company parts go out empty.
    r.companyName = person ? QString() : d.companyName;
    r.vatNumber = person ? QString() : d.vatNumber;
    r.firstname = person ? d.firstname : QString();
    r.lastname = person ? d.lastname : QString();
    if (!person) {
        r.ehf = d.ehf;
        r.customerParentUid = unlessEmpty(d.customerParentUid);
    }
}
} // namespace

CustomerFormData CustomerFormData::fromCustomer(const Customer &c) {
    CustomerFormData d;
    d.customerUid = c.customerUid;
    d.customerType = c.customerType;
    d.address = c.address;
    d.city = c.city;
    d.companyName = c.companyName;
    d.countryCode = c.countryCode;
    d.email = c.email;
    d.externalId = c.externalId;
    d.firstname = c.firstname;
    d.lastname = c.lastname;
    d.mobile = c.mobile;
    d.postalCode = c.postalCode;
    d.vatNumber = c.vatNumber;
    d.pricelistUid = c.pricelistUid;
    d.origin = c.origin;
    d.isExternal = c.isExternal();
    d.creditLimit = c.credit.limit;
    d.creditBalance = c.credit.balance;
    d.paymentTerms = c.paymentTerms;
    d.internalNote = c.internalNote;
    d.ehf = c.ehf;
    d.customerParentUid = c.customerParentUid;
    d.consentStatuses = c.consents;
    d.customerGroupUids = c.customerGroupUids;
    d.preferredLanguage = c.preferredLanguage;
    return d;
}

CustomerFormData CustomerFormData::fromPrefill(const CustomerFormPrefill &prefill) {
    CustomerFormData d;
    const QString &text = prefill.prefill;
    if (text.isEmpty())
        return d;
    switch (prefill.type()) {
    case CustomerFormPrefillType::email:
        d.email = text;
        break;
    case CustomerFormPrefillType::mobile:
        d.mobile = text;
        break;
    case CustomerFormPrefillType::name: {
        // Split at every single blank: two blanks leave an empty part in the first name.
        QStringList parts = text.trimmed().split(QLatin1Char(' '));
        if (parts.size() >= 2) {
            d.lastname = parts.takeLast();
            d.firstname = parts.join(QLatin1Char(' '));
        } else {
            d.firstname = parts.value(0);
        }
        break;
    }
    }
    return d;
}

CustomerFormData CustomerFormData::fromOrderAddress(const OrderAddress &a) {
    CustomerFormData d;
    d.customerType = a.companyName.isEmpty() ? CustomerTypeENUM::person : CustomerTypeENUM::company;
    d.firstname = a.firstname;
    d.lastname = a.lastname;
    d.companyName = a.companyName;
    d.address = a.address;
    d.postalCode = a.postalCode;
    d.city = a.city;
    d.mobile = a.mobile;
    d.email = a.email;
    d.vatNumber = a.vatNumber.value_or(QString());
    d.countryCode = a.countryCode;
    d.isFromOrderAddress = true;
    return d;
}

CustomerFormData CustomerFormData::fromAddressFormData(const Customer &c, const AddressFormData &a) {
    CustomerFormData d;
    d.customerUid = c.customerUid;
    d.customerType = c.customerType;
    d.address = a.address;
    d.city = a.city;
    d.countryCode = a.countryCode;
    d.email = a.email;
    d.mobile = a.mobile;
    d.postalCode = a.postalCode;
    const bool company = c.isCompanyOrB2B();
    // An order address without a company keeps the stored company's name and VAT number.
    d.companyName = company && a.companyName.isEmpty() ? c.companyName : a.companyName;
    d.vatNumber = company && a.companyName.isEmpty() && a.vatNumber.isEmpty() ? c.vatNumber : a.vatNumber;
    const bool person = c.customerType == CustomerTypeENUM::person;
    d.firstname = person && a.firstname.isEmpty() ? c.firstname : a.firstname;
    d.lastname = person && a.lastname.isEmpty() ? c.lastname : a.lastname;
    return d;
}

CustomerFormData CustomerFormData::copyWith(const Changes &c) const {
    CustomerFormData d = *this;
    d.customerType = c.customerType.value_or(customerType);
    d.address = c.address.value_or(address);
    d.city = c.city.value_or(city);
    d.companyName = c.companyName.value_or(companyName);
    d.countryCode = c.countryCode.value_or(countryCode);
    d.email = c.email.value_or(email);
    d.firstname = c.firstname.value_or(firstname);
    d.lastname = c.lastname.value_or(lastname);
    d.mobile = c.mobile.value_or(mobile);
    d.postalCode = c.postalCode.value_or(postalCode);
    d.vatNumber = c.vatNumber.value_or(vatNumber);
    d.ledgerNumber = c.ledgerNumber.value_or(ledgerNumber);
    d.creditLimit = c.creditLimit.value_or(creditLimit);
    d.paymentTerms = c.paymentTerms.value_or(paymentTerms);
    d.internalNote = c.internalNote.value_or(internalNote);
    if (c.ehf)
        d.ehf = c.ehf;
    d.customerParentUid = c.customerParentUid.value_or(customerParentUid);
    if (c.createConsents)
        d.createConsents = c.createConsents;
    d.customerGroupUids = c.customerGroupUids.value_or(customerGroupUids);
    d.preferredLanguage = c.preferredLanguage.value_or(preferredLanguage);
    d.sendWelcomeEmail = c.sendWelcomeEmail.value_or(sendWelcomeEmail);
    d.sendWelcomeSms = c.sendWelcomeSms.value_or(sendWelcomeSms);
    return d;
}

CustomerCreate CustomerFormData::toCustomerCreate() const {
    CustomerCreate r;
    writeCommon(r, *this);
    r.customerType = customerType;
    r.consents = createConsents;
    r.preferredLanguage = unlessEmpty(preferredLanguage);
    r.origin = unlessEmpty(origin);
    r.paymentTerms = paymentTerms;
    r.internalNote = internalNote;
    return r;
}

CustomerUpdate CustomerFormData::toCustomerUpdate(const QString &previousPreferredLanguage) const {
    CustomerUpdate r;
    writeCommon(r, *this);
    r.customerType = customerType;
    r.paymentTerms = paymentTerms;
    r.internalNote = internalNote;
    if (preferredLanguage != previousPreferredLanguage)
        r.preferredLanguage = preferredLanguage;
    return r;
}

} // namespace palvik
