// The address form's contents from and to the addresses of orders, deliveries and customers.
#include "features/address/address_form_data.h"

#include "data/models/customer/customer.h"
#include "data/models/customer/customer_address.h"
#include "data/models/customer/customer_address_create.h"
#include "data/models/order/invoice_address.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_address_create.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QStringList>
#include <optional>
#include <tuple>

namespace palvik {

namespace {
// The members every address kind names alike; the mobile is passed, as one kind calls it phone.
template <class Address>
AddressFormData withCommonFields(std::optional<AddressType> type, const Address &a, const QString &mobile) {
    AddressFormData d;
    if (type) d.type = *type;
    d.address = a.address;
    d.city = a.city;
    d.companyName = a.companyName;
    d.countryCode = a.countryCode;
    d.email = a.email;
    d.mobile = mobile;
    d.firstname = a.firstname;
    d.lastname = a.lastname;
    d.postalCode = a.postalCode;
    d.displayName = a.displayName;
    return d;
}
} // namespace

AddressFormData AddressFormData::fromOrderAddress(const OrderAddress &a) {
    AddressFormData d = withCommonFields(std::nullopt, a, a.mobile);
    d.vatNumber = a.vatNumber.value_or(QString());
    return d;
}

AddressFormData AddressFormData::fromInvoiceAddress(const InvoiceAddress &a) {
    return withCommonFields(std::nullopt, a, a.mobile);
}

AddressFormData AddressFormData::fromDeliveryAddress(const OrderDeliveryAddress &a) {
    return withCommonFields(AddressType::delivery, a, a.mobile);
}

AddressFormData AddressFormData::fromCustomer(const Customer &c) {
    AddressFormData d = withCommonFields(AddressType::customer, c, c.mobile);
    d.vatNumber = c.vatNumber;
    return d;
}

AddressFormData AddressFormData::fromCustomerAddress(const CustomerAddress &a, AddressType type) {
    return withCommonFields(type, a, a.phone);
}

OrderAddressCreate AddressFormData::toOrderAddressCreate() const {
    return {address, city, companyName, countryCode, email, firstname, lastname, mobile, postalCode, vatNumber};
}

OrderDeliveryAddress AddressFormData::toDeliveryAddress() const {
    OrderDeliveryAddress a;
    a.address = address;
    a.city = city;
    a.companyName = companyName;
    a.countryCode = countryCode;
    a.email = email;
    a.mobile = mobile;
    a.firstname = firstname;
    a.lastname = lastname;
    a.postalCode = postalCode;
    a.displayName = displayName;
    return a;
}

CustomerAddressCreate AddressFormData::toCustomerAddressCreate(CustomerAddressTypeENUM addressType) const {
    return {address, city, companyName, firstname, lastname, countryCode, email, mobile, postalCode, addressType};
}

CustomerAddressUpdate AddressFormData::toCustomerAddressUpdate() const {
    return {address, city, companyName, firstname, lastname, countryCode, email, mobile, postalCode};
}

AddressFormData AddressFormData::copyWith(const Changes &c) const {
    AddressFormData d = *this;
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
    d.displayName.clear();
    return d;
}

bool AddressFormData::isEmpty() const {
    return isNameEmpty() && address.isEmpty() && city.isEmpty() && vatNumber.isEmpty() && countryCode.isEmpty() &&
           email.isEmpty() && mobile.isEmpty() && postalCode.isEmpty();
}

QString AddressFormData::personName() const {
    QStringList parts;
    if (!firstname.isEmpty())
        parts << firstname;
    if (!lastname.isEmpty())
        parts << lastname;
    const QString name = parts.join(QLatin1Char(' '));
    return name.isEmpty() ? displayName : name;
}

QList<AddressField> AddressFormData::requiredFields() const {
    if (type == AddressType::delivery)
        return {AddressField::address, AddressField::postalCode, AddressField::city, AddressField::countryCode};
    return {AddressField::countryCode};
}

bool AddressFormData::isEqualTo(const AddressFormData &o) const {
    const auto parts = [](const AddressFormData &d) {
        return std::tie(d.address, d.city, d.companyName, d.vatNumber, d.countryCode, d.email, d.mobile,
                        d.firstname, d.lastname, d.postalCode);
    };
    return parts(*this) == parts(o);
}

} // namespace palvik
