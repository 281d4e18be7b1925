// The texts of a service order's ready time, in the tenant's time zone: "Today 14:30",
// "Tomorrow, end of day", "Fri 7. Mar 15:00".
#pragma once

#include "core/date_time.h"
#include "core/zoned_time.h"

#include <QString>

namespace palvik {

// The catalogue's messages these texts are made of; the localisation layer adapts its catalogue.
class ServiceReadyMessages {
public:
    virtual ~ServiceReadyMessages() = default;
    virtual QString serviceReadyAtToday() const = 0;
    virtual QString serviceReadyAtTomorrow() const = 0;
    virtual QString serviceReadyAtEndOfDay() const = 0;
    virtual QString serviceReadyAtDayEndOfDay(const QString &day) const = 0;
    virtual QString serviceReadyAtDayTime(const QString &day, const QString &time) const = 0;
};

// locale is the formatting locale's name ("nb", "no", "en", ...).
QString formatServiceReadyDay(const DateTime &readyAt, const QString &locale, const ServiceReadyMessages &catalogue,
                              const DateTime &now, const TimeZone &zone);
QString formatServiceReadyAt(const DateTime &readyAt, const QString &locale, const ServiceReadyMessages &catalogue,
                             const DateTime &now, const TimeZone &zone);
QString formatServiceReadyTime(const DateTime &readyAt, const QString &locale, const ServiceReadyMessages &catalogue,
                               const TimeZone &zone);

} // namespace palvik
