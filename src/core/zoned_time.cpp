// Zoned conversions between instants and wall-clock times.
#include "core/zoned_time.h"

#include <QList>

namespace palvik {

namespace {

constexpr qint64 dayMs = 86400LL * 1000;

qint64 offsetMsAt(qint64 instantMs, const TimeZone &zone) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(instantMs, Qt::UTC);
    const int seconds = zone ? zone->offsetFromUtc(at) : at.toLocalTime().offsetFromUtc();
    return qint64(seconds) * 1000;
}

qint64 wallClockMs(qint64 instantMs, const TimeZone &zone) { return instantMs + offsetMsAt(instantMs, zone); }

qint64 instantOfWallClock(qint64 wallMs, const TimeZone &zone) {
    QList<qint64> offsets;
    for (const qint64 probe : {wallMs - dayMs, wallMs, wallMs + dayMs}) {
        const qint64 o = offsetMsAt(probe, zone);
        if (!offsets.contains(o)) offsets.append(o);
    }
    std::optional<qint64> earliest;
    for (const qint64 o : offsets) {
        const qint64 candidate = wallMs - o;
        if (wallClockMs(candidate, zone) == wallMs && (!earliest || candidate < *earliest)) earliest = candidate;
    }
    // In a gap (clocks put forward) the offset before the change applies.
    return earliest ? *earliest : wallMs - offsetMsAt(wallMs - dayMs, zone);
}

QDate dateFields(const DateTime &d) {
    return QDateTime::fromMSecsSinceEpoch(d.millisecondsSinceEpoch(), d.isUtc() ? Qt::UTC : Qt::LocalTime).date();
}

DateTime instantAt(const DateTime &date, QTime time, const TimeZone &zone) {
    const qint64 wall = QDateTime(dateFields(date), time, Qt::UTC).toMSecsSinceEpoch();
    return DateTime::fromMicrosecondsSinceEpoch(instantOfWallClock(wall, zone) * 1000, true);
}

} // namespace

TimeZone timeZoneNamed(const QString &ianaId) {
    QTimeZone zone(ianaId.toUtf8());
    if (!zone.isValid()) return std::nullopt;
    return zone;
}

QDateTime zonedWallClock(const DateTime &instant, const TimeZone &zone) {
    return QDateTime::fromMSecsSinceEpoch(wallClockMs(instant.millisecondsSinceEpoch(), zone), Qt::UTC);
}

DateTime zonedStartOfDay(const DateTime &date, const TimeZone &zone) { return instantAt(date, QTime(0, 0), zone); }
DateTime zonedEndOfDay(const DateTime &date, const TimeZone &zone) { return instantAt(date, QTime(23, 59, 59), zone); }
DateTime zonedLastMillisecondOfDay(const DateTime &date, const TimeZone &zone) {
    return instantAt(date, QTime(23, 59, 59, 999), zone);
}
DateTime zonedInstant(const DateTime &date, TimeOfDay time, const TimeZone &zone) {
    return instantAt(date, QTime(time.hour, time.minute), zone);
}

DateTime zonedDay(const DateTime &instant, const TimeZone &zone) {
    return DateTime::fromQDateTime(QDateTime(zonedWallClock(instant, zone).date(), QTime(0, 0), Qt::LocalTime));
}

TimeOfDay zonedTimeOfDay(const DateTime &instant, const TimeZone &zone) {
    const QTime t = zonedWallClock(instant, zone).time();
    return {t.hour(), t.minute()};
}

bool isZonedEndOfDay(const DateTime &instant, const TimeZone &zone) {
    const QTime t = zonedWallClock(instant, zone).time();
    return t.hour() == 23 && t.minute() == 59 && t.second() == 59;
}

int zonedCalendarDaysBetween(const DateTime &a, const DateTime &b, const TimeZone &zone) {
    return int(zonedWallClock(a, zone).date().daysTo(zonedWallClock(b, zone).date()));
}

} // namespace palvik
