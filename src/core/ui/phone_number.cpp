// The phone number rules on libphonenumber.
#include "core/ui/phone_number.h"

#include "core/form_validator.h"

#include <QLocale>
#include <phonenumbers/phonenumberutil.h>

namespace palvik {

namespace {

using i18n::phonenumbers::PhoneNumberUtil;
using LibNumber = i18n::phonenumbers::PhoneNumber;

const PhoneNumberUtil &util() { return *PhoneNumberUtil::GetInstance(); }

// A national number: digits with blanks, dashes or parentheses, and no "+". Letters would be
// read as keypad digits by libphonenumber, so they never get that far.
bool isNationalCandidate(const QString &text) {
    return !text.trimmed().startsWith(u'+') && Validator::isPhoneNumberCandidate(text);
}

// Two-letter regions only: "001" stands for the non-geographic numbers, "ZZ" for none.
bool isCountryRegion(const std::string &region) { return region.size() == 2 && region != "ZZ"; }

// The number as libphonenumber reads it. Always in international form: read nationally, a
// national number beginning with the dial code would lose those digits.
std::optional<LibNumber> libNumberOf(const PhoneNumber &number) {
    const QString dial = number.countryDialCode();
    if (dial.isEmpty() || !isNationalCandidate(number.nationalNumber)) return std::nullopt;
    LibNumber parsed;
    const std::string text = (u'+' + dial + PhoneNumber::digitsOf(number.nationalNumber)).toStdString();
    if (util().Parse(text, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) return std::nullopt;
    return parsed;
}

} // namespace

QString PhoneNumber::digitsOf(const QString &text) {
    QString out;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

std::optional<QString> PhoneNumber::knownIsoCode(const QString &code) {
    const QString upper = code.trimmed().toUpper();
    if (upper.size() != 2 || util().GetCountryCodeForRegion(upper.toStdString()) == 0) return std::nullopt;
    return upper;
}

QString PhoneNumber::countryName(const QString &isoCode) {
    const QLocale::Territory territory = QLocale::codeToTerritory(isoCode);
    if (territory == QLocale::AnyTerritory) return isoCode;
    return QLocale::territoryToString(territory);
}

QString PhoneNumber::countryDialCode() const {
    const std::optional<QString> known = knownIsoCode(isoCode);
    if (!known) return {};
    return QString::number(util().GetCountryCodeForRegion(known->toStdString()));
}

bool PhoneNumber::isValid() const {
    const std::optional<LibNumber> parsed = libNumberOf(*this);
    return parsed && util().IsValidNumberForRegion(*parsed, isoCode.toStdString());
}

QString PhoneNumber::international() const {
    if (!isValid()) return {};
    std::string out;
    util().Format(*libNumberOf(*this), PhoneNumberUtil::E164, &out);
    return QString::fromStdString(out);
}

std::optional<PhoneNumber> PhoneNumber::parseInternational(const QString &text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'+') || !Validator::isPhoneNumberCandidate(trimmed)) return std::nullopt;
    const QString digits = digitsOf(trimmed);
    // Calling codes are prefix-free: the first one that names a country is the one.
    for (int length = 1; length <= 3 && length <= digits.size(); ++length) {
        std::string region;
        util().GetRegionCodeForCountryCode(digits.left(length).toInt(), &region);
        if (region == "ZZ") continue;
        if (!isCountryRegion(region)) return std::nullopt;
        PhoneNumber number{QString::fromStdString(region), digits.mid(length)};
        // A calling code shared by several countries (+1, +7, +44): the one the number is of.
        LibNumber parsed;
        if (util().Parse(("+" + digits).toStdString(), "ZZ", &parsed) == PhoneNumberUtil::NO_PARSING_ERROR) {
            std::string own;
            util().GetRegionCodeForNumber(parsed, &own);
            if (isCountryRegion(own)) number.isoCode = QString::fromStdString(own);
        }
        return number;
    }
    return std::nullopt;
}

std::optional<PhoneNumber> PhoneNumber::parseNational(const QString &text, const QString &isoCode) {
    const std::optional<QString> known = knownIsoCode(isoCode);
    if (!known || !isNationalCandidate(text)) return std::nullopt;
    return PhoneNumber{*known, text};
}

} // namespace palvik
