// DateTime: a point in time in microseconds since the epoch, in UTC or local kind.
// Both the instant and the kind take part in equality, as two readings of one clock
// in different kinds are different values on the wire.
#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <cstddef>
#include <optional>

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

    // Calendar fields as the value holds them: UTC fields of a UTC value, local clock fields of
    // a local one.
    struct Fields {
        int year = 1970;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int microsecond = 0; // 0 to 999999
        bool operator==(const Fields &) const = default;
    };
    Fields fields() const;
    // Nothing for fields out of range (month 13, 30 February, hour 24).
    static std::optional<DateTime> fromFields(const Fields &fields, bool isUtc);

    // ISO 8601 as the backend writes it: a date alone, or a date and a time after "T" or a blank,
    // seconds and a fraction optional, and "Z" or a signed offset for a UTC value (without them
    // the text is local clock time). Digits of the fraction after the sixth are dropped.
    // Nothing when the text is not such a text.
    static std::optional<DateTime> parseIso8601(QStringView text);
    // 2024-03-05T14:30:00.000 with three more digits only for non-zero microseconds, and "Z"
    // only for a UTC value.
    QString toIso8601() const;
    // 2024-03-05 from the value's own calendar fields, the year without leading zeros.
    QString toDateString() const;

    bool operator==(const DateTime &) const = default;
    friend std::size_t qHash(const DateTime &value, std::size_t seed = 0) {
        return qHash(value.us_, seed) ^ (value.utc_ ? 0x5bd1e995u : 0u);
    }

private:
    qint64 us_ = 0;
    bool utc_ = false;
};

} // namespace palvik
