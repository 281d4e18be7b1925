// readAllPages: the "list all" loops of the backend facades. Pages are read one at a time from
// page 1, their items appended in order, until a page comes back empty, the items reach the
// total the backend reports, or the named page cap is reached (a development-log line says so:
// a wrong count could otherwise keep the loop asking forever). A page shorter than asked for
// does not end the read: a backend may cap its page size below the one asked for.
#pragma once

#include "http/developer_log.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

template <typename Item> struct FetchedPage {
    QList<Item> items;
    // The number of items of all pages, where the answer says.
    std::optional<qint64> totalCount;
};

// fetchPage(pageNumber) gives that page; the first failing page fails the whole read. The
// callable is kept in this coroutine's frame, so its captures live while it runs. what names
// the list in the log line of a reached cap.
template <typename Item, typename FetchPage>
QCoro::Task<QList<Item>> readAllPages(FetchPage fetchPage, int maxPages, QString what) {
    QList<Item> all;
    for (int page = 1; page <= maxPages; ++page) {
        const FetchedPage<Item> fetched = co_await fetchPage(qint64(page));
        all.append(fetched.items);
        if (fetched.items.isEmpty()) co_return all;
        if (fetched.totalCount && all.size() >= *fetched.totalCount) co_return all;
    }
    developerLog(QStringLiteral("Stopped reading %1 at the cap of %2 pages with %3 items")
                     .arg(what)
                     .arg(maxPages)
                     .arg(all.size()),
                 QStringLiteral("readAllPages"));
    co_return all;
}

} // namespace palvik
