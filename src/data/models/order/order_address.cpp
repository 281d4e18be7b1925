// Reading an order's address, and what the screens derive from it.
#include "data/models/order/order_address.h"

#include "api/gen/order_address_response_schema.h"
#include "l10n/locale_formatting.h"

namespace palvik {

namespace {
bool blank(const QString &text) { return text.trimmed().isEmpty(); }
} // namespace

OrderAddress OrderAddress::fromTeskalCore(const api::OrderAddressResponseSchema &schema) {
    return {schema.firstname,   schema.lastname,  schema.companyName, schema.address,
            schema.postalCode,  schema.city,      schema.mobile,      schema.email,
            schema.countryCode, schema.vatNumber, schema.displayName};
}

bool OrderAddress::isEmpty() const {
    return blank(firstname) && blank(lastname) && blank(companyName) && blank(address) && blank(postalCode) &&
           blank(city) && blank(mobile) && blank(email) && blank(vatNumber.value_or(QString())) &&
           blank(countryCode) && blank(displayName);
}

CustomerTypeENUM OrderAddress::type() const {
    return companyName.isEmpty() ? CustomerTypeENUM::person : CustomerTypeENUM::company;
}

QString OrderAddress::displayAddress() const { return formatAddress(address, city, postalCode); }

OrderAddress OrderAddress::copyWith(QString address, QString city, QString companyName, QString email,
                                    QString firstname, QString lastname, QString mobile,
                                    QString postalCode) const {
    OrderAddress copy = *this;
    copy.address = std::move(address);
    copy.city = std::move(city);
    copy.companyName = std::move(companyName);
    copy.email = std::move(email);
    copy.firstname = std::move(firstname);
    copy.lastname = std::move(lastname);
    copy.mobile = std::move(mobile);
    copy.postalCode = std::move(postalCode);
    return copy;
}

} // namespace palvik
