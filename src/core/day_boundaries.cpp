// Local day and week boundaries, by calendar so that daylight saving days stay exact.
#include "core/day_boundaries.h"

#include "core/time_of_day.h"
#include "core/time_source.h"

#include <QTimeZone>

namespace palvik {

namespace {

constexpr qint64 dayUs = 86400LL * 1000000LL;

QDateTime fields(const DateTime &d) {
    return QDateTime::fromMSecsSinceEpoch(d.millisecondsSinceEpoch(), d.isUtc() ? Qt::UTC : Qt::LocalTime);
}

DateTime utcFields(QDate date, QTime time) {
    return DateTime::fromQDateTime(QDateTime(date, time, Qt::UTC));
}

DateTime localInstant(QDate date, QTime time) {
    return DateTime::fromQDateTime(QDateTime(date, time, Qt::LocalTime));
}

// For a local d the local date in UTC fields; for a UTC d the real instant of local time.
DateTime boundary(const DateTime &d, QTime time) {
    const QDate date = calendarDate(d);
    return d.isUtc() ? localInstant(date, time).toUtc() : utcFields(date, time);
}

QDate today() { return fields(TimeSource::current().now()).date(); }

} // namespace

QDate calendarDate(const DateTime &d) { return fields(d).date(); }

DateTime localMidnight(QDate day) { return localInstant(day, QTime(0, 0)); }

DateTime startOfDate(const DateTime &d) { return boundary(d, QTime(0, 0, 0)); }
DateTime endOfDate(const DateTime &d) { return boundary(d, QTime(23, 59, 59)); }
DateTime endOfDateUtc(const DateTime &d) { return localInstant(calendarDate(d), QTime(23, 59, 59)).toUtc(); }

std::optional<DateTime> startOfDate(const std::optional<DateTime> &d) {
    return d ? std::optional(startOfDate(*d)) : std::nullopt;
}
std::optional<DateTime> endOfDate(const std::optional<DateTime> &d) {
    return d ? std::optional(endOfDate(*d)) : std::nullopt;
}
std::optional<DateTime> endOfDateUtc(const std::optional<DateTime> &d) {
    return d ? std::optional(endOfDateUtc(*d)) : std::nullopt;
}

DateTime startOfYesterday(const DateTime &d) { return startOfDate(d).addMicroseconds(-dayUs); }
DateTime startOfTomorrow(const DateTime &d) { return startOfDate(d).addMicroseconds(dayUs); }
DateTime endOfYesterday(const DateTime &d) { return endOfDate(d).addMicroseconds(-dayUs); }
DateTime endOfTomorrow(const DateTime &d) { return endOfDate(d).addMicroseconds(dayUs); }

DateTime startOfWeek(const DateTime &d) {
    return startOfDate(d).addMicroseconds(-dayUs * (calendarDate(d).dayOfWeek() - 1));
}
DateTime endOfWeek(const DateTime &d) {
    return endOfDate(d).addMicroseconds(dayUs * (7 - calendarDate(d).dayOfWeek()));
}
DateTime startOfPreviousWeek(const DateTime &d) { return startOfWeek(d.addMicroseconds(-7 * dayUs)); }
DateTime endOfPreviousWeek(const DateTime &d) { return endOfWeek(d.addMicroseconds(-7 * dayUs)); }
DateTime startOfNextWeek(const DateTime &d) { return startOfWeek(d.addMicroseconds(7 * dayUs)); }
DateTime endOfNextWeek(const DateTime &d) { return endOfWeek(d.addMicroseconds(7 * dayUs)); }
DateTime endOfXDaysAhead(const DateTime &d, int days) { return endOfDate(d).addMicroseconds(dayUs * days); }

// Local weeks step by calendar days: 24-hour steps would land an hour off midnight (or in the
// wrong week) across a daylight saving change.
DateTime localStartOfWeek(const DateTime &d) {
    const QDate date = calendarDate(d);
    return localInstant(date.addDays(1 - date.dayOfWeek()), QTime(0, 0));
}
DateTime localNextWeekStart(const DateTime &d) {
    const QDate date = calendarDate(d);
    return localInstant(date.addDays(8 - date.dayOfWeek()), QTime(0, 0));
}
DateTime localPreviousWeekStart(const DateTime &d) {
    const QDate date = calendarDate(d);
    return localInstant(date.addDays(1 - date.dayOfWeek() - 7), QTime(0, 0));
}

int isoWeekNumber(const DateTime &d, int *weekYear) { return calendarDate(d).weekNumber(weekYear); }

bool isDateToday(const DateTime &d) { return calendarDate(d) == today(); }
bool dateIsBeforeToday(const DateTime &d) { return calendarDate(d) < today(); }

bool isTimeInPast(const DateTime &d, const QString &time) {
    const std::optional<TimeOfDay> parsed = parseStringToTimeOfDay(time);
    if (!parsed) return false;
    if (dateIsBeforeToday(d)) return true;
    if (!isDateToday(d)) return false;
    const QTime now = fields(TimeSource::current().now()).time();
    return parsed->hour < now.hour() || (parsed->hour == now.hour() && parsed->minute < now.minute());
}

std::optional<DateTime> nullIfApiMinDate(const std::optional<DateTime> &d) {
    if (!d) return std::nullopt;
    static const qint64 minUs = QDateTime(QDate(1000, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch() * 1000;
    if (d->microsecondsSinceEpoch() < minUs) return std::nullopt;
    return d;
}

namespace DateTimeX {

QString toUserFacedTime(const DateTime &d, UserFacedTimeOptions options) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(d.millisecondsSinceEpoch(), Qt::LocalTime);
    QString timePattern;
    if (!options.excludeTime) {
        timePattern = QStringLiteral("HH:mm");
        if (options.includeSeconds) timePattern += QStringLiteral(":ss");
        if (options.includeMilliseconds) timePattern += QStringLiteral(":zzz");
    }
    const QString date = options.includeDate ? local.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString time = timePattern.isEmpty() ? QString() : local.toString(timePattern);
    if (options.excludeTime) return date;
    if (options.includeDate) return date + u' ' + time;
    return time;
}

QString toUserFacedTime(const std::optional<DateTime> &d, bool excludeTime) {
    if (!d) return QString();
    return toUserFacedTime(*d, {.excludeTime = excludeTime, .includeDate = true});
}

DateTime daysInFuture(const DateTime &d, int days) {
    return localInstant(calendarDate(d.toLocal()).addDays(days), QTime(0, 0)).toUtc();
}

bool isToday(const DateTime &d) { return isDateToday(d); }

} // namespace DateTimeX

} // namespace palvik
