// Dates, amounts, addresses, language names and elapsed time written in the user's language,
// and a typed date read back. Every function reads the installed catalogue or locale and throws
// FatalError when none is installed.
#pragma once

#include "core/date_time.h"

#include <QString>
#include <optional>

namespace palvik {

// What goes between the street address and the rest of an address.
enum class AddressFormatSeparator { space, newline, comma };

// "dd.MM.yyyy" in the machine's local time.
QString formatDate(const DateTime &date);
// "dd.MM.yyyy, HH:mm" in the machine's local time.
QString formatDateTime(const DateTime &date);
// "E d. MMM yyyy" in the machine's local time, then withoutAbbreviationDots: "Fri 5 Jan 2024".
QString formatDateLong(const DateTime &date);
// "EEEE d. MMMM" in the zone the date carries.
QString formatFullDate(const DateTime &date);
// Removes the first "." and then the last of those left; the text holds at least one.
QString withoutAbbreviationDots(const QString &text);
// Digits "." digits "." digits and nothing else, as day, month and year of a day that exists;
// midnight in the machine's local time. Nothing for anything else.
std::optional<DateTime> tryParseDate(const QString &text);
// Two decimals with the locale's separators and no currency symbol: "1,234.50" in English.
// Any finite amount is written in full, however large; NaN and infinities throw ArgumentError.
QString formatAmount(double amount);
// Street address, postal code and city, the separator after the street address only.
QString formatAddress(const QString &streetAddress, const QString &city, const QString &postalCode,
                      AddressFormatSeparator separator = AddressFormatSeparator::space);
// The language's name in the current language for the catalogue's codes; other codes unchanged.
QString languageCodeToDisplayable(const QString &code);
// "3 days ago", or "Just now" under a minute and for dates in the future.
QString timeAgo(const DateTime &date);

} // namespace palvik
