// Locale formatting: date patterns and time zones, strict date reading, amounts, addresses,
// language names and elapsed time, per language.
#include "core/fatal_error.h"
#include "l10n/locale_formatting.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

using namespace palvik;

namespace {

// The machine's zone (Europe/Oslo, set by the shared test main) is one hour ahead of UTC in winter.
class LocaleFormatting : public ::testing::Test {
protected:
    static DateTime local(int y, int mo, int d, int h = 0, int mi = 0) {
        return DateTime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime));
    }
    LocalizationScope scope{Locale(QStringLiteral("en"))};
};

} // namespace

TEST_F(LocaleFormatting, DatesInLocalTimeAndInTheirOwnZone) {
    const DateTime lateUtc = DateTime::fromQDateTime(QDateTime(QDate(2023, 12, 31), QTime(23, 30), Qt::UTC));
    EXPECT_EQ(formatDate(lateUtc), QStringLiteral("01.01.2024"));
    EXPECT_EQ(formatDateTime(lateUtc), QStringLiteral("01.01.2024, 00:30"));
    EXPECT_EQ(formatFullDate(lateUtc), QStringLiteral("Sunday 31. December"));
    EXPECT_EQ(formatFullDate(lateUtc.toLocal()), QStringLiteral("Monday 1. January"));

    for (const char *code : {"da", "de", "en", "fi", "nb", "no", "sv"}) {
        LocalizationScope l10n(Locale(QString::fromLatin1(code)));
        EXPECT_EQ(formatDateTime(local(2024, 1, 5, 14, 7)), QStringLiteral("05.01.2024, 14:07")) << code;
        EXPECT_EQ(formatDate(local(24, 3, 9)), QStringLiteral("09.03.0024")) << code;
    }
}

TEST_F(LocaleFormatting, LongDateLosesTheAbbreviationDots) {
    EXPECT_EQ(formatDateLong(local(2024, 1, 5, 10)), QStringLiteral("Fri 5 Jan 2024"));
    {
        LocalizationScope nb(Locale(QStringLiteral("nb")));
        EXPECT_EQ(formatDateLong(local(2024, 1, 5, 10)), QStringLiteral("fre 5. jan 2024"));
    }
    EXPECT_EQ(withoutAbbreviationDots(QStringLiteral("fre. 5. jan. 2024")),
              QStringLiteral("fre 5. jan 2024"));
    EXPECT_EQ(withoutAbbreviationDots(QStringLiteral("Fri 5. Jan 2024")), QStringLiteral("Fri 5 Jan 2024"));
    EXPECT_EQ(withoutAbbreviationDots(QStringLiteral("a.b")), QStringLiteral("ab"));
}

TEST_F(LocaleFormatting, ParsesOnlyDaysThatExistInTheStrictPattern) {
    EXPECT_EQ(tryParseDate(QStringLiteral("05.01.2024")), local(2024, 1, 5));
    EXPECT_EQ(tryParseDate(QStringLiteral("5.1.2024")), local(2024, 1, 5));
    EXPECT_EQ(tryParseDate(QStringLiteral("29.02.2024")), local(2024, 2, 29));
    EXPECT_EQ(tryParseDate(QStringLiteral("05.01.24")), local(24, 1, 5));
    EXPECT_EQ(tryParseDate(QStringLiteral("005.001.02024")), local(2024, 1, 5));
    EXPECT_FALSE(tryParseDate(QStringLiteral("05.01.2024"))->isUtc());
    for (const char *refused :
         {" 05.01.2024", "05.01.2024 ", "05-01-2024", "05.01.2024x", "31.02.2024", "29.02.2023", "31.04.2024",
          "00.01.2024", "05.13.2024", "05.00.2024", "05..2024", "05.01.", ".01.2024", "", "+5.01.2024",
          "05.01.2024.", "5.1.1234567890", "\xd9\xa5.01.2024"})
        EXPECT_EQ(tryParseDate(QString::fromUtf8(refused)), std::nullopt) << refused;
}

TEST_F(LocaleFormatting, AmountsWithTwoDecimalsAndTheLocalesSeparators) {
    struct Case {
        const char *locale;
        double amount;
        QString text;
    };
    const Case cases[] = {
        {"en", 1234.5, QStringLiteral("1,234.50")},
        {"en", 0, QStringLiteral("0.00")},
        {"en", -1234567.891, QStringLiteral("-1,234,567.89")},
        {"en", 0.125, QStringLiteral("0.13")},
        {"nb", 1234.5, QString::fromUtf8("1\u00A0234,50")},
        {"no", -1234.5, QString::fromUtf8("\u2212\u00A01\u00A0234,50")},
        {"da", 1234.5, QString::fromUtf8("1.234,50\u00A0")},
        {"de", 999.999, QString::fromUtf8("1.000,00\u00A0")},
        {"sv", 1234.5, QString::fromUtf8("1\u00A0234,50\u00A0")},
        {"fi", -12, QString::fromUtf8("\u221212,00\u00A0")},
    };
    for (const Case &c : cases) {
        LocalizationScope l10n(Locale(QString::fromLatin1(c.locale)));
        const QString text = formatAmount(c.amount);
        EXPECT_EQ(text, c.text) << c.locale << " " << c.amount << ": " << text.toStdString();
        EXPECT_FALSE(text.front().isSpace() || text.front() == QChar(0x00A0));
    }
}

