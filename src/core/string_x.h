// Small operations on texts (possibly missing ones) and lists that screens and state holders
// share. A text is "empty" here when it is missing or blank after trimming.
#pragma once

#include "core/time_of_day.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace palvik {

namespace StringNullX {
bool isNullOrEmpty(const std::optional<QString> &text);
QString ifNullOrEmptyPlaceholder(const std::optional<QString> &text, const QString &placeholder);
template <typename R>
std::optional<R> mapIfNotNullOrEmpty(const std::optional<QString> &text, const std::function<R(const QString &)> &fn) {
    if (isNullOrEmpty(text)) return std::nullopt;
    return fn(*text);
}
// The trimmed text in lower case; the empty text for a missing one.
QString normalized(const std::optional<QString> &text);
} // namespace StringNullX

namespace StringX {
QString ifEmptyPlaceholder(const QString &text, const QString &placeholder);
QString capitalize(const QString &text);
QString appendIf(const QString &text, bool condition, const QString &suffix);
QString appendColonIf(const QString &text, bool condition);
// Without any white space (Unicode white space included).
QString trimAll(const QString &text);
qint64 toInt(const QString &text);
double toDouble(const QString &text);
std::optional<double> tryToDouble(const QString &text);
bool isNumeric(const QString &text);
bool isEanNumberFormat(const QString &text);
std::optional<QColor> tryToColor(const QString &text);
std::optional<TimeOfDay> tryToTimeOfDay(const QString &text);
QString getInitials(const QString &text);
// Orders names by the current language's alphabet; <0, 0 or >0.
int compareAsName(const QString &a, const QString &b);
// Lower case, accents folded and combining marks removed, for matching typed searches.
QString foldedForSearch(const QString &text);
} // namespace StringX

namespace HtmlX {
// Removes tags and replaces the common entities.
QString removeHtmlTags(const QString &text);
} // namespace HtmlX

namespace ListNullX {
template <typename T>
bool isNullOrEmpty(const std::optional<QList<T>> &list) {
    return !list || list->isEmpty();
}
template <typename T>
std::optional<QList<T>> nullIfEmpty(const std::optional<QList<T>> &list) {
    if (isNullOrEmpty(list)) return std::nullopt;
    return list;
}
} // namespace ListNullX

namespace ListX {
template <typename T>
void addNonNulls(QList<T> &list, const QList<std::optional<T>> &other) {
    for (const auto &item : other)
        if (item) list.append(*item);
}
} // namespace ListX

} // namespace palvik
