// DateTime: a point in time in microseconds since the epoch, in UTC or local kind.
// Both the instant and the kind take part in equality, as two readings of one clock
// in different kinds are different values on the wire.
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace palvik {

class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime fromMicrosecondsSinceEpoch(qint64 us, bool isUtc) {
        DateTime d;
        d.us_ = us;
        d.utc_ = isUtc;
        return d;
    }
    static DateTime fromQDateTime(const QDateTime &dt); // keeps UTC-ness of the value

    constexpr qint64 microsecondsSinceEpoch() const { return us_; }
    constexpr qint64 millisecondsSinceEpoch() const {
        return us_ >= 0 ? us_ / 1000 : -((-us_ + 999) / 1000);
    }
    constexpr bool isUtc() const { return utc_; }

    constexpr DateTime toUtc() const { return fromMicrosecondsSinceEpoch(us_, true); }
    constexpr DateTime toLocal() const { return fromMicrosecondsSinceEpoch(us_, false); }
    constexpr DateTime addMicroseconds(qint64 us) const { return fromMicrosecondsSinceEpoch(us_ + us, utc_); }
    constexpr DateTime addMilliseconds(qint64 ms) const { return addMicroseconds(ms * 1000); }
    constexpr DateTime addSeconds(qint64 s) const { return addMicroseconds(s * 1000000); }

    // Microseconds from other to this.
    constexpr qint64 differenceMicroseconds(const DateTime &other) const { return us_ - other.us_; }
    constexpr bool isBefore(const DateTime &o) const { return us_ < o.us_; }
    constexpr bool isAfter(const DateTime &o) const { return us_ > o.us_; }
    constexpr bool isAtSameMomentAs(const DateTime &o) const { return us_ == o.us_; }

    // For display and time-zone arithmetic only (millisecond precision).
    QDateTime toQDateTime() const;

    bool operator==(const DateTime &) const = default;

private:
    qint64 us_ = 0;
    bool utc_ = false;
};

} // namespace palvik
