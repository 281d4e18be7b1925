// The address form's contents from and to the addresses of an order.
#include "features/address/address_form_data.h"

#include "data/models/order/invoice_address.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_address_create.h"

#include <tuple>

namespace palvik {

AddressFormData AddressFormData::fromOrderAddress(const OrderAddress &a) {
    AddressFormData d;
    d.address = a.address;
    d.city = a.city;
    d.companyName = a.companyName;
    d.vatNumber = a.vatNumber.value_or(QString());
    d.countryCode = a.countryCode;
    d.email = a.email;
    d.mobile = a.mobile;
    d.firstname = a.firstname;
    d.lastname = a.lastname;
    d.postalCode = a.postalCode;
    d.displayName = a.displayName;
    return d;
}

AddressFormData AddressFormData::fromInvoiceAddress(const InvoiceAddress &a) {
    AddressFormData d;
    d.address = a.address;
    d.city = a.city;
    d.companyName = a.companyName;
    d.countryCode = a.countryCode;
    d.email = a.email;
    d.mobile = a.mobile;
    d.firstname = a.firstname;
    d.lastname = a.lastname;
    d.postalCode = a.postalCode;
    d.displayName = a.displayName;
    d.type = AddressFormType::invoice;
    return d;
}

bool AddressFormData::isEqualTo(const AddressFormData &o) const {
    const auto parts = [](const AddressFormData &d) {
        return std::tie(d.address, d.city, d.companyName, d.vatNumber, d.countryCode, d.email, d.mobile,
                        d.firstname, d.lastname, d.postalCode);
    };
    return parts(*this) == parts(o);
}

OrderAddressCreate AddressFormData::toOrderAddressCreate() const {
    return {address, city, companyName, countryCode, email, firstname, lastname, mobile, postalCode, vatNumber};
}

} // namespace palvik
