// AppPaging: the paging of one answer of a paged backend list; BaseListResponse: its items
// with that paging; ListColumnConfig: the layout of one column of a list row or header.
#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

namespace palvik {

struct AppPaging {
    qint64 totalCount = 0;
    qint64 pageSize = 0;
    qint64 pageNumber = 1;

    static AppPaging empty() { return {0, 0, 1}; }
    static AppPaging request(qint64 pageSize, qint64 pageNumber = 1) { return {0, pageSize, pageNumber}; }

    bool operator==(const AppPaging &) const = default;
};

// The client list models derive from it with their element fixed. The states that hold a page
// compare it, hence the equality.
template <typename T> struct BaseListResponse {
    QList<T> items;
    AppPaging paging;

    bool isEmpty() const { return items.isEmpty(); }
    // An empty page counts nothing, whatever total the backend reports with it.
    qint64 itemCount() const { return items.isEmpty() ? 0 : paging.totalCount; }

    bool operator==(const BaseListResponse &) const = default;
};

struct ListColumnConfig {
    std::optional<int> flex;
    std::optional<int> width;
    Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignLeft;

    ListColumnConfig centered() const { return {flex, width, Qt::AlignCenter}; }
    ListColumnConfig centeredLeft() const { return {flex, width, Qt::AlignVCenter | Qt::AlignLeft}; }
    ListColumnConfig centeredRight() const { return {flex, width, Qt::AlignVCenter | Qt::AlignRight}; }

    bool operator==(const ListColumnConfig &) const = default;
};

inline ListColumnConfig columnFlex(int flex) { return {flex, std::nullopt}; }
inline ListColumnConfig columnWidth(int width) { return {std::nullopt, width}; }

} // namespace palvik
