// DateTime conversions: Qt's date-time, calendar fields and the ISO 8601 texts of the wire.
#include "core/date_time.h"
#include "core/date_time_utf8.h"

#include <QDate>
#include <QTime>

namespace palvik {

namespace {

constexpr qint64 kMicrosPerDay = 86400LL * 1000000LL;

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
qint64 daysFromCivil(qint64 y, int m, int d) {
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int &year, int &month, int &day) {
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

} // namespace

DateTime DateTime::fromQDateTime(const QDateTime &dt) {
    return fromMicrosecondsSinceEpoch(dt.toMSecsSinceEpoch() * 1000, dt.timeSpec() == Qt::UTC);
}

QDateTime DateTime::toQDateTime() const {
    const auto dt = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), Qt::UTC);
    return utc_ ? dt : dt.toLocalTime();
}

DateTime::Fields DateTime::fields() const {
    Fields f;
    if (utc_) {
        const qint64 days = floorDiv(us_, kMicrosPerDay);
        qint64 rest = us_ - days * kMicrosPerDay;
        civilFromDays(days, f.year, f.month, f.day);
        f.hour = int(rest / 3600000000LL);
        rest %= 3600000000LL;
        f.minute = int(rest / 60000000LL);
        rest %= 60000000LL;
        f.second = int(rest / 1000000LL);
        f.microsecond = int(rest % 1000000LL);
        return f;
    }
    // Qt knows the local zone's rules to the millisecond; the rest of the microseconds rides along.
    const qint64 ms = millisecondsSinceEpoch();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    const QDate date = local.date();
    const QTime time = local.time();
    f.year = date.year();
    f.month = date.month();
    f.day = date.day();
    f.hour = time.hour();
    f.minute = time.minute();
    f.second = time.second();
    f.microsecond = time.msec() * 1000 + int(us_ - ms * 1000);
    return f;
}

std::optional<DateTime> DateTime::fromFields(const Fields &f, bool isUtc) {
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > daysInMonth(f.year, f.month) || f.hour < 0 ||
        f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59 || f.microsecond < 0 ||
        f.microsecond > 999999)
        return std::nullopt;
    if (isUtc) {
        const qint64 us = daysFromCivil(f.year, f.month, f.day) * kMicrosPerDay +
                          ((f.hour * 60LL + f.minute) * 60LL + f.second) * 1000000LL + f.microsecond;
        return fromMicrosecondsSinceEpoch(us, true);
    }
    const QDateTime local(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second, f.microsecond / 1000),
                          Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    return fromMicrosecondsSinceEpoch(local.toMSecsSinceEpoch() * 1000 + f.microsecond % 1000, false);
}

