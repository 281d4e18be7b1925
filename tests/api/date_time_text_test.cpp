// ISO 8601 texts of DateTime as the backend sends and takes them, and the date-only form.
// Runs with TZ=Europe/Oslo (ctest preset), so local values differ from UTC ones.
#include "core/date_time.h"
#include "core/date_time_utf8.h"
#include "support/printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using palvik::DateTime;

namespace {

// 2024-03-05T14:30:00Z
constexpr qint64 kMarch5 = 1709649000LL * 1000000LL;

qint64 micros(const char *text) {
    const auto parsed = DateTime::parseIso8601(QString::fromLatin1(text));
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? parsed->microsecondsSinceEpoch() : 0;
}

} // namespace

TEST(DateTimeText, WritesUtcWithMillisecondsAndMicrosecondsOnlyWhenNonZero) {
    const struct {
        qint64 us;
        bool utc;
        const char *text;
    } cases[] = {
        {kMarch5, true, "2024-03-05T14:30:00.000Z"},
        {kMarch5 + 250, true, "2024-03-05T14:30:00.000250Z"},
        {kMarch5 + 123456, true, "2024-03-05T14:30:00.123456Z"},
        {kMarch5 + 7000, true, "2024-03-05T14:30:00.007Z"},
        // The same instant held as local time: Oslo is UTC+1 in March, no zone letter.
        {kMarch5, false, "2024-03-05T15:30:00.000"},
        {kMarch5 + 250, false, "2024-03-05T15:30:00.000250"},
        // Summer time: UTC+2.
        {1719840600LL * 1000000LL, false, "2024-07-01T15:30:00.000"},
        {-1, true, "1969-12-31T23:59:59.999999Z"},
        {0, true, "1970-01-01T00:00:00.000Z"},
    };
    for (const auto &c : cases) {
        const auto value = DateTime::fromMicrosecondsSinceEpoch(c.us, c.utc);
        EXPECT_EQ(value.toIso8601(), QString::fromLatin1(c.text));
        const auto back = DateTime::parseIso8601(value.toIso8601());
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, value) << c.text; // instant and kind survive the round trip
    }
}

TEST(DateTimeText, ReadsTheAcceptedForms) {
    const struct {
        const char *text;
        qint64 us;
        bool utc;
    } cases[] = {
        {"2024-03-05T14:30:00Z", kMarch5, true},
        {"2024-03-05 14:30:00Z", kMarch5, true},
        {"2024-03-05T14:30Z", kMarch5, true},
        {"2024-03-05T14:30:00.000250Z", kMarch5 + 250, true},
        {"2024-03-05T14:30:00.5Z", kMarch5 + 500000, true},
        {"2024-03-05T16:30:00+02:00", kMarch5, true},
        {"2024-03-05T12:00:00-0230", kMarch5, true},
        {"2024-03-05T14:30:00z", kMarch5, true},
        // More than six fraction digits: the rest is dropped, not rounded and not refused.
        {"2024-03-05T14:30:00.1234569Z", kMarch5 + 123456, true},
        {"2024-03-05T14:30:00.123456789123Z", kMarch5 + 123456, true},
        // Without a zone: local clock time.
        {"2024-03-05T15:30:00", kMarch5, false},
        {"2024-03-05", kMarch5 - (15 * 3600LL + 30 * 60) * 1000000LL, false}, // 2024-03-04T23:00Z
    };
    for (const auto &c : cases) {
        const auto parsed = DateTime::parseIso8601(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->microsecondsSinceEpoch(), c.us) << c.text;
        EXPECT_EQ(parsed->isUtc(), c.utc) << c.text;
    }
    // A date alone is local midnight of that day.
    const auto day = DateTime::parseIso8601(u"2024-03-05");
    EXPECT_EQ(day->fields(), (DateTime::Fields{2024, 3, 5, 0, 0, 0, 0}));
    EXPECT_EQ(micros("2024-03-05T00:00:00Z") - micros("2024-03-05"), 3600LL * 1000000LL);
}

TEST(DateTimeText, RefusesWhatIsNotAnIsoText) {
    for (const char *text : {"", "yesterday", "2024-3-5", "2024-03-05T", "2024-03-05T14:30:00.Z",
                             "2024-13-01", "2024-02-30", "2023-02-29", "2024-03-05T24:00:00",
                             "2024-03-05T14:60:00", "2024-03-05T14:30:00+25:00", "2024-03-05T14:30:00 UTC",
                             " 2024-03-05", "２０２４-03-05"}) {
        EXPECT_FALSE(DateTime::parseIso8601(QString::fromUtf8(text)).has_value()) << text;
    }
    EXPECT_TRUE(DateTime::parseIso8601(u"2024-02-29").has_value());
}

