// AddressFormData: the contents of the one address form, built from every kind of address and
// turned back into the request or model its caller sends on; AddressType and AddressField.
#pragma once

#include "data/models/enums/customers_enums.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct Customer;
struct CustomerAddress;
struct CustomerAddressCreate;
struct CustomerAddressUpdate;
struct InvoiceAddress;
struct OrderAddress;
struct OrderAddressCreate;
struct OrderDeliveryAddress;

// What the address is for: decides the required fields and whether a VAT number is shown.
enum class AddressType { delivery, customer, customerAddress, order };

enum class AddressField {
    firstname,
    lastname,
    companyName,
    vatNumber,
    mobile,
    email,
    address,
    postalCode,
    city,
    countryCode,
};

struct AddressFormData {
    // The texts given to copyWith; one left out keeps its value.
    struct Changes {
        std::optional<QString> address;
        std::optional<QString> city;
        std::optional<QString> companyName;
        std::optional<QString> countryCode;
        std::optional<QString> email;
        std::optional<QString> firstname;
        std::optional<QString> lastname;
        std::optional<QString> mobile;
        std::optional<QString> postalCode;
        std::optional<QString> vatNumber;
    };

    AddressType type = AddressType::order;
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
    // As the backend formed it for the address this was made from; read only.
    QString displayName;

    static AddressFormData fromOrderAddress(const OrderAddress &address);
    // An invoice address carries no VAT number.
    static AddressFormData fromInvoiceAddress(const InvoiceAddress &address);
    static AddressFormData fromDeliveryAddress(const OrderDeliveryAddress &address);
    static AddressFormData fromCustomer(const Customer &customer);
    // The stored address's phone is the mobile.
    static AddressFormData fromCustomerAddress(const CustomerAddress &address,
                                               AddressType type = AddressType::customerAddress);
    static AddressFormData empty() { return {}; }

    OrderAddressCreate toOrderAddressCreate() const;
    OrderDeliveryAddress toDeliveryAddress() const;
    CustomerAddressCreate toCustomerAddressCreate(CustomerAddressTypeENUM addressType) const;
    CustomerAddressUpdate toCustomerAddressUpdate() const;

    // Same type; the display name is not carried over, so personName no longer falls back to it.
    AddressFormData copyWith(const Changes &changes) const;

    bool isNameEmpty() const { return companyName.isEmpty() && firstname.isEmpty() && lastname.isEmpty(); }
    bool hasCompanyName() const { return !companyName.isEmpty(); }
    // The display name and the type do not count.
    bool isEmpty() const;
    // First and last name joined with one blank, else the display name.
    QString personName() const;
    bool hasVatNumberField() const { return type == AddressType::customer || type == AddressType::order; }
    QList<AddressField> requiredFields() const;
    bool isFieldRequired(AddressField field) const { return requiredFields().contains(field); }

    // The ten address parts equal, compared exactly; the display name and the type take no part.
    bool isEqualTo(const AddressFormData &other) const;

    bool operator==(const AddressFormData &) const = default;
};

} // namespace palvik
