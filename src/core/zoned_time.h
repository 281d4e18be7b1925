// Instants and wall-clock times in a given time zone (the tenant's, which need not be the till's);
// nothing as the zone means the machine's local time. Works in whole milliseconds.
#pragma once

#include "core/date_time.h"
#include "core/time_of_day.h"

#include <QTimeZone>
#include <optional>

namespace palvik {

using TimeZone = std::optional<QTimeZone>;

// The zone of that database name, or nothing when the database has none.
TimeZone timeZoneNamed(const QString &ianaId);

// Instants (UTC) at which the calendar date of date's fields starts and ends in the zone.
DateTime zonedStartOfDay(const DateTime &date, const TimeZone &zone);
DateTime zonedEndOfDay(const DateTime &date, const TimeZone &zone);             // 23:59:59.000
DateTime zonedLastMillisecondOfDay(const DateTime &date, const TimeZone &zone); // 23:59:59.999
// A wall time in a gap counts with the offset before the change; a repeated one is the first.
DateTime zonedInstant(const DateTime &date, TimeOfDay time, const TimeZone &zone);
// The instant's calendar date in the zone, as local midnight of that date.
DateTime zonedDay(const DateTime &instant, const TimeZone &zone);
TimeOfDay zonedTimeOfDay(const DateTime &instant, const TimeZone &zone);
bool isZonedEndOfDay(const DateTime &instant, const TimeZone &zone);
int zonedCalendarDaysBetween(const DateTime &a, const DateTime &b, const TimeZone &zone);

// The wall clock of the instant in the zone, as a UTC value with the wall-clock fields.
QDateTime zonedWallClock(const DateTime &instant, const TimeZone &zone);

} // namespace palvik
