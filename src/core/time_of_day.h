// TimeOfDay: an hour (0 to 23) and a minute (0 to 59), as times of day are typed and shown.
#pragma once

#include <QString>
#include <optional>

namespace palvik {

struct TimeOfDay {
    int hour = 0;
    int minute = 0;

    bool operator==(const TimeOfDay &) const = default;

    // "09:05".
    QString toTimeString() const {
        return QStringLiteral("%1:%2").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
    }
};

// The whole text as "HH:MM" (00:00 to 23:59), else nothing.
std::optional<TimeOfDay> tryParseTimeOfDay(const QString &text);
// Five characters: two digits of hour, any separator, two digits of minute; else nothing.
std::optional<TimeOfDay> parseStringToTimeOfDay(const QString &text);

} // namespace palvik
