// Day and week boundaries (local and zoned) on ordinary and daylight saving days, ISO week
// numbers at year ends, typed times of day and the service ready-time texts.
#include "core/day_boundaries.h"
#include "core/service_ready_time.h"
#include "core/time_of_day.h"
#include "core/zoned_time.h"
#include "support/fake_time_source.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::FakeTimeSource;

namespace {

DateTime local(int y, int m, int d, int h = 12, int min = 0, int s = 0) {
    return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime));
}

DateTime utc(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::UTC));
}

std::string text(const DateTime &d) {
    return d.toQDateTime().toString(Qt::ISODateWithMs).toStdString() + (d.isUtc() ? " utc" : " local");
}

const TimeZone oslo = timeZoneNamed(QStringLiteral("Europe/Oslo"));

// The local-time cases are written for the zone the shared test main sets.
#define REQUIRE_OSLO_LOCAL_TIME() ASSERT_EQ(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Oslo"))

} // namespace

TEST(DayBoundaries, AreExactOnDaylightSavingDaysAndOrdinaryDays) {
    REQUIRE_OSLO_LOCAL_TIME();
    struct Case {
        DateTime d;
        DateTime start, end, endUtc;
    };
    const std::vector<Case> cases = {
        // Spring forward: 02:00 becomes 03:00.
        {local(2024, 3, 31, 0, 30), utc(2024, 3, 31), utc(2024, 3, 31, 23, 59, 59), utc(2024, 3, 31, 21, 59, 59)},
        {local(2024, 3, 31, 23, 30), utc(2024, 3, 31), utc(2024, 3, 31, 23, 59, 59), utc(2024, 3, 31, 21, 59, 59)},
        // Fall back: 03:00 becomes 02:00.
        {local(2024, 10, 27, 1, 0), utc(2024, 10, 27), utc(2024, 10, 27, 23, 59, 59), utc(2024, 10, 27, 22, 59, 59)},
        {local(2024, 10, 27, 22, 0), utc(2024, 10, 27), utc(2024, 10, 27, 23, 59, 59), utc(2024, 10, 27, 22, 59, 59)},
        {local(2024, 6, 12, 9, 41), utc(2024, 6, 12), utc(2024, 6, 12, 23, 59, 59), utc(2024, 6, 12, 21, 59, 59)},
        {local(2024, 1, 15, 0, 0), utc(2024, 1, 15), utc(2024, 1, 15, 23, 59, 59), utc(2024, 1, 15, 22, 59, 59)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(startOfDate(c.d), c.start) << text(c.d) << " gave " << text(startOfDate(c.d));
        EXPECT_EQ(endOfDate(c.d), c.end) << text(c.d) << " gave " << text(endOfDate(c.d));
        EXPECT_EQ(endOfDateUtc(c.d), c.endUtc) << text(c.d) << " gave " << text(endOfDateUtc(c.d));
    }
    // A UTC value gives the real instant of local midnight on its UTC date.
    EXPECT_EQ(startOfDate(utc(2024, 3, 31, 12)), utc(2024, 3, 30, 23));
    EXPECT_EQ(startOfDate(std::optional<DateTime>()), std::nullopt);

    EXPECT_EQ(startOfYesterday(local(2024, 3, 1)), utc(2024, 2, 29));
    EXPECT_EQ(endOfTomorrow(local(2024, 12, 31)), utc(2025, 1, 1, 23, 59, 59));
    EXPECT_EQ(endOfXDaysAhead(local(2024, 3, 25), 10), utc(2024, 4, 4, 23, 59, 59));
}

TEST(DayBoundaries, WeeksRunMondayToSunday) {
    REQUIRE_OSLO_LOCAL_TIME();
    const DateTime sunday = local(2024, 3, 31, 18);
    const DateTime monday = local(2024, 3, 25, 8);
    EXPECT_EQ(startOfWeek(sunday), utc(2024, 3, 25));
    EXPECT_EQ(startOfWeek(monday), utc(2024, 3, 25));
    EXPECT_EQ(endOfWeek(monday), utc(2024, 3, 31, 23, 59, 59));
    EXPECT_EQ(startOfPreviousWeek(sunday), utc(2024, 3, 18));
    EXPECT_EQ(endOfNextWeek(sunday), utc(2024, 4, 7, 23, 59, 59));

    // Local week starts are local midnights, also across the change of clocks.
    EXPECT_EQ(localStartOfWeek(sunday), local(2024, 3, 25, 0));
    EXPECT_EQ(localNextWeekStart(local(2024, 3, 27)), local(2024, 4, 1, 0));
    EXPECT_EQ(localNextWeekStart(local(2024, 10, 23)), local(2024, 10, 28, 0));
    EXPECT_EQ(localPreviousWeekStart(local(2024, 4, 1, 0, 30)), local(2024, 3, 25, 0));
    EXPECT_EQ(DateTimeX::daysInFuture(local(2024, 3, 30, 12), 2), local(2024, 4, 1, 0).toUtc());
}

TEST(DayBoundaries, IsoWeekNumbersAtYearEnds) {
    struct Case {
        QDate date;
        int week, weekYear;
    };
    const std::vector<Case> cases = {
        {{2020, 12, 31}, 53, 2020}, {{2021, 1, 3}, 53, 2020}, {{2021, 1, 4}, 1, 2021},
        {{2024, 12, 29}, 52, 2024}, {{2024, 12, 30}, 1, 2025}, {{2025, 12, 28}, 52, 2025},
        {{2026, 1, 1}, 1, 2026},    {{2026, 12, 31}, 53, 2026}, {{2027, 1, 1}, 53, 2026},
        {{2027, 1, 4}, 1, 2027},
    };
    for (const Case &c : cases) {
        int year = 0;
        const DateTime d = DateTime::fromQDateTime(QDateTime(c.date, QTime(12, 0), Qt::LocalTime));
        EXPECT_EQ(isoWeekNumber(d, &year), c.week) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(year, c.weekYear) << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(DayBoundaries, TodayPastTimesAndTheMinimumDate) {
    REQUIRE_OSLO_LOCAL_TIME();
    FakeTimeSource clock(local(2024, 6, 12, 10, 15, 30).microsecondsSinceEpoch());
    const DateTime today = local(2024, 6, 12, 8);
    EXPECT_TRUE(isDateToday(today));
    EXPECT_FALSE(isDateToday(local(2024, 6, 13, 8)));
    EXPECT_TRUE(dateIsBeforeToday(local(2024, 6, 11, 23, 59)));
    EXPECT_FALSE(isTimeInPast(today, "10:15"));
    EXPECT_TRUE(isTimeInPast(today, "10:14"));
    EXPECT_TRUE(isTimeInPast(today, "09:59"));
    EXPECT_FALSE(isTimeInPast(today, "10:16"));
    EXPECT_FALSE(isTimeInPast(today, "9:00"));
    EXPECT_TRUE(isTimeInPast(local(2024, 6, 11), "23:59"));
    EXPECT_FALSE(isTimeInPast(local(2024, 6, 13), "00:00"));

    EXPECT_EQ(nullIfApiMinDate(utc(1, 1, 1)), std::nullopt);
    EXPECT_EQ(nullIfApiMinDate(std::optional<DateTime>()), std::nullopt);
    EXPECT_EQ(nullIfApiMinDate(local(1000, 1, 2)), local(1000, 1, 2));

    const DateTime d = local(2024, 6, 12, 9, 5, 7).addMilliseconds(42);
    EXPECT_EQ(DateTimeX::toUserFacedTime(d), QStringLiteral("09:05"));
    EXPECT_EQ(DateTimeX::toUserFacedTime(d, {.includeDate = true, .includeMilliseconds = true, .includeSeconds = true}),
              QStringLiteral("12.06.2024 09:05:07:042"));
    EXPECT_EQ(DateTimeX::toUserFacedTime(d, {.excludeTime = true, .includeDate = true}), QStringLiteral("12.06.2024"));
    EXPECT_EQ(DateTimeX::toUserFacedTime(std::optional<DateTime>(d.toUtc())), QStringLiteral("12.06.2024 09:05"));
    EXPECT_EQ(DateTimeX::toUserFacedTime(std::optional<DateTime>()), QString());
}

TEST(TimeOfDay, ParsesTypedTimes) {
    EXPECT_EQ(tryParseTimeOfDay("00:00"), (TimeOfDay{0, 0}));
    EXPECT_EQ(tryParseTimeOfDay("23:59"), (TimeOfDay{23, 59}));
    for (const char *bad : {"24:00", "7:30", "07:60", "07:30 ", "0730"}) EXPECT_EQ(tryParseTimeOfDay(bad), std::nullopt) << bad;
    EXPECT_EQ(parseStringToTimeOfDay("07.30"), (TimeOfDay{7, 30})); // the separator is not looked at
    for (const char *bad : {"7:30", "24:00", "12:60", "ab:cd", "12:300"}) EXPECT_EQ(parseStringToTimeOfDay(bad), std::nullopt) << bad;
}

TEST(ZonedTime, DayBoundariesInTheTenantsZone) {
    ASSERT_TRUE(oslo.has_value());
    struct Case {
        DateTime date;
        DateTime start, end, last;
    };
    const std::vector<Case> cases = {
        {utc(2024, 3, 31, 12), utc(2024, 3, 30, 23), utc(2024, 3, 31, 21, 59, 59), utc(2024, 3, 31, 21, 59, 59, 999)},
        {utc(2024, 10, 27, 12), utc(2024, 10, 26, 22), utc(2024, 10, 27, 22, 59, 59), utc(2024, 10, 27, 22, 59, 59, 999)},
        {utc(2024, 6, 12, 12), utc(2024, 6, 11, 22), utc(2024, 6, 12, 21, 59, 59), utc(2024, 6, 12, 21, 59, 59, 999)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zonedStartOfDay(c.date, oslo), c.start) << text(c.date);
        EXPECT_EQ(zonedEndOfDay(c.date, oslo), c.end) << text(c.date);
        EXPECT_EQ(zonedLastMillisecondOfDay(c.date, oslo), c.last) << text(c.date);
        EXPECT_TRUE(isZonedEndOfDay(c.last, oslo));
        EXPECT_FALSE(isZonedEndOfDay(c.start, oslo));
    }
    // A wall time in the spring gap takes the offset before it; a repeated one its first time.
    EXPECT_EQ(zonedInstant(utc(2024, 3, 31), {2, 30}, oslo), utc(2024, 3, 31, 1, 30));
    EXPECT_EQ(zonedInstant(utc(2024, 10, 27), {2, 30}, oslo), utc(2024, 10, 27, 0, 30));
    EXPECT_EQ(zonedInstant(utc(2024, 10, 27), {3, 30}, oslo), utc(2024, 10, 27, 2, 30));

    EXPECT_EQ(zonedCalendarDaysBetween(utc(2024, 6, 12, 21, 30), utc(2024, 6, 12, 22, 30), oslo), 1);
    EXPECT_EQ(zonedCalendarDaysBetween(utc(2024, 6, 14, 10), utc(2024, 6, 12, 10), oslo), -2);
    EXPECT_EQ(zonedTimeOfDay(utc(2024, 10, 27, 1, 15), oslo), (TimeOfDay{2, 15}));

    // A zone other than the machine's.
    const TimeZone newYork = timeZoneNamed(QStringLiteral("America/New_York"));
    ASSERT_TRUE(newYork.has_value());
    EXPECT_EQ(zonedStartOfDay(utc(2024, 3, 10, 12), newYork), utc(2024, 3, 10, 5));
    EXPECT_EQ(zonedEndOfDay(utc(2024, 3, 10, 12), newYork), utc(2024, 3, 11, 3, 59, 59));
    EXPECT_EQ(calendarDate(zonedDay(utc(2024, 3, 10, 3), newYork)), QDate(2024, 3, 9));
    EXPECT_FALSE(zonedDay(utc(2024, 3, 10, 3), newYork).isUtc());
    EXPECT_EQ(timeZoneNamed(QStringLiteral("Not/AZone")), std::nullopt);
}

TEST(ZonedTime, NoZoneMeansLocalTime) {
    REQUIRE_OSLO_LOCAL_TIME();
    EXPECT_EQ(zonedStartOfDay(utc(2024, 3, 31, 12), std::nullopt), utc(2024, 3, 30, 23));
    EXPECT_EQ(zonedInstant(utc(2024, 10, 27), {2, 30}, std::nullopt), utc(2024, 10, 27, 0, 30));
    EXPECT_EQ(zonedDay(utc(2024, 6, 12, 22, 30), std::nullopt), local(2024, 6, 13, 0));
}

namespace {
class EnglishReadyMessages final : public ServiceReadyMessages {
public:
    QString serviceReadyAtToday() const override { return QStringLiteral("Today"); }
    QString serviceReadyAtTomorrow() const override { return QStringLiteral("Tomorrow"); }
    QString serviceReadyAtEndOfDay() const override { return QStringLiteral("End of day"); }
    QString serviceReadyAtDayEndOfDay(const QString &day) const override { return day + QStringLiteral(", end of day"); }
    QString serviceReadyAtDayTime(const QString &day, const QString &time) const override { return day + u' ' + time; }
};
} // namespace

TEST(ServiceReadyTime, DayAndTimeTextsInTheZone) {
    const EnglishReadyMessages messages;
    const DateTime now = utc(2024, 6, 12, 21, 30); // 23:30 in Oslo
    const QString en = QStringLiteral("en");
    EXPECT_EQ(formatServiceReadyAt(utc(2024, 6, 12, 12, 30), en, messages, now, oslo), QStringLiteral("Today 14:30"));
    EXPECT_EQ(formatServiceReadyAt(utc(2024, 6, 13, 21, 59, 59), en, messages, now, oslo),
              QStringLiteral("Tomorrow, end of day"));
    // 22:30 UTC is already the next day in Oslo.
    EXPECT_EQ(formatServiceReadyDay(utc(2024, 6, 12, 22, 30), en, messages, now, oslo), QStringLiteral("Tomorrow"));
    EXPECT_EQ(formatServiceReadyAt(utc(2024, 6, 14, 13), en, messages, now, oslo), QStringLiteral("Fri 14 Jun 15:00"));
    EXPECT_EQ(formatServiceReadyDay(utc(2025, 1, 3, 13), en, messages, now, oslo), QStringLiteral("Fri 3 Jan 2025"));
    EXPECT_EQ(formatServiceReadyDay(utc(2024, 6, 14, 13), QStringLiteral("nb"), messages, now, oslo),
              QStringLiteral("fre 14. jun"));
    EXPECT_EQ(formatServiceReadyDay(utc(2025, 1, 3, 13), QStringLiteral("no"), messages, now, oslo),
              QStringLiteral("fre 3. jan 2025"));
    EXPECT_EQ(formatServiceReadyTime(utc(2024, 6, 14, 21, 59, 59, 500), en, messages, oslo), QStringLiteral("End of day"));
    EXPECT_EQ(formatServiceReadyTime(utc(2024, 6, 14, 7, 5), en, messages, oslo), QStringLiteral("09:05"));
}
