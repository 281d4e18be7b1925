// DateTime conversions: Qt's date-time, calendar fields and the ISO 8601 texts of the wire.
#include "core/date_time.h"

#include <QDate>
#include <QRegularExpression>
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

std::optional<DateTime> DateTime::parseIso8601(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    Fields f;
    f.year = m.capturedView(1).toInt();
    f.month = m.capturedView(2).toInt();
    f.day = m.capturedView(3).toInt();
    f.hour = m.capturedView(4).isEmpty() ? 0 : m.capturedView(4).toInt();
    f.minute = m.capturedView(5).isEmpty() ? 0 : m.capturedView(5).toInt();
    f.second = m.capturedView(6).isEmpty() ? 0 : m.capturedView(6).toInt();
    // Microseconds are the first six digits of the fraction; further digits are dropped.
    const QString fraction = m.captured(7).left(6).leftJustified(6, u'0');
    f.microsecond = m.capturedView(7).isEmpty() ? 0 : fraction.toInt();
    const bool zoned = !m.capturedView(8).isEmpty();
    auto value = fromFields(f, zoned);
    if (!value || !zoned)
        return value;
    if (!m.capturedView(9).isEmpty()) {
        const int hours = m.capturedView(10).toInt();
        const int minutes = m.capturedView(11).isEmpty() ? 0 : m.capturedView(11).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const qint64 offset = (hours * 60LL + minutes) * 60000000LL;
        // 14:30+02:00 is 12:30 UTC.
        return value->addMicroseconds(m.capturedView(9) == u"+" ? -offset : offset);
    }
    return value;
}

QString DateTime::toIso8601() const {
    const Fields f = fields();
    QString year = (f.year >= 0 && f.year <= 9999)
                       ? QString::number(f.year).rightJustified(4, u'0')
                       : QString(f.year < 0 ? u'-' : u'+') + QString::number(qAbs(f.year)).rightJustified(6, u'0');
    QString out = year + u'-' + twoDigits(f.month) + u'-' + twoDigits(f.day) + u'T' + twoDigits(f.hour) + u':' +
                  twoDigits(f.minute) + u':' + twoDigits(f.second) + u'.' +
                  QString::number(f.microsecond / 1000).rightJustified(3, u'0');
    if (f.microsecond % 1000 != 0)
        out += QString::number(f.microsecond % 1000).rightJustified(3, u'0');
    if (utc_)
        out += u'Z';
    return out;
}

QString DateTime::toDateString() const {
    const Fields f = fields();
    return QString::number(f.year) + u'-' + twoDigits(f.month) + u'-' + twoDigits(f.day);
}

} // namespace palvik
