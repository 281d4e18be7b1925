// Amount texts, rounding and percentage input.
#include "core/app_exception.h"
#include "core/price.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using palvik::Price;

namespace {

struct TextCase {
    qint64 hundredths;
    const char *raw;
    const char *displayable;
    const char *rawNoDecimalsIfZero;
    const char *amountString;
};

const TextCase textCases[] = {
    {0, "0", "0,00", "", "0,00"},
    {5, "0,05", "0,05", "0,05", "0,05"},
    {100, "1", "1,00", "1", "1,00"},
    {1250, "12,50", "12,50", "12,50", "12,50"},
    {99999, "999,99", "999,99", "999,99", "999,99"},
    {100000, "1 000", "1 000,00", "1 000", "1000,00"},
    {120000, "1 200", "1 200,00", "1 200", "1200,00"},
    {12345678, "123 456,78", "123 456,78", "123 456,78", "123456,78"},
    {123456789, "1 234 567,89", "1 234 567,89", "1 234 567,89", "1234567,89"},
    {-5, "-0,05", "-0,05", "-0,05", "-0,05"},
    {-50, "-0,50", "-0,50", "-0,50", "-0,50"},
    {-100, "-1", "-1,00", "-1", "-1,00"},
    {-123456, "-1 234,56", "-1 234,56", "-1 234,56", "-1234,56"},
    {-120000, "-1 200", "-1 200,00", "-1 200", "-1200,00"},
    {std::numeric_limits<qint64>::max(), "92 233 720 368 547 758,07", "92 233 720 368 547 758,07",
     "92 233 720 368 547 758,07", "92233720368547758,07"},
    {std::numeric_limits<qint64>::min(), "-92 233 720 368 547 758,08", "-92 233 720 368 547 758,08",
     "-92 233 720 368 547 758,08", "-92233720368547758,08"},
};

} // namespace

