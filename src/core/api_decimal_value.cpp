// The amount text reader shared by the cash limit check and the request bodies. The typed
// decimals are rounded as written, so a text exactly halfway rounds away from zero however the
// nearest binary fraction falls.
#include "core/api_decimal_value.h"

#include <limits>

namespace palvik {

FormatException::FormatException(const QString &message)
    : AppException(QStringLiteral("FormatException"), message) {}

qint64 parseStringToApiDecimalValue(const QString &text) {
    QString number;
    number.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            number += c;
        else if (c == u',' || c == u'.')
            number += u'.';
    }
    const bool negative = text.startsWith(u'-');
    if (number.isEmpty()) return 0;

    const qsizetype point = number.indexOf(u'.');
    if (number.count(u'.') > 1 || number == u".")
        throw FormatException(QStringLiteral("Invalid number: ") + text);
    const QStringView whole = point < 0 ? QStringView(number) : QStringView(number).left(point);
    const QStringView decimals = point < 0 ? QStringView() : QStringView(number).mid(point + 1);

    qint64 hundredths = 0;
    for (const QChar c : whole) {
        // Hundredths beyond the 64-bit range are no amount.
        if (hundredths > (std::numeric_limits<qint64>::max() / 100 - 10) / 10)
            throw ArgumentError(QStringLiteral("Amount too large: ") + text);
        hundredths = hundredths * 10 + (c.unicode() - u'0');
    }
    hundredths *= 100;
    if (!decimals.isEmpty()) hundredths += 10 * (decimals[0].unicode() - u'0');
    if (decimals.size() > 1) hundredths += decimals[1].unicode() - u'0';
    if (decimals.size() > 2 && decimals[2] >= u'5') hundredths += 1;
    return negative ? -hundredths : hundredths;
}

} // namespace palvik
