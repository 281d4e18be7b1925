// The date range presets on a fake clock: day ends, weeks across a year end, ranges across
// month ends, and the custom preset that keeps what it is given.
#include "data/models/enums/screens_enum_operations.h"
#include "support/fake_time_source.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::FakeTimeSource;
using T = DateRangeIntervalTypeENUM;

namespace {

qint64 localMicros(int y, int m, int d, int h, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime).toMSecsSinceEpoch() * 1000;
}

// The day ends carry the local calendar date in UTC fields.
DateTime dayStart(int y, int m, int d) { return *DateTime::fromFields({y, m, d, 0, 0, 0, 0}, true); }
DateTime dayEnd(int y, int m, int d) { return *DateTime::fromFields({y, m, d, 23, 59, 59, 0}, true); }

struct Case {
    const char *what;
    qint64 now;
    T type;
    DateTime start;
    DateTime end;
};

} // namespace

TEST(DateRangePresets, FromTheCurrentLocalTime) {
    const Case cases[] = {
        {"today", localMicros(2025, 6, 12, 0, 5), T::today, dayStart(2025, 6, 12), dayEnd(2025, 6, 12)},
        {"today late in the evening", localMicros(2025, 6, 12, 23, 50), T::today, dayStart(2025, 6, 12), dayEnd(2025, 6, 12)},
        {"tomorrow at a month end", localMicros(2025, 6, 30, 9), T::tomorrow, dayStart(2025, 7, 1), dayEnd(2025, 7, 1)},
        {"yesterday at a year start", localMicros(2026, 1, 1, 9), T::yesterday, dayStart(2025, 12, 31), dayEnd(2025, 12, 31)},
        {"this week across a year end", localMicros(2025, 12, 31, 10), T::thisWeek, dayStart(2025, 12, 29), dayEnd(2026, 1, 4)},
        {"this week on a Sunday", localMicros(2026, 1, 4, 22), T::thisWeek, dayStart(2025, 12, 29), dayEnd(2026, 1, 4)},
        {"this week on a Monday", localMicros(2025, 12, 29, 1), T::thisWeek, dayStart(2025, 12, 29), dayEnd(2026, 1, 4)},
        {"next week into the new year", localMicros(2025, 12, 24, 10), T::nextWeek, dayStart(2025, 12, 29), dayEnd(2026, 1, 4)},
        {"previous week in last month", localMicros(2025, 12, 3, 10), T::previousWeek, dayStart(2025, 11, 24), dayEnd(2025, 11, 30)},
        {"previous week in last year", localMicros(2026, 1, 7, 10), T::previousWeek, dayStart(2025, 12, 29), dayEnd(2026, 1, 4)},
        {"next 10 days from the 1st", localMicros(2025, 2, 1, 10), T::next10Days, dayStart(2025, 2, 1), dayEnd(2025, 2, 11)},
        {"next 20 days across a month end", localMicros(2025, 2, 20, 10), T::next20Days, dayStart(2025, 2, 20), dayEnd(2025, 3, 12)},
    };
    for (const Case &c : cases) {
        FakeTimeSource clock(c.now);
        const DateRange range = toDateRange(c.type, dayStart(2000, 1, 1), dayEnd(2000, 1, 2));
        EXPECT_EQ(range.type, c.type) << c.what;
        EXPECT_EQ(range.start, c.start) << c.what << ": " << range.start->toIso8601().toStdString();
        EXPECT_EQ(range.end, c.end) << c.what << ": " << range.end->toIso8601().toStdString();
    }
}

TEST(DateRangePresets, CustomKeepsItsEnds) {
    FakeTimeSource clock(localMicros(2025, 6, 12, 10));
    EXPECT_EQ(toDateRange(T::custom), (DateRange{T::custom, std::nullopt, std::nullopt}));
    const DateTime from = dayStart(2024, 3, 1);
    const DateTime to = dayEnd(2024, 3, 9);
    EXPECT_EQ(toDateRange(T::custom, from, to), (DateRange{T::custom, from, to}));
    EXPECT_EQ(toDateRange(T::custom, std::nullopt, to), (DateRange{T::custom, std::nullopt, to}));
}

TEST(DateRangePresets, ListsOfTheField) {
    EXPECT_EQ(currentAndPastDates<T>(), (QList<T>{T::today, T::yesterday, T::thisWeek, T::previousWeek, T::custom}));
    EXPECT_EQ(currentAndFutureDates<T>(),
              (QList<T>{T::today, T::tomorrow, T::thisWeek, T::nextWeek, T::next10Days, T::next20Days, T::custom}));
}
