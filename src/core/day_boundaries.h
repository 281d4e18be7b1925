// Day and week boundaries in the machine's local time, for searches and filters. The UTC
// variants carry the local calendar date in UTC fields (the backend reads them as dates), and
// are exact on days when daylight saving time changes. Weeks run Monday to Sunday.
#pragma once

#include "core/date_time.h"

#include <QDate>
#include <QString>
#include <optional>

namespace palvik {

// For a local d: a UTC value whose fields are d's local date at 00:00:00. For a UTC d: the real
// UTC instant of local midnight on the date of d's UTC fields.
DateTime startOfDate(const DateTime &d);
// As startOfDate, at 23:59:59.
DateTime endOfDate(const DateTime &d);
// The real UTC instant of 23:59:59 local time on d's calendar date.
DateTime endOfDateUtc(const DateTime &d);
std::optional<DateTime> startOfDate(const std::optional<DateTime> &d);
std::optional<DateTime> endOfDate(const std::optional<DateTime> &d);
std::optional<DateTime> endOfDateUtc(const std::optional<DateTime> &d);

DateTime startOfYesterday(const DateTime &d);
DateTime startOfTomorrow(const DateTime &d);
DateTime endOfYesterday(const DateTime &d);
DateTime endOfTomorrow(const DateTime &d);
DateTime startOfWeek(const DateTime &d);
DateTime endOfWeek(const DateTime &d);
DateTime startOfPreviousWeek(const DateTime &d);
DateTime endOfPreviousWeek(const DateTime &d);
DateTime startOfNextWeek(const DateTime &d);
DateTime endOfNextWeek(const DateTime &d);
DateTime endOfXDaysAhead(const DateTime &d, int days);

// Local midnight of the Monday of d's week, and of the weeks after and before.
DateTime localStartOfWeek(const DateTime &d);
DateTime localNextWeekStart(const DateTime &d);
DateTime localPreviousWeekStart(const DateTime &d);

// The calendar date of d in its own kind (local or UTC fields).
QDate calendarDate(const DateTime &d);
// 00:00 of the day in the machine's local time, as a local value (what a typed date reads as).
DateTime localMidnight(QDate day);
// ISO 8601 week number (weeks start on Monday; week 1 holds the year's first Thursday).
int isoWeekNumber(const DateTime &d, int *weekYear = nullptr);

bool isDateToday(const DateTime &d);
bool dateIsBeforeToday(const DateTime &d);
// Whether the typed time ("HH:MM") on d's date has passed; the current minute has not.
bool isTimeInPast(const DateTime &d, const QString &time);
// Nothing for the backend's minimum date (anything before the year 1000).
std::optional<DateTime> nullIfApiMinDate(const std::optional<DateTime> &d);

namespace DateTimeX {
struct UserFacedTimeOptions {
    bool excludeTime = false;
    bool includeDate = false;
    bool includeMilliseconds = false;
    bool includeSeconds = false;
};
QString toUserFacedTime(const DateTime &d, UserFacedTimeOptions options = {});
// "dd.MM.yyyy HH:mm" (or the date alone with excludeTime); empty for nothing.
QString toUserFacedTime(const std::optional<DateTime> &d, bool excludeTime = false);
// Local midnight n calendar days after d's date, as UTC.
DateTime daysInFuture(const DateTime &d, int days);
bool isToday(const DateTime &d);
} // namespace DateTimeX

} // namespace palvik
