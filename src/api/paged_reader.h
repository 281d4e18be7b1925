// readAllPages: the "list all" loops of the backend facades. Pages are read one at a time from
// page 1, their items appended in order, until a page holds fewer than a full page (an empty
// one included), the items reach the total the backend gives, or the bound is reached: a total
// alone (a wrong count, items deleted meanwhile) could keep the loop asking forever.
#pragma once

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

template <typename Item> struct FetchedPage {
    QList<Item> items;
    // The number of items of all pages, where the answer says.
    std::optional<qint64> totalCount;
};

// fetchPage(pageNumber) gives that page; the first failing page fails the whole read. The
// callable is kept in this coroutine's frame, so its captures live while it runs.
template <typename Item, typename FetchPage>
QCoro::Task<QList<Item>> readAllPages(FetchPage fetchPage, int pageSize, int maxPages) {
    QList<Item> all;
    for (int page = 1; page <= maxPages; ++page) {
        const FetchedPage<Item> fetched = co_await fetchPage(qint64(page));
        all.append(fetched.items);
        if (fetched.items.size() < pageSize) break;
        if (fetched.totalCount && all.size() >= *fetched.totalCount) break;
    }
    co_return all;
}

} // namespace palvik
