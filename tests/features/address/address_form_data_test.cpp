// The address form data: its equality over the ten texts, the person name's fall-back, the
// required fields by type and what the builders and conversions carry.
#include "data/models/customer/customer_address.h"
#include "data/models/customer/customer_address_create.h"
#include "data/models/order/invoice_address.h"
#include "data/models/order/order_address.h"
#include "data/models/order_delivery/order_delivery.h"
#include "features/address/address_form_data.h"

using namespace palvik;

namespace {

AddressFormData oslo() {
    AddressFormData d;
    d.address = QStringLiteral("Storgata 1");
    d.city = QStringLiteral("Oslo");
    d.countryCode = QStringLiteral("NO");
    d.firstname = QStringLiteral("Ola");
    d.lastname = QStringLiteral("Nordmann");
    d.displayName = QStringLiteral("Ola Nordmann");
    return d;
}

TEST(AddressFormDataTest, IsEqualToComparesTheTenTextsExactly) {
    struct Case {
        const char *name;
        AddressFormData other;
        bool equal;
    };
    AddressFormData nullEmail = oslo();
    nullEmail.email = QString();
    AddressFormData emptyEmail = oslo();
    emptyEmail.email = QStringLiteral("");
    AddressFormData lower = oslo();
    lower.city = QStringLiteral("oslo");
    AddressFormData trailing = oslo();
    trailing.city = QStringLiteral("Oslo ");
    AddressFormData otherType = oslo();
    otherType.type = AddressType::delivery;
    otherType.displayName = QStringLiteral("Someone else");
    AddressFormData otherVat = oslo();
    otherVat.vatNumber = QStringLiteral("999");
    AddressFormData otherPostal = oslo();
    otherPostal.postalCode = QStringLiteral("0150");
    const std::vector<Case> cases{
        {"no e-mail equals an empty e-mail", emptyEmail, true},
        {"letter case counts", lower, false},
        {"a trailing blank counts", trailing, false},
        {"type and display name are ignored", otherType, true},
        {"the VAT number is compared", otherVat, false},
        {"the postal code is compared", otherPostal, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nullEmail.isEqualTo(c.other), c.equal) << c.name;
}

TEST(AddressFormDataTest, PersonNameFallsBackToTheDisplayNameButNotAfterACopy) {
    struct Case {
        const char *name;
        QString firstname, lastname, displayName;
        QString expected;
    };
    const std::vector<Case> cases{
        {"both names", "Ola", "Nordmann", "Display", "Ola Nordmann"},
        {"first name alone, no blank", "Ola", {}, "Display", "Ola"},
        {"last name alone, no blank", {}, "Nordmann", "Display", "Nordmann"},
        {"no names: the display name", {}, {}, "Display", "Display"},
        {"nothing at all", {}, {}, {}, ""},
    };
    for (const Case &c : cases) {
        AddressFormData d;
        d.firstname = c.firstname;
        d.lastname = c.lastname;
        d.displayName = c.displayName;
        EXPECT_EQ(d.personName(), c.expected) << c.name;
    }
    AddressFormData named;
    named.displayName = QStringLiteral("Display");
    const AddressFormData copy = named.copyWith({.city = QStringLiteral("Bergen")});
    EXPECT_EQ(copy.personName(), QString());
    EXPECT_EQ(copy.city, QStringLiteral("Bergen"));
    EXPECT_EQ(copy.type, named.type);
}

TEST(AddressFormDataTest, CopyWithKeepsWhatIsNotGivenAndClearsWithTheEmptyText) {
    const AddressFormData d = oslo().copyWith({.firstname = QStringLiteral(""), .mobile = QStringLiteral("+47 1")});
    EXPECT_EQ(d.firstname, QString());
    EXPECT_EQ(d.lastname, QStringLiteral("Nordmann"));
    EXPECT_EQ(d.mobile, QStringLiteral("+47 1"));
    EXPECT_EQ(d.address, QStringLiteral("Storgata 1"));
    EXPECT_EQ(d.displayName, QString());
}

TEST(AddressFormDataTest, EmptinessRequiredFieldsAndTheVatNumberFieldByType) {
    EXPECT_TRUE(AddressFormData::empty().isEmpty());
    AddressFormData countryOnly;
    countryOnly.countryCode = QStringLiteral("NO");
    countryOnly.displayName = QStringLiteral("ignored");
    EXPECT_FALSE(countryOnly.isEmpty());
    AddressFormData displayOnly;
    displayOnly.displayName = QStringLiteral("ignored");
    EXPECT_TRUE(displayOnly.isEmpty());

    struct Case {
        AddressType type;
        QList<AddressField> required;
        bool vatField;
    };
    const QList<AddressField> countryOnlyRequired{AddressField::countryCode};
    const std::vector<Case> cases{
        {AddressType::delivery,
         {AddressField::address, AddressField::postalCode, AddressField::city, AddressField::countryCode},
         false},
        {AddressType::customer, countryOnlyRequired, true},
        {AddressType::customerAddress, countryOnlyRequired, false},
        {AddressType::order, countryOnlyRequired, true},
    };
    for (const Case &c : cases) {
        AddressFormData d;
        d.type = c.type;
        EXPECT_EQ(d.requiredFields(), c.required) << int(c.type);
        EXPECT_EQ(d.hasVatNumberField(), c.vatField) << int(c.type);
        EXPECT_EQ(d.isFieldRequired(AddressField::city), c.type == AddressType::delivery) << int(c.type);
    }
}

TEST(AddressFormDataTest, BuildersSetTheTypeAndCarryNoVatNumberWhereTheSourceHasNone) {
    OrderAddress order;
    order.city = QStringLiteral("Oslo");
    order.vatNumber = QStringLiteral("123");
    order.displayName = QStringLiteral("D");
    const AddressFormData fromOrder = AddressFormData::fromOrderAddress(order);
    EXPECT_EQ(fromOrder.type, AddressType::order);
    EXPECT_EQ(fromOrder.vatNumber, QStringLiteral("123"));
    EXPECT_EQ(fromOrder.displayName, QStringLiteral("D"));

    InvoiceAddress invoice;
    invoice.city = QStringLiteral("Oslo");
    EXPECT_EQ(AddressFormData::fromInvoiceAddress(invoice).type, AddressType::order);

    OrderDeliveryAddress delivery;
    delivery.city = QStringLiteral("Oslo");
    const AddressFormData fromDelivery = AddressFormData::fromDeliveryAddress(delivery);
    EXPECT_EQ(fromDelivery.type, AddressType::delivery);
    EXPECT_TRUE(fromDelivery.isEqualTo(fromOrder.copyWith({.vatNumber = QStringLiteral("")})));

    CustomerAddress stored;
    stored.phone = QStringLiteral("+4712345678");
    stored.city = QStringLiteral(" Oslo ");
    const AddressFormData fromStored = AddressFormData::fromCustomerAddress(stored);
    EXPECT_EQ(fromStored.type, AddressType::customerAddress);
    EXPECT_EQ(fromStored.mobile, QStringLiteral("+4712345678"));
    EXPECT_EQ(fromStored.city, QStringLiteral(" Oslo ")) << "copied as it is, not trimmed";
    EXPECT_EQ(AddressFormData::fromCustomerAddress(stored, AddressType::delivery).type, AddressType::delivery);

    AddressFormData withVat = fromStored;
    withVat.vatNumber = QStringLiteral("999");
    const CustomerAddressCreate create = withVat.toCustomerAddressCreate(CustomerAddressTypeENUM::invoiceAddress);
    EXPECT_EQ(create.phone, QStringLiteral("+4712345678"));
    EXPECT_EQ(create.type, CustomerAddressTypeENUM::invoiceAddress);
    EXPECT_EQ(withVat.toCustomerAddressUpdate().phone, QStringLiteral("+4712345678"));
    EXPECT_EQ(withVat.toDeliveryAddress().city, QStringLiteral(" Oslo "));
}

} // namespace
