// AddressFormData: the contents of the one address form, built from an order's addresses and
// turned back into the address of an order request.
#pragma once

#include <QString>

namespace palvik {

struct InvoiceAddress;
struct OrderAddress;
struct OrderAddressCreate;

// What the address in the form is for.
enum class AddressFormType { order, delivery, invoice };

struct AddressFormData {
    // Empty texts stand for absent ones.
    QString address;
    QString city;
    QString companyName;
    QString vatNumber;
    QString countryCode;
    QString email;
    QString mobile;
    QString firstname;
    QString lastname;
    QString postalCode;
    QString displayName;
    AddressFormType type = AddressFormType::order;

    static AddressFormData fromOrderAddress(const OrderAddress &address);
    // An invoice address carries no VAT number.
    static AddressFormData fromInvoiceAddress(const InvoiceAddress &address);
    static AddressFormData empty() { return {}; }

    // The ten address parts equal; the display name and the type take no part.
    bool isEqualTo(const AddressFormData &other) const;
    OrderAddressCreate toOrderAddressCreate() const;

    bool operator==(const AddressFormData &) const = default;
};

} // namespace palvik
