// Conversions between the backend's hundredths, the numbers screens compute with, and the
// texts users type and read.
#pragma once

#include "core/app_exception.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <variant>

namespace palvik {

// A number read from the API: whole when the value was a multiple of 100.
using ApiNumber = std::variant<qint64, double>;

// Reads a plain decimal as people type it: an optional "-" (and "+" when allowed), ASCII digits
// with at most one point, at least one digit ("12", "-12.5", ".5", "5."). No exponent, no
// blanks, no other digits; nothing otherwise.
std::optional<double> readPlainDecimal(QStringView text, bool allowPlusSign = false);

qint64 intToApiDecimalValue(qint64 value);
qint64 intFromApiDecimalValue(qint64 apiValue); // toward zero
// Times 100, rounded half away from zero on the exact value of the real number.
qint64 doubleToApiValue(double value);
// Keeps digits, "," and "." (a comma reads as a decimal point) and a leading "-"; an empty rest
// or "-" alone is 0; otherwise the rest is read as a real number and taken through
// doubleToApiValue. Throws FormatException when the rest is not one number ("1.234,5", ".").
qint64 parseStringToApiDecimalValue(const QString &text);
// Points count as thousands separators here; nothing for text that is no number.
std::optional<qint64> parseStringToApiDecimalValueOrNull(const QString &text);
ApiNumber parseNumberFromApi(qint64 apiValue);
QString formatDisplayNumber(const ApiNumber &number);
QString formatDisplayNumber(double number);
QString intFromApiDecimalValueToString(qint64 apiValue);

} // namespace palvik
