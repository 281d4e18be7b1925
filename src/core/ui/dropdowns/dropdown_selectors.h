// First choices of the drop-downs: the entry of a list whose key text is the wanted one.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace palvik {

// The first entry whose member key equals wanted; none without a wanted key.
template <typename T>
std::function<std::optional<T>(const QList<T> &)> selectWhere(QString T::*key, std::optional<QString> wanted) {
    return [key, wanted](const QList<T> &list) -> std::optional<T> {
        if (!wanted) return std::nullopt;
        for (const T &item : list)
            if (item.*key == *wanted) return item;
        return std::nullopt;
    };
}

} // namespace palvik