TEST(PriceText, WorkedExamplesInEveryLocale) {
    // The texts do not follow the user's language: the same separators in English and Norwegian.
    for (const auto *locale : {"nb_NO", "en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto &c : textCases) {
            const Price p = Price::fromInt(c.hundredths);
            SCOPED_TRACE(testing::Message() << locale << " " << c.hundredths);
            EXPECT_EQ(p.displayableRaw(), QString::fromUtf8(c.raw));
            EXPECT_EQ(p.displayable(), QString::fromUtf8(c.displayable));
            EXPECT_EQ(p.displayableClean(), QString::fromUtf8(c.displayable));
            EXPECT_EQ(p.displayableRawNoDecicmasIfZero(), QString::fromUtf8(c.rawNoDecimalsIfZero));
            EXPECT_EQ(p.amountString(), QString::fromUtf8(c.amountString));
            EXPECT_EQ(p.asIntApiValue(), c.hundredths);
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST(PriceRounding, FromDoubleUsesTheExactValueOfTheRealNumber) {
    const std::pair<double, qint64> cases[] = {
        {0.125, 13},   {-0.125, -13}, {2.675, 267},  {1.005, 100}, // 1.005 is held below 1.005
        {0.015, 1},    {-0.015, -1}, // held just below 0.015  {123.45, 12345}, {0.0, 0},  {-0.0, 0},
        {1e-300, 0},   {1234567.891, 123456789}, {0.005, 1}, {-0.005, -1},
    };
    for (const auto &[units, hundredths] : cases) {
        SCOPED_TRACE(units);
        EXPECT_EQ(Price::fromDouble(units).asIntApiValue(), hundredths);
    }
    EXPECT_EQ(palvik::toPrice(12345), Price::fromInt(12345));
    EXPECT_EQ(palvik::toPrice(2.5), Price::fromInt(250));
}

TEST(PriceRounding, OutOfRangeAndDivisionByZeroRaise) {
    EXPECT_THROW(Price::fromDouble(1e21), palvik::ArgumentError);
    EXPECT_THROW(Price::fromDouble(-1e21), palvik::ArgumentError);
    EXPECT_THROW(Price::fromDouble(std::numeric_limits<double>::infinity()), palvik::ArgumentError);
    EXPECT_THROW(Price::fromDouble(std::numeric_limits<double>::quiet_NaN()), palvik::ArgumentError);
    EXPECT_NO_THROW(Price::fromDouble(9.99e20));
    EXPECT_THROW(Price::fromInt(100) / 0, palvik::ArgumentError);
    EXPECT_THROW(Price::fromInt(100) / 0.0, palvik::ArgumentError);
}

TEST(PriceRounding, AsIntApiValueClampsBeyondSixtyFourBits) {
    const Price huge = Price::fromDouble(9.99e20); // 9.99e22 hundredths
    EXPECT_EQ(huge.asIntApiValue(), std::numeric_limits<qint64>::max());
    EXPECT_EQ((-huge).asIntApiValue(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(huge.displayableRaw(), QStringLiteral("999 000 000 000 000 000 000"));
}

TEST(PriceArithmetic, OperationsRoundHalfAwayFromZero) {
    const Price p19999 = Price::fromInt(19999);
    EXPECT_EQ((p19999 * 0.5).asIntApiValue(), 10000);  // 99,995 -> 100,00
    EXPECT_EQ((-p19999 * 0.5).asIntApiValue(), -10000);
    EXPECT_EQ((Price::fromInt(250) * 3).asIntApiValue(), 750);
    EXPECT_EQ((Price::fromInt(1000) * 1.15).asIntApiValue(), 1150);
    EXPECT_EQ((Price::fromInt(12345) / 100).asIntApiValue(), 123);   // 1,2345 -> 1,23
    EXPECT_EQ((Price::fromInt(12350) / 100).asIntApiValue(), 124);   // 1,235 tie -> 1,24
    EXPECT_EQ((Price::fromInt(-12350) / 100.0).asIntApiValue(), -124);
    EXPECT_EQ((Price::fromInt(100) / 3).asIntApiValue(), 33);
    EXPECT_EQ((Price::fromInt(1) + Price::fromInt(-3)).asIntApiValue(), -2);
    EXPECT_EQ((Price::fromInt(1) - Price::fromInt(-3)).asIntApiValue(), 4);

    EXPECT_EQ(Price::fromInt(10).percentageOf(15).asIntApiValue(), 2);     // 0,015 -> 0,02
    EXPECT_EQ(Price::fromInt(-10).percentageOf(15).asIntApiValue(), -2);   // -0,015 -> -0,02
    EXPECT_EQ(p19999.percentageOf(10).asIntApiValue(), 2000);              // 19,999 -> 20,00
    EXPECT_EQ(p19999.subtractPercentage(10).asIntApiValue(), 17999);
    EXPECT_EQ(Price::fromInt(10000).percentageOf(12.5).asIntApiValue(), 1250);

    const std::pair<qint64, qint64> ceilings[] = {
        {17901, 18000}, {18000, 18000}, {-1250, -1200}, {1, 100}, {-1, 0}, {0, 0}};
    for (const auto &[in, out] : ceilings) EXPECT_EQ(Price::fromInt(in).round().asIntApiValue(), out) << in;

    EXPECT_TRUE(Price::fromInt(-1).isNegative());
    EXPECT_FALSE(Price::fromInt(0).isNegative());
    EXPECT_LT(Price::fromInt(-1), Price::fromInt(0));
}

TEST(PricePercentageInput, TypedPercentagesBecomeAmountTexts) {
    struct Case {
        const char *text;
        qint64 amount;
        bool rounding;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"10%", 19999, false, QStringLiteral("20")},
        {"-10%", 19999, false, QStringLiteral("179,99")},
        {"-10%", 19999, true, QStringLiteral("180")},
        {"10%", -19999, false, QStringLiteral("-20")},
        {"-10%", -19999, false, QStringLiteral("-179,99")},
        {"12,5%", 10000, false, QStringLiteral("12,50")},
        {"100%", 19999, false, QStringLiteral("199,99")},
        {"-100%", 19999, false, QStringLiteral("0")},
        {"-100%", -19999, false, QStringLiteral("-0")},
        {"100,5%", 19999, false, std::nullopt},
        {"-101%", 19999, false, std::nullopt},
        {"%", 19999, false, QStringLiteral("0")},
        {"abc%", 19999, false, QStringLiteral("0")},
        {"10%", 123456789, false, QStringLiteral("123 456,79")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(palvik::percentageInputToAmountString(QString::fromUtf8(c.text), c.amount, c.rounding),
                  c.expected);
    }
}
