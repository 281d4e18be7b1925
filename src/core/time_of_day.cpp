// Reading typed times of day.
#include "core/time_of_day.h"

#include <QRegularExpression>

namespace palvik {

namespace {
std::optional<int> twoDigits(QChar a, QChar b) {
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return std::nullopt;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}
} // namespace

std::optional<TimeOfDay> tryParseTimeOfDay(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9])$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return TimeOfDay{match.captured(1).toInt(), match.captured(2).toInt()};
}

std::optional<TimeOfDay> parseStringToTimeOfDay(const QString &text) {
    if (text.size() != 5) return std::nullopt;
    const auto hour = twoDigits(text[0], text[1]);
    const auto minute = twoDigits(text[3], text[4]);
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return TimeOfDay{*hour, *minute};
}

} // namespace palvik