namespace {

// What the ISO 8601 form matched: the fields as written, before any range check.
struct IsoParts {
    DateTime::Fields fields;
    bool zoned = false;
    int offsetSign = 0; // +1, -1, or 0 for "Z"
    int offsetHours = 0;
    int offsetMinutes = 0;
};

// Matches, character for character and with the same choices, the form
//   [+-]?Y{4,6} -? MM -? DD ( [ T] hh (:? mm (:? ss ([.,] fraction)?)?)? ( ?[zZ] | ?[+-]HH(:?MM)?)? )?
// where only ASCII digits count; the text may end in one newline. The year is as long as the
// rest allows, longest first; every later part is fixed, so no other choice can match.
template <class Ch> class IsoMatcher {
public:
    IsoMatcher(const Ch *text, std::size_t size) : p_(text), n_(size) {
        if (n_ && p_[n_ - 1] == Ch('\n'))
            --n_;
    }

    bool match(IsoParts &out) const {
        std::size_t signLength = 0;
        int sign = 1;
        if (n_ && (p_[0] == Ch('+') || p_[0] == Ch('-'))) {
            sign = p_[0] == Ch('-') ? -1 : 1;
            signLength = 1;
        }
        std::size_t run = 0;
        while (run < 6 && digit(signLength + run))
            ++run;
        for (std::size_t yearLength = run; yearLength >= 4; --yearLength) {
            IsoParts parts;
            parts.fields.year = sign * number(signLength, yearLength);
            if (matchAfterYear(signLength + yearLength, parts)) {
                out = parts;
                return true;
            }
        }
        return false;
    }

private:
    bool digit(std::size_t i) const { return i < n_ && p_[i] >= Ch('0') && p_[i] <= Ch('9'); }
    bool is(std::size_t i, char c) const { return i < n_ && p_[i] == Ch(c); }
    int number(std::size_t i, std::size_t length) const {
        int v = 0;
        for (std::size_t k = 0; k < length; ++k)
            v = v * 10 + int(p_[i + k] - Ch('0'));
        return v;
    }
    bool twoDigitsAt(std::size_t i) const { return digit(i) && digit(i + 1); }
    // ":?dd" at i: moves i past it.
    bool colonAndTwo(std::size_t &i, int &value) const {
        const std::size_t j = is(i, ':') ? i + 1 : i;
        if (!twoDigitsAt(j))
            return false;
        value = number(j, 2);
        i = j + 2;
        return true;
    }

    bool matchAfterYear(std::size_t i, IsoParts &parts) const {
        DateTime::Fields &f = parts.fields;
        if (is(i, '-'))
            ++i;
        if (!twoDigitsAt(i))
            return false;
        f.month = number(i, 2);
        i += 2;
        if (is(i, '-'))
            ++i;
        if (!twoDigitsAt(i))
            return false;
        f.day = number(i, 2);
        i += 2;
        if (i == n_)
            return true;
        if (!is(i, ' ') && !is(i, 'T'))
            return false;
        ++i;
        if (!twoDigitsAt(i))
            return false;
        f.hour = number(i, 2);
        i += 2;
        if (colonAndTwo(i, f.minute) && colonAndTwo(i, f.second) && (is(i, '.') || is(i, ',')) &&
            digit(i + 1)) {
            // Microseconds are the first six digits of the fraction; further digits are dropped.
            std::size_t j = i + 1;
            int micro = 0;
            int taken = 0;
            for (; digit(j); ++j)
                if (taken < 6) {
                    micro = micro * 10 + int(p_[j] - Ch('0'));
                    ++taken;
                }
            for (; taken < 6; ++taken)
                micro *= 10;
            f.microsecond = micro;
            i = j;
        }
        std::size_t z = is(i, ' ') ? i + 1 : i;
        if (is(z, 'z') || is(z, 'Z')) {
            parts.zoned = true;
            i = z + 1;
        } else if ((is(z, '+') || is(z, '-')) && twoDigitsAt(z + 1)) {
            parts.zoned = true;
            parts.offsetSign = is(z, '+') ? 1 : -1;
            parts.offsetHours = number(z + 1, 2);
            i = z + 3;
            colonAndTwo(i, parts.offsetMinutes);
        }
        return i == n_;
    }

    const Ch *p_;
    std::size_t n_;
};

std::optional<DateTime> fromIsoParts(const IsoParts &parts) {
    auto value = DateTime::fromFields(parts.fields, parts.zoned);
    if (!value || !parts.offsetSign)
        return value;
    if (parts.offsetHours > 23 || parts.offsetMinutes > 59)
        return std::nullopt;
    const qint64 offset = (parts.offsetHours * 60LL + parts.offsetMinutes) * 60000000LL;
    // 14:30+02:00 is 12:30 UTC.
    return value->addMicroseconds(parts.offsetSign > 0 ? -offset : offset);
}

template <class Ch> std::optional<DateTime> parseIsoText(const Ch *text, std::size_t size) {
    IsoParts parts;
    if (!IsoMatcher<Ch>(text, size).match(parts))
        return std::nullopt;
    return fromIsoParts(parts);
}

// Writes v in at least width digits, zero-padded.
char *putNumber(char *out, int v, int width) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    for (int k = count; k < width; ++k)
        *out++ = '0';
    while (count)
        *out++ = digits[--count];
    return out;
}

} // namespace

std::optional<DateTime> DateTime::parseIso8601(QStringView text) {
    return parseIsoText(text.utf16(), std::size_t(text.size()));
}

std::optional<DateTime> parseIso8601Utf8(std::string_view text) {
    // Outside ASCII nothing matches, so the UTF-8 bytes can be matched as they are.
    return parseIsoText(text.data(), text.size());
}

std::string toIso8601Utf8(const DateTime &value) {
    const DateTime::Fields f = value.fields();
    char buffer[40];
    char *out = buffer;
    if (f.year >= 0 && f.year <= 9999) {
        out = putNumber(out, f.year, 4);
    } else {
        *out++ = f.year < 0 ? '-' : '+';
        out = putNumber(out, qAbs(f.year), 6);
    }
    *out++ = '-';
    out = putNumber(out, f.month, 2);
    *out++ = '-';
    out = putNumber(out, f.day, 2);
    *out++ = 'T';
    out = putNumber(out, f.hour, 2);
    *out++ = ':';
    out = putNumber(out, f.minute, 2);
    *out++ = ':';
    out = putNumber(out, f.second, 2);
    *out++ = '.';
    out = putNumber(out, f.microsecond / 1000, 3);
    if (f.microsecond % 1000 != 0)
        out = putNumber(out, f.microsecond % 1000, 3);
    if (value.isUtc())
        *out++ = 'Z';
    return std::string(buffer, out);
}

QString DateTime::toIso8601() const { return QString::fromStdString(toIso8601Utf8(*this)); }

QString DateTime::toDateString() const {
    const Fields f = fields();
    return QString::number(f.year) + u'-' + twoDigits(f.month) + u'-' + twoDigits(f.day);
}

} // namespace palvik
