// The amount text reader shared by the cash limit check and the request bodies.
#include "core/api_decimal_value.h"

#include "core/price.h"

#include <QLocale>

namespace palvik {

FormatException::FormatException(const QString &message)
    : AppException(QStringLiteral("FormatException"), message) {}

qint64 parseStringToApiDecimalValue(const QString &text) {
    QString number;
    number.reserve(text.size() + 1);
    if (text.startsWith(u'-')) number += u'-';
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') number += c;
        else if (c == u',' || c == u'.') number += u'.';
    }
    if (number.isEmpty() || number == u"-") return 0;

    // Digits with at most one point, and at least one digit.
    const qsizetype start = number.startsWith(u'-') ? 1 : 0;
    qsizetype points = 0;
    for (qsizetype i = start; i < number.size(); ++i)
        if (number[i] == u'.') ++points;
    if (points > 1 || number.size() - start == points)
        throw FormatException(QStringLiteral("Invalid number: ") + text);
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok) throw FormatException(QStringLiteral("Invalid number: ") + text);
    return Price::fromDouble(value).asIntApiValue();
}

} // namespace palvik
