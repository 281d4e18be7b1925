// readAllPages: the "list all" loops of the backend facades. Pages are read one at a time from
// page 1, their items appended in order, until a page holds fewer than a full page (an empty
// one included) or the bound is reached, whatever totals the backend reports.
#pragma once

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

// fetchPage(pageNumber) gives the items of that page; the first failing page fails the whole
// read. The callable is kept in this coroutine's frame, so its captures live while it runs.
template <typename Item, typename FetchPage>
QCoro::Task<QList<Item>> readAllPages(FetchPage fetchPage, int pageSize, int maxPages) {
    QList<Item> all;
    for (int page = 1; page <= maxPages; ++page) {
        const QList<Item> items = co_await fetchPage(qint64(page));
        all.append(items);
        if (items.size() < pageSize) break;
    }
    co_return all;
}

} // namespace palvik
