// Conversions between the backend's hundredths, the numbers screens compute with, and the
// texts users type and read.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

namespace palvik {

// A number read from the API: whole when the value was a multiple of 100.
using ApiNumber = std::variant<qint64, double>;

qint64 intToApiDecimalValue(qint64 value);
qint64 intFromApiDecimalValue(qint64 apiValue); // toward zero
// Times 100, rounded half away from zero on the exact value of the real number.
qint64 doubleToApiValue(double value);
// Throws AppException ("FormatException") for text that does not read as a number.
qint64 parseStringToApiDecimalValue(const QString &text);
// Points count as thousands separators here; nothing for text that is no number.
std::optional<qint64> parseStringToApiDecimalValueOrNull(const QString &text);
ApiNumber parseNumberFromApi(qint64 apiValue);
QString formatDisplayNumber(const ApiNumber &number);
QString formatDisplayNumber(double number);
QString intFromApiDecimalValueToString(qint64 apiValue);

} // namespace palvik
