// Service ready day and time texts.
#include "core/service_ready_time.h"

#include <QLocale>

namespace palvik {

namespace {

QLocale formattingLocale(const QString &name) {
    // "no" is Norwegian Bokmål for formatting.
    if (name == u"no") return QLocale(QLocale::NorwegianBokmal, QLocale::Norway);
    return QLocale(name);
}

// Abbreviated day and month names lose their dots: the first "." goes, then the last one left.
QString withoutAbbreviationDots(QString text) {
    const qsizetype first = text.indexOf(u'.');
    if (first >= 0) text.remove(first, 1);
    const qsizetype last = text.lastIndexOf(u'.');
    if (last >= 0) text.remove(last, 1);
    return text;
}

QString dayText(QDate day, const QString &locale, const ServiceReadyMessages &catalogue, QDate today) {
    if (day == today) return catalogue.serviceReadyAtToday();
    if (day == today.addDays(1)) return catalogue.serviceReadyAtTomorrow();
    const QString pattern = day.year() == today.year() ? QStringLiteral("ddd d. MMM") : QStringLiteral("ddd d. MMM yyyy");
    return withoutAbbreviationDots(formattingLocale(locale).toString(day, pattern));
}

QString wallTime(const DateTime &instant, const TimeZone &zone) { return zonedTimeOfDay(instant, zone).toTimeString(); }

} // namespace

QString formatServiceReadyDay(const DateTime &readyAt, const QString &locale, const ServiceReadyMessages &catalogue,
                              const DateTime &now, const TimeZone &zone) {
    return dayText(zonedWallClock(readyAt, zone).date(), locale, catalogue, zonedWallClock(now, zone).date());
}

QString formatServiceReadyAt(const DateTime &readyAt, const QString &locale, const ServiceReadyMessages &catalogue,
                             const DateTime &now, const TimeZone &zone) {
    const QString day = formatServiceReadyDay(readyAt, locale, catalogue, now, zone);
    if (isZonedEndOfDay(readyAt, zone)) return catalogue.serviceReadyAtDayEndOfDay(day);
    return catalogue.serviceReadyAtDayTime(day, wallTime(readyAt, zone));
}

QString formatServiceReadyTime(const DateTime &readyAt, const QString &locale, const ServiceReadyMessages &catalogue,
                               const TimeZone &zone) {
    Q_UNUSED(locale);
    if (isZonedEndOfDay(readyAt, zone)) return catalogue.serviceReadyAtEndOfDay();
    return wallTime(readyAt, zone);
}

} // namespace palvik
