// PhoneNumber: a country and a national number as the phone input holds them, with the phone
// number rules it needs (parsing, validity, the international text, dial codes and country
// names). The rules come from libphonenumber, which only phone_number.cpp includes.
#pragma once

#include <QString>
#include <optional>

namespace palvik {

struct PhoneNumber {
    // Two-letter ISO 3166-1 code in capitals; empty while no country is known.
    QString isoCode;
    // As typed or read: digits, perhaps with blanks, dashes and parentheses.
    QString nationalNumber;

    bool operator==(const PhoneNumber &) const = default;

    // The calling code's digits ("47"); empty for an unknown country.
    QString countryDialCode() const;
    // A real number of its country; letters, a "+" or an unknown country never are.
    bool isValid() const;
    // "+", the dial code and the national number (E.164); empty unless valid.
    QString international() const;

    // "+47 22 33 44 55" (blanks, dashes and parentheses allowed): the country of the calling
    // code and the digits after it; none when the text names no calling code.
    static std::optional<PhoneNumber> parseInternational(const QString &text);
    // The text as a national number of the country; none for an unknown country or a text
    // that is not a phone number.
    static std::optional<PhoneNumber> parseNational(const QString &text, const QString &isoCode);

    // The code in capitals when libphonenumber knows it as a country, else none.
    static std::optional<QString> knownIsoCode(const QString &code);
    // The ASCII digits of text, in order.
    static QString digitsOf(const QString &text);
    // English name of the country ("Norway"); the code itself when Qt has no name for it.
    static QString countryName(const QString &isoCode);
};

} // namespace palvik
