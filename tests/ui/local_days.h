// Days and instants in the machine's local time, for the date and calendar tests.
#pragma once

#include "core/date_time.h"

#include <QDateTime>

namespace palvik::test {

inline DateTime localDay(int y, int m, int d) {
    return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(0, 0), Qt::LocalTime));
}

// For a fake clock.
inline qint64 localMicros(int y, int m, int d, int h) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::LocalTime).toMSecsSinceEpoch() * 1000;
}

} // namespace palvik::test
