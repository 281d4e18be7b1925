// Price: an amount of money in hundredths of the currency unit, with the arithmetic and the
// texts that every screen shows amounts with. Texts never carry a currency symbol, group
// thousands with a plain space and put a comma before the decimals, in every language.
#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <concepts>
#include <optional>

namespace palvik {

class Price {
public:
    // Hundredths, wide enough that products and conversions of any real input stay exact.
    using Wide = __int128;

    constexpr Price() = default;
    static constexpr Price fromInt(qint64 hundredths) { return Price(Wide(hundredths)); }
    // Rounds the exact value of the real number to hundredths, ties away from zero.
    // Throws ArgumentError for a magnitude of 10^21 or more and for infinities and NaN.
    static Price fromDouble(double units);

    Price operator+(const Price &o) const;
    Price operator-(const Price &o) const;
    Price operator-() const;

    template <std::integral I>
    Price operator*(I factor) const { return multiplyScaled(Wide(factor) * scale16()); }
    Price operator*(double factor) const;

    template <std::integral I>
    Price operator/(I divisor) const { return divideByScaled(Wide(divisor)); }
    Price operator/(double divisor) const;

    Price percentageOf(double percentage) const;
    Price subtractPercentage(double percentage) const;
    // Raised to the next whole currency unit (ceiling).
    Price round() const;

    // Hundredths as the backend takes them, clamped to the 64-bit range.
    qint64 asIntApiValue() const;

    QString displayable() const;
    QString displayableClean() const { return displayable(); }
    QString displayableRaw() const;
    QString displayableRawNoDecicmasIfZero() const;
    QString amountString() const;
    bool isNegative() const { return hundredths_ < 0; }
    bool isZero() const { return hundredths_ == 0; }

    bool operator==(const Price &o) const { return hundredths_ == o.hundredths_; }
    std::strong_ordering operator<=>(const Price &o) const {
        return hundredths_ < o.hundredths_   ? std::strong_ordering::less
               : hundredths_ > o.hundredths_ ? std::strong_ordering::greater
                                             : std::strong_ordering::equal;
    }

private:
    constexpr explicit Price(Wide hundredths) : hundredths_(hundredths) {}
    static constexpr Wide scale16() { return Wide(10000000000000000LL); }
    Price multiplyScaled(Wide factorTimes1e16) const;
    Price divideByScaled(Wide divisor) const;

    Wide hundredths_ = 0;
};

template <std::integral I>
Price toPrice(I hundredths) { return Price::fromInt(qint64(hundredths)); }
inline Price toPrice(double units) { return Price::fromDouble(units); }

// The amount text that a typed percentage ("10%", "-10%") of amount stands for, or nothing
// when the percentage is above 100 in magnitude. A negative percentage subtracts.
std::optional<QString> percentageInputToAmountString(const QString &text, qint64 amountHundredths,
                                                     bool useRounding);

} // namespace palvik
