// The locale formatting functions. Patterns are written out here rather than given to QLocale,
// whose currency texts and date parsing differ from what the screens need; QLocale gives only
// the names of weekdays and months.
#include "l10n/locale_formatting.h"

#include "core/app_exception.h"
#include "core/price.h"
#include "core/time_source.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <vector>

namespace palvik {

namespace {

QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString fourDigitYear(int year) {
    return year < 0 ? u'-' + QString::number(-year).rightJustified(4, u'0')
                    : QString::number(year).rightJustified(4, u'0');
}

QString numericDate(const QDate &d) {
    return twoDigits(d.day()) + u'.' + twoDigits(d.month()) + u'.' + fourDigitYear(d.year());
}

QLocale qlocaleOf(const QString &localeName) { return Locale::fromString(localeName).toQLocale(); }

QDateTime localTime(const DateTime &date) { return date.toQDateTime().toLocalTime(); }

struct AmountSymbols {
    QString decimal;
    QString group;
    QString minus;
    bool symbolFirst;
    QString symbolGap; // between the symbol and the number
};

AmountSymbols amountSymbols(const QString &language) {
    const QString nbsp(QChar(0x00A0));
    const QString minusSign(QChar(0x2212));
    if (language == u"da" || language == u"de")
        return {QStringLiteral(","), QStringLiteral("."), QStringLiteral("-"), false, nbsp};
    if (language == u"fi" || language == u"sv") return {QStringLiteral(","), nbsp, minusSign, false, nbsp};
    if (language == u"nb" || language == u"no" || language == u"nn")
        return {QStringLiteral(","), nbsp, minusSign, true, nbsp};
    return {QStringLiteral("."), QStringLiteral(","), QStringLiteral("-"), true, QString()};
}

// The exact value of a finite real number rounded to hundredths, ties away from zero, as every
// amount of the application is rounded: sign, whole units in decimal digits, hundredths.
struct AmountDigits {
    bool negative = false;
    QString whole;
    int hundredths = 0;
};

AmountDigits amountDigits(double amount) {
    constexpr double twoTo53 = 9007199254740992.0;
    if (std::fabs(amount) < twoTo53) { // the hundredths fit 64 bits, so nothing is clamped
        const qint64 hundredths = Price::fromDouble(amount).asIntApiValue();
        const quint64 magnitude = quint64(hundredths < 0 ? -hundredths : hundredths);
        return {hundredths < 0, QString::number(magnitude / 100), int(magnitude % 100)};
    }
    // From 2^53 up every real number is whole: mantissa times a power of two, worked out in
    // base-10^9 limbs (least significant first), as wide as the value needs.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(amount), &exponent);
    quint64 mantissa = quint64(std::ldexp(fraction, 53));
    constexpr quint64 base = 1000000000;
    std::vector<quint64> limbs;
    for (; mantissa > 0; mantissa /= base)
        limbs.push_back(mantissa % base);
    for (int shift = exponent - 53; shift > 0;) {
        const int step = std::min(shift, 32); // a limb times 2^32 stays below 2^62
        quint64 carry = 0;
        for (quint64 &limb : limbs) {
            const quint64 product = (limb << step) + carry;
            limb = product % base;
            carry = product / base;
        }
        for (; carry > 0; carry /= base)
            limbs.push_back(carry % base);
        shift -= step;
    }
    QString whole = QString::number(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it)
        whole += QString::number(*it).rightJustified(9, u'0');
    return {amount < 0, whole, 0};
}

bool isWhiteSpace(QChar c) {
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0xFEFF);
}

// A run of ASCII digits from pos; at most nine, so that the value fits an int.
std::optional<int> digitsAt(const QString &text, qsizetype &pos) {
    const qsizetype start = pos;
    int value = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        if (pos - start >= 9) return std::nullopt;
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

} // namespace

QString formatDate(const DateTime &date) {
    intlLocale(); // no texts without an installed catalogue
    return numericDate(localTime(date).date());
}

QString formatDateTime(const DateTime &date) {
    currentLocale();
    const QDateTime local = localTime(date);
    return numericDate(local.date()) + QStringLiteral(", ") + twoDigits(local.time().hour()) + u':' +
           twoDigits(local.time().minute());
}

QString formatDateLong(const DateTime &date) {
    const QLocale locale = qlocaleOf(currentLocale());
    const QDate d = localTime(date).date();
    return withoutAbbreviationDots(locale.dayName(d.dayOfWeek(), QLocale::ShortFormat) + u' ' +
                                   QString::number(d.day()) + QStringLiteral(". ") +
                                   locale.monthName(d.month(), QLocale::ShortFormat) + u' ' +
                                   fourDigitYear(d.year()));
}

QString formatFullDate(const DateTime &date) {
    const QLocale locale = qlocaleOf(intlLocale());
    const QDate d = date.toQDateTime().date();
    return locale.dayName(d.dayOfWeek(), QLocale::LongFormat) + u' ' + QString::number(d.day()) +
           QStringLiteral(". ") + locale.monthName(d.month(), QLocale::LongFormat);
}

QString withoutAbbreviationDots(const QString &text) {
    QString out = text;
    const qsizetype first = out.indexOf(u'.');
    if (first < 0) return out;
    out.remove(first, 1);
    const qsizetype last = out.lastIndexOf(u'.');
    if (last >= 0) out.remove(last, 1);
    return out;
}

std::optional<DateTime> tryParseDate(const QString &text) {
    intlLocale();
    qsizetype pos = 0;
    const auto day = digitsAt(text, pos);
    if (!day || pos >= text.size() || text[pos] != u'.') return std::nullopt;
    ++pos;
    const auto month = digitsAt(text, pos);
    if (!month || pos >= text.size() || text[pos] != u'.') return std::nullopt;
    ++pos;
    const auto year = digitsAt(text, pos);
    if (!year || pos != text.size()) return std::nullopt;
    if (*month < 1 || *month > 12 || !QDate::isValid(*year, *month, *day)) return std::nullopt;
    return DateTime::fromQDateTime(QDateTime(QDate(*year, *month, *day), QTime(0, 0), Qt::LocalTime));
}

QString formatAmount(double amount) {
    const AmountSymbols s = amountSymbols(Locale::fromString(currentLocale()).languageCode());
    if (std::isnan(amount)) throw ArgumentError(QStringLiteral("Cannot format an amount that is not a number (NaN)"));
    if (std::isinf(amount)) throw ArgumentError(QStringLiteral("Cannot format an infinite amount"));
    const AmountDigits digits = amountDigits(amount);
    QString whole = digits.whole;
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, s.group);
    const bool negative = digits.negative;
    const QString number = whole + s.decimal + QString::number(digits.hundredths).rightJustified(2, u'0');
    // The currency pattern with an empty symbol: the gap beside the symbol is all that remains.
    QString out = negative ? s.minus : QString();
    out += s.symbolFirst ? s.symbolGap + number : number + s.symbolGap;
    qsizetype lead = 0;
    while (lead < out.size() && isWhiteSpace(out[lead]))
        ++lead;
    return out.mid(lead);
}

