// The query string and path-segment encoding of backend requests. QUrlQuery encodes
// differently, so every request builds its query here.
#pragma once

#include "core/date_time.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace palvik {

// Letters, digits and - . _ ~ stay, a blank becomes "+", everything else %XX of its UTF-8.
QString encodeQueryComponent(const QString &text);
// Letters, digits and - _ . ! ~ * ' ( ) stay, everything else (a blank too) %XX of its UTF-8.
QString encodePathSegment(const QString &text);

// Ordered query pairs, written as the backend reads them. Keys keep their insertion order and
// may repeat (one "statuses" key per status).
class QueryBuilder {
public:
    QueryBuilder &add(const QString &key, const QString &value);
    QueryBuilder &add(const QString &key, const char *value) { return add(key, QString::fromUtf8(value)); }
    QueryBuilder &add(const QString &key, qint64 value) { return add(key, QString::number(value)); }
    QueryBuilder &add(const QString &key, int value) { return add(key, QString::number(value)); }
    QueryBuilder &add(const QString &key, bool value);
    // An enumeration member by its wire value; the key is left out for a member without one.
    QueryBuilder &addWireValue(const QString &key, const std::optional<QString> &wireValue);
    QueryBuilder &addList(const QString &key, const QStringList &values) {
        return add(key, values.join(u','));
    }
    // Left out when absent.
    QueryBuilder &addIfGiven(const QString &key, const std::optional<QString> &value);
    // The instant in UTC: 2024-03-05T13:30:00.000Z (three more digits for non-zero microseconds).
    QueryBuilder &addUtcDateTime(const QString &key, const DateTime &value);
    // The local wall-clock time in the same form, "Z" included.
    QueryBuilder &addLocalDateTime(const QString &key, const DateTime &value);
    // Both left out when absent.
    QueryBuilder &addUtcDateTime(const QString &key, const std::optional<DateTime> &value);
    QueryBuilder &addLocalDateTime(const QString &key, const std::optional<DateTime> &value);

    bool isEmpty() const { return pairs_.empty(); }
    // "a=1&b&c=x+y": a key whose value is empty goes alone.
    QString toString() const;
    const std::vector<std::pair<QString, QString>> &pairs() const { return pairs_; }

private:
    std::vector<std::pair<QString, QString>> pairs_;
};

} // namespace palvik