TEST(DateTimeText, DateStringUsesTheValuesOwnCalendarFields) {
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(kMarch5, true).toDateString(), u"2024-03-05");
    // 23:30 UTC on 9 November is already 10 November in Oslo.
    const qint64 lateNov9 = 1731195000LL * 1000000LL;
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(lateNov9, true).toDateString(), u"2024-11-09");
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(lateNov9, false).toDateString(), u"2024-11-10");
    // Years keep no leading zeros in the date form, but do in the ISO form.
    const auto year999 = DateTime::fromFields({999, 1, 5, 0, 0, 0, 0}, true);
    ASSERT_TRUE(year999.has_value());
    EXPECT_EQ(year999->toDateString(), u"999-01-05");
    EXPECT_EQ(year999->toIso8601(), u"0999-01-05T00:00:00.000Z");
}

TEST(DateTimeText, KindIsPartOfEqualityAndHash) {
    const auto utc = DateTime::fromMicrosecondsSinceEpoch(kMarch5, true);
    EXPECT_NE(utc, utc.toLocal());
    EXPECT_EQ(utc, utc.toLocal().toUtc());
    EXPECT_NE(qHash(utc), qHash(utc.toLocal()));
}

namespace {

// The grammar as a regular expression, the reference the hand-written parser must agree with.
std::optional<DateTime> parseByPattern(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    DateTime::Fields f;
    f.year = m.capturedView(1).toInt();
    f.month = m.capturedView(2).toInt();
    f.day = m.capturedView(3).toInt();
    f.hour = m.capturedView(4).toInt();
    f.minute = m.capturedView(5).toInt();
    f.second = m.capturedView(6).toInt();
    f.microsecond = m.capturedView(7).isEmpty() ? 0 : m.captured(7).left(6).leftJustified(6, u'0').toInt();
    const bool zoned = !m.capturedView(8).isEmpty();
    auto value = DateTime::fromFields(f, zoned);
    if (!value || m.capturedView(9).isEmpty()) return value;
    const int hours = m.capturedView(10).toInt();
    const int minutes = m.capturedView(11).toInt();
    if (hours > 23 || minutes > 59) return std::nullopt;
    const qint64 offset = (hours * 60LL + minutes) * 60000000LL;
    return value->addMicroseconds(m.capturedView(9) == u"+" ? -offset : offset);
}

} // namespace

TEST(DateTimeText, ParsersAgreeWithTheGrammarOnEdgeForms) {
    for (const char *text :
         {"20240305", "20240305T1430", "20240305T143000.25+0200", "2024-0305", "202403-05", "2024030512",
          "+2024-03-05", "-0044-03-15T12:00Z", "+202403-05-06", "12345-01-02", "1234567-01-02", "024-03-05",
          "2024-03-05T14", "2024-03-05T14Z", "2024-03-05T14:30:00,5Z", "2024-03-05T14:30:00 Z",
          "2024-03-05T14:30:00 +01", "2024-03-05T14:30:00+0", "2024-03-05T14:30:00+01:3", "2024-03-05T14:3",
          "2024-03-05T14:30:0", "2024-03-05T1430:00", "2024-03-05Z", "2024-03-05 ", "2024-03-05\n",
          "2024-03-05T14:30:00Z\n", "2024-03-05T14:30:00Z\n\n", "2024-03-05T14:30:00.", "2024-03-05t14:30",
          "2024-03-05T14:30:00+23:59", "2024-03-05T14:30:00-24:00", "2024-03-05T14:30:00+02:60",
          "2024-03-05T14:30:00.0000001", "2024-03-05T14:30:00Zx", "2024-03-05T14:30:00+02:00:00",
          "2024--03-05", "2024-03--05"}) {
        const QString qtext = QString::fromLatin1(text);
        const auto expected = parseByPattern(qtext);
        EXPECT_EQ(DateTime::parseIso8601(qtext), expected) << text;
        EXPECT_EQ(palvik::parseIso8601Utf8(text), expected) << text;
    }
    // Digits outside ASCII are no digits, in either form.
    EXPECT_FALSE(palvik::parseIso8601Utf8("２０２４-03-05").has_value());
    EXPECT_FALSE(palvik::parseIso8601Utf8("2024-03-05T14:30:00.\xd9\xa1Z").has_value());
}