QString formatAddress(const QString &streetAddress, const QString &city, const QString &postalCode,
                      AddressFormatSeparator separator) {
    const QString sep = separator == AddressFormatSeparator::newline ? QStringLiteral("\n")
                        : separator == AddressFormatSeparator::comma ? QStringLiteral(", ")
                                                                     : QStringLiteral(" ");
    QString out = streetAddress;
    if (!postalCode.isEmpty()) {
        if (!out.isEmpty()) out += sep;
        out += postalCode;
    }
    if (!city.isEmpty()) {
        if (!postalCode.isEmpty())
            out += u' ';
        else if (!out.isEmpty())
            out += sep;
        out += city;
    }
    return out;
}

QString languageCodeToDisplayable(const QString &code) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (code == u"nb") return l10n.norwegianBokmal();
    if (code == u"nn") return l10n.norwegianNynorsk();
    if (code == u"sv") return l10n.swedish();
    if (code == u"en") return l10n.english();
    if (code == u"de") return l10n.german();
    if (code == u"fi") return l10n.finnish();
    if (code == u"da") return l10n.danish();
    return code;
}

QString timeAgo(const DateTime &date) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const qint64 elapsed = TimeSource::current().nowMicrosecondsSinceEpoch() - date.microsecondsSinceEpoch();
    const qint64 minutes = elapsed / (60LL * 1000 * 1000);
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    qint64 n = 0;
    QString label;
    if (days >= 30) {
        n = days / 30;
        label = n == 1 ? l10n.month() : l10n.months();
    } else if (days >= 7) {
        n = days / 7;
        label = n == 1 ? l10n.week() : l10n.weeks();
    } else if (days >= 1) {
        n = days;
        label = n == 1 ? l10n.day() : l10n.days();
    } else if (hours >= 1) {
        n = hours;
        label = n == 1 ? l10n.hour() : l10n.hours();
    } else if (minutes >= 1) {
        n = minutes;
        label = l10n.minuteAbbr();
    } else {
        return l10n.justNow();
    }
    return l10n.timeAgo(QString::number(n) + u' ' + label.toLower());
}

} // namespace palvik
