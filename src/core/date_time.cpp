// DateTime conversions to and from Qt's date-time.
#include "core/date_time.h"


namespace palvik {

DateTime DateTime::fromQDateTime(const QDateTime &dt) {
    return fromMicrosecondsSinceEpoch(dt.toMSecsSinceEpoch() * 1000, dt.timeSpec() == Qt::UTC);
}

QDateTime DateTime::toQDateTime() const {
    const auto dt = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), Qt::UTC);
    return utc_ ? dt : dt.toLocalTime();
}

} // namespace palvik
