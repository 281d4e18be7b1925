// Query and path encoding.
#include "http/query_string.h"

#include <cstring>

namespace palvik {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

QString percentEncode(const QString &text, const char *unreserved, bool blankAsPlus) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char c : text.toUtf8()) {
        if (isAsciiAlnum(c) || (c != 0 && std::strchr(unreserved, c))) {
            out.append(QLatin1Char(c));
        } else if (c == ' ' && blankAsPlus) {
            out.append(u'+');
        } else {
            const auto b = static_cast<unsigned char>(c);
            out.append(u'%').append(QLatin1Char(hex[b >> 4])).append(QLatin1Char(hex[b & 15]));
        }
    }
    return out;
}

} // namespace

QString encodeQueryComponent(const QString &text) { return percentEncode(text, "-._~", true); }

QString encodePathSegment(const QString &text) { return percentEncode(text, "-_.!~*'()", false); }

QueryBuilder &QueryBuilder::add(const QString &key, const QString &value) {
    pairs_.emplace_back(key, value);
    return *this;
}

QueryBuilder &QueryBuilder::add(const QString &key, bool value) {
    return add(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QueryBuilder &QueryBuilder::addWireValue(const QString &key, const std::optional<QString> &wireValue) {
    return wireValue ? add(key, *wireValue) : *this;
}

QueryBuilder &QueryBuilder::addIfGiven(const QString &key, const std::optional<QString> &value) {
    return value ? add(key, *value) : *this;
}

QueryBuilder &QueryBuilder::addUtcDateTime(const QString &key, const DateTime &value) {
    return add(key, value.toUtc().toIso8601());
}

QueryBuilder &QueryBuilder::addLocalDateTime(const QString &key, const DateTime &value) {
    return add(key, value.toLocal().toIso8601() + u'Z');
}

QueryBuilder &QueryBuilder::addUtcDateTime(const QString &key, const std::optional<DateTime> &value) {
    return value ? addUtcDateTime(key, *value) : *this;
}

QueryBuilder &QueryBuilder::addLocalDateTime(const QString &key, const std::optional<DateTime> &value) {
    return value ? addLocalDateTime(key, *value) : *this;
}

QString QueryBuilder::toString() const {
    QStringList parts;
    for (const auto &[key, value] : pairs_) {
        parts << (value.isEmpty() ? encodeQueryComponent(key)
                                  : encodeQueryComponent(key) + u'=' + encodeQueryComponent(value));
    }
    return parts.join(u'&');
}

} // namespace palvik
