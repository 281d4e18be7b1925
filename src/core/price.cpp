// Price arithmetic on 128-bit hundredths and the amount texts.
#include "core/price.h"

#include "core/app_exception.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace palvik {

namespace {

using Wide = Price::Wide;
using UWide = unsigned __int128;

constexpr Wide pow10(int n) {
    Wide r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

Wide absWide(Wide v) { return v < 0 ? -v : v; }

// n / d rounded to nearest, ties away from zero; d must not be zero.
Wide roundDiv(Wide n, Wide d) {
    if (d == 0) throw ArgumentError(QStringLiteral("Division by zero"));
    const bool negative = (n < 0) != (d < 0);
    const UWide un = UWide(absWide(n));
    const UWide ud = UWide(absWide(d));
    UWide q = un / ud;
    const UWide r = un % ud;
    if (r >= ud - r) ++q; // 2r >= d without overflow
    return negative ? -Wide(q) : Wide(q);
}

Wide checkedMul(Wide a, Wide b) {
    Wide r;
    if (__builtin_mul_overflow(a, b, &r)) throw ArgumentError(QStringLiteral("Amount out of range"));
    return r;
}

// The exact value of x times 10^decimals, rounded to an integer, ties away from zero.
Wide scaledExact(double x, int decimals) {
    if (!std::isfinite(x)) throw ArgumentError(QStringLiteral("Not a finite number"));
    if (x == 0) return 0;
    int exp = 0;
    const double fraction = std::frexp(x, &exp); // x = fraction * 2^exp, 0.5 <= |fraction| < 1
    const Wide mantissa = Wide(std::ldexp(fraction, 53)); // exact: 53 significant bits
    const int shift = exp - 53;                             // x = mantissa * 2^shift
    const Wide n = checkedMul(mantissa, pow10(decimals));
    if (shift >= 0) {
        if (shift > 120) throw ArgumentError(QStringLiteral("Amount out of range"));
        return checkedMul(n, Wide(1) << shift);
    }
    const int k = -shift;
    if (k >= 126) return 0; // |n| < 2^110, so the quotient is far below one half
    return roundDiv(n, Wide(1) << k);
}

QString wideToString(Wide v) {
    if (v == 0) return QStringLiteral("0");
    const bool negative = v < 0;
    UWide u = negative ? UWide(-v) : UWide(v);
    QString digits;
    while (u > 0) {
        digits.prepend(QChar(u'0' + int(u % 10)));
        u /= 10;
    }
    if (negative) digits.prepend(u'-');
    return digits;
}

// Digits grouped by three from the right with plain spaces; a leading "-" stays in front.
QString spaceGroups(const QString &integerText) {
    const bool negative = integerText.startsWith(u'-');
    const QString digits = negative ? integerText.mid(1) : integerText;
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.append(u' ');
        out.append(digits.at(i));
    }
    return negative ? u'-' + out : out;
}

QString twoDigits(Wide v) { return QString::number(int(v)).rightJustified(2, u'0'); }

} // namespace

Price Price::fromDouble(double units) {
    if (!(std::fabs(units) < 1e21)) throw ArgumentError(QStringLiteral("Amount out of range"));
    return Price(scaledExact(units, 2));
}

Price Price::operator+(const Price &o) const { return Price(hundredths_ + o.hundredths_); }
Price Price::operator-(const Price &o) const { return Price(hundredths_ - o.hundredths_); }
Price Price::operator-() const { return Price(-hundredths_); }

Price Price::multiplyScaled(Wide factorTimes1e16) const {
    return Price(roundDiv(checkedMul(hundredths_, factorTimes1e16), scale16()));
}

Price Price::operator*(double factor) const { return multiplyScaled(scaledExact(factor, 16)); }

Price Price::divideByScaled(Wide divisor) const {
    // Multiplies by the reciprocal taken to 16 decimals, as the amounts have always been divided.
    return multiplyScaled(roundDiv(scale16(), divisor));
}

Price Price::operator/(double divisor) const {
    if (divisor == 0) throw ArgumentError(QStringLiteral("Division by zero"));
    if (!std::isfinite(divisor)) throw ArgumentError(QStringLiteral("Not a finite number"));
    int exp = 0;
    const double fraction = std::frexp(divisor, &exp);
    const Wide mantissa = Wide(std::ldexp(fraction, 53));
    const int shift = exp - 53; // divisor = mantissa * 2^shift
    Wide reciprocal16;
    if (shift >= 0) {
        reciprocal16 = shift > 60 ? Wide(0) : roundDiv(scale16(), mantissa << shift);
    } else {
        if (-shift > 70) throw ArgumentError(QStringLiteral("Amount out of range"));
        reciprocal16 = roundDiv(scale16() << -shift, mantissa);
    }
    return multiplyScaled(reciprocal16);
}

Price Price::percentageOf(double percentage) const {
    // amount * p is exact at 18 decimals; /100 is rounded at 18 decimals, then to hundredths.
    const Wide product = checkedMul(hundredths_, scaledExact(percentage, 16));
    return Price(roundDiv(roundDiv(product, 100), scale16()));
}

Price Price::subtractPercentage(double percentage) const { return *this - percentageOf(percentage); }

Price Price::round() const {
    Wide units = hundredths_ / 100; // toward zero
    if (hundredths_ % 100 > 0) ++units;
    return Price(units * 100);
}

qint64 Price::asIntApiValue() const {
    constexpr auto lo = std::numeric_limits<qint64>::min();
    constexpr auto hi = std::numeric_limits<qint64>::max();
    if (hundredths_ < lo) return lo;
    if (hundredths_ > hi) return hi;
    return qint64(hundredths_);
}

QString Price::displayableRaw() const {
    const Wide integerPart = hundredths_ / 100;
    const Wide decimals = absWide(hundredths_ % 100);
    const QString grouped = spaceGroups(wideToString(integerPart));
    if (decimals == 0) return grouped;
    const QString sign = (integerPart == 0 && hundredths_ < 0) ? QStringLiteral("-") : QString();
    return sign + grouped + u',' + twoDigits(decimals);
}

QString Price::displayable() const {
    const QString raw = displayableRaw();
    return raw.contains(u',') ? raw : raw + QStringLiteral(",00");
}

QString Price::displayableRawNoDecicmasIfZero() const {
    return hundredths_ == 0 ? QString() : displayableRaw();
}

QString Price::amountString() const {
    const Wide a = absWide(hundredths_);
    return (hundredths_ < 0 ? QStringLiteral("-") : QString()) + wideToString(a / 100) + u',' +
           twoDigits(a % 100);
}

std::optional<QString> percentageInputToAmountString(const QString &text, qint64 amountHundredths,
                                                     bool useRounding) {
    QString number = text.chopped(text.isEmpty() ? 0 : 1);
    number.replace(u',', u'.');
    bool ok = false;
    double percentage = QLocale::c().toDouble(number.trimmed(), &ok);
    if (!ok || std::isnan(percentage)) percentage = 0;
    if (std::fabs(percentage) > 100) return std::nullopt;

    Price amount = Price::fromInt(amountHundredths);
    if (amount.isNegative()) amount = -amount;
    Price result = percentage < 0 ? amount.subtractPercentage(-percentage) : amount.percentageOf(percentage);
    if (useRounding) result = result.round();
    return (amountHundredths < 0 ? QStringLiteral("-") : QString()) + result.displayableRaw();
}

} // namespace palvik
