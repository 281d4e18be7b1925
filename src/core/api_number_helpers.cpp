// The API number conversions.
#include "core/api_number_helpers.h"

#include "core/app_exception.h"
#include "core/price.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace palvik {

namespace {

QString keepOnly(const QString &text, const QString &allowed) {
    QString out;
    for (const QChar c : text)
        if (allowed.contains(c)) out.append(c);
    return out;
}

const QString digits = QStringLiteral("0123456789");

// The shortest text that reads back as the same number, without an exponent.
QString shortest(double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

std::optional<double> readPlainDecimal(QStringView text, bool allowPlusSign) {
    const bool signed_ = text.startsWith(u'-') || (allowPlusSign && text.startsWith(u'+'));
    const QStringView body = signed_ ? text.mid(1) : text;
    qsizetype points = 0;
    qsizetype digitCount = 0;
    for (const QChar c : body) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digitCount;
        else
            return std::nullopt;
    }
    if (points > 1 || digitCount == 0) return std::nullopt;
    QString normal = text.toString();
    if (normal.endsWith(u'.')) normal.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(normal, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

qint64 intToApiDecimalValue(qint64 value) { return value * 100; }

qint64 intFromApiDecimalValue(qint64 apiValue) { return apiValue / 100; }

qint64 doubleToApiValue(double value) {
    // Times 100 in floating point, then halves away from zero: 1.005 gives 100, 1.115 gives 112.
    const double scaled = value * 100;
    if (!(std::fabs(scaled) < 9.2e18)) throw ArgumentError(QStringLiteral("Amount out of range"));
    return qint64(std::round(scaled));
}

qint64 parseStringToApiDecimalValue(const QString &text) {
    QString cleaned = keepOnly(text, digits + QStringLiteral(",.")).replace(u',', u'.');
    if (text.startsWith(u'-')) cleaned.prepend(u'-');
    if (cleaned.isEmpty() || cleaned == QStringLiteral("-")) return 0;
    const auto value = readPlainDecimal(cleaned);
    if (!value)
        throw FormatException(QStringLiteral("Invalid number: %1").arg(text));
    return doubleToApiValue(*value);
}

std::optional<qint64> parseStringToApiDecimalValueOrNull(const QString &text) {
    QString cleaned = keepOnly(text, digits + QStringLiteral(",")).replace(u',', u'.');
    if (text.startsWith(u'-')) cleaned.prepend(u'-');
    const auto value = readPlainDecimal(cleaned);
    if (!value) return std::nullopt;
    return doubleToApiValue(*value);
}

ApiNumber parseNumberFromApi(qint64 apiValue) {
    if (apiValue % 100 == 0) return apiValue / 100;
    return double(apiValue) / 100;
}

QString formatDisplayNumber(double number) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.2e18)
        return QString::number(qint64(number));
    return shortest(number).replace(u'.', u',');
}

QString formatDisplayNumber(const ApiNumber &number) {
    if (const auto *whole = std::get_if<qint64>(&number)) return QString::number(*whole);
    return formatDisplayNumber(std::get<double>(number));
}

QString intFromApiDecimalValueToString(qint64 apiValue) {
    const double value = double(apiValue) / 100;
    if (value != std::trunc(value)) return shortest(value).replace(u'.', u',');
    return QString::number(apiValue / 100);
}

} // namespace palvik
