// parseStringToApiDecimalValue: a typed amount text to the hundredths that the backend takes.
#pragma once

#include "core/app_exception.h"

#include <QString>
#include <QtGlobal>

namespace palvik {

// A text that does not hold one number.
class FormatException : public AppException {
public:
    explicit FormatException(const QString &message);
};

// Keeps digits, "," and "." (a comma reads as a decimal point) and a leading "-"; an empty rest
// or "-" alone is 0. Rounds to hundredths, halves away from zero. Throws FormatException when
// the rest is not one number ("1,2,3", ".") and ArgumentError for magnitudes that 64-bit
// hundredths cannot hold.
qint64 parseStringToApiDecimalValue(const QString &text);

} // namespace palvik