TEST_F(LocaleFormatting, AmountsPastTheRangeOfHundredthsAreWrittenInFull) {
    LocalizationScope en(Locale(QStringLiteral("en")));
    struct Case {
        double amount;
        const char *text;
    };
    const Case cases[] = {
        // Just below and above 2^53, where every real number is whole; 64-bit hundredths end
        // near 9.2e16, which once clamped every larger amount to the same text.
        {9007199254740991.0, "9,007,199,254,740,991.00"},
        {9007199254740992.0, "9,007,199,254,740,992.00"},
        {-1e17, "-100,000,000,000,000,000.00"},
        {1e21, "1,000,000,000,000,000,000,000.00"},
        {123456789012345678901234567890.0, "123,456,789,012,345,677,877,719,597,056.00"},
        {-0.004, "0.00"},
        {92233720368547.75, "92,233,720,368,547.75"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatAmount(c.amount), QString::fromLatin1(c.text)) << c.amount;
    EXPECT_EQ(formatAmount(1.7976931348623157e308).size(), 309 + 102 + 3); // digits, groups, ".00"

    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        try {
            formatAmount(bad);
            ADD_FAILURE() << "formatted " << bad;
        } catch (const ArgumentError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot format "))) << e.what();
            EXPECT_FALSE(e.message().contains(QStringLiteral("nan"))) << e.what();
        }
    }
}

TEST_F(LocaleFormatting, AddressesLeaveNoSeparatorBehind) {
    using S = AddressFormatSeparator;
    const QString street = QStringLiteral("Storgata 1"), city = QStringLiteral("Oslo"),
                  postal = QStringLiteral("0155");
    EXPECT_EQ(formatAddress(street, city, postal), QStringLiteral("Storgata 1 0155 Oslo"));
    EXPECT_EQ(formatAddress(street, city, postal, S::comma), QStringLiteral("Storgata 1, 0155 Oslo"));
    EXPECT_EQ(formatAddress(street, city, postal, S::newline), QStringLiteral("Storgata 1\n0155 Oslo"));
    EXPECT_EQ(formatAddress(street, city, {}, S::comma), QStringLiteral("Storgata 1, Oslo"));
    for (S s : {S::space, S::newline, S::comma}) {
        EXPECT_EQ(formatAddress({}, city, {}, s), city);
        EXPECT_EQ(formatAddress({}, {}, postal, s), postal);
        EXPECT_EQ(formatAddress({}, city, postal, s), QStringLiteral("0155 Oslo"));
        EXPECT_EQ(formatAddress({}, {}, {}, s), QString());
    }
}

TEST_F(LocaleFormatting, LanguageNamesInTheCurrentLanguage) {
    EXPECT_EQ(languageCodeToDisplayable(QStringLiteral("nb")), QStringLiteral("Norwegian (Bokmål)"));
    EXPECT_EQ(languageCodeToDisplayable(QStringLiteral("nn")), QStringLiteral("Norwegian (Nynorsk)"));
    EXPECT_EQ(languageCodeToDisplayable(QStringLiteral("no")), QStringLiteral("no"));
    EXPECT_EQ(languageCodeToDisplayable(QStringLiteral("NB")), QStringLiteral("NB"));
    LocalizationScope nb(Locale(QStringLiteral("nb")));
    EXPECT_EQ(languageCodeToDisplayable(QStringLiteral("de")), QStringLiteral("Tysk"));
}

TEST_F(LocaleFormatting, TimeAgoAtItsThresholds) {
    test::FakeTimeSource clock;
    const qint64 second = 1000000, minute = 60 * second, hour = 60 * minute, day = 24 * hour;
    auto ago = [&](qint64 us) {
        return timeAgo(DateTime::fromMicrosecondsSinceEpoch(clock.nowMicrosecondsSinceEpoch() - us, true));
    };
    struct Case {
        qint64 elapsed;
        const char *text;
    };
    const Case cases[] = {
        {-5 * day, "Just now"},    {59 * second, "Just now"},   {minute, "1 m ago"},
        {59 * minute, "59 m ago"}, {90 * minute, "1 hour ago"}, {2 * hour, "2 hours ago"},
        {day - 1, "23 hours ago"}, {day, "1 day ago"},          {6 * day, "6 days ago"},
        {7 * day, "1 week ago"},   {13 * day, "1 week ago"},    {29 * day, "4 weeks ago"},
        {30 * day, "1 month ago"}, {45 * day, "1 month ago"},   {60 * day, "2 months ago"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ago(c.elapsed), QString::fromUtf8(c.text)) << c.elapsed;

    LocalizationScope de(Locale(QStringLiteral("de")));
    EXPECT_EQ(ago(3 * day), QStringLiteral("vor 3 tage"));
    LocalizationScope fi(Locale(QStringLiteral("fi")));
    EXPECT_EQ(ago(5 * minute), QStringLiteral("5 min sitten"));
}

TEST(LocaleFormattingWithoutCatalogue, StopsWithAFatalError) {
    EXPECT_THROW(formatDate(DateTime()), FatalError);
    EXPECT_THROW(tryParseDate(QStringLiteral("05.01.2024")), FatalError);
    EXPECT_THROW(timeAgo(DateTime()), FatalError);
    EXPECT_THROW(formatAmount(1), FatalError);
}
