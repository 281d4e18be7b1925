// readAllPages: where the "list all" loops stop (short page, empty page, total, bound), without a
// backend.
#include "api/paged_reader.h"
#include "core/app_exception.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <vector>

using namespace palvik;
using namespace palvik::test;

namespace {

struct Pages {
    std::vector<int> sizes; // items per page; pages past the list are full
    int fullPage = 2;
    QList<qint64> asked;

    std::optional<qint64> totalCount;

    QCoro::Task<FetchedPage<int>> fetch(qint64 page) {
        asked << page;
        const int n = page <= qint64(sizes.size()) ? sizes[size_t(page - 1)] : fullPage;
        QList<int> items;
        for (int i = 0; i < n; ++i) items << int(page) * 100 + i;
        co_return {items, totalCount};
    }
};

QCoro::Task<QList<int>> readAll(Pages &pages, int maxPages) {
    auto fetch = [&pages](qint64 page) { return pages.fetch(page); };
    co_return co_await readAllPages<int>(fetch, pages.fullPage, maxPages);
}

TEST(PagedReader, StopsOnAShortPageAnEmptyPageOrTheBound) {
    struct Case {
        std::vector<int> sizes;
        int maxPages;
        int expectedRequests;
        int expectedItems;
        std::optional<qint64> totalCount = {};
    } table[] = {
        {{2, 2, 1}, 10, 3, 5},
        {{2, 0}, 10, 2, 2},
        {{0}, 10, 1, 0},
        // A backend that keeps answering full pages is read no further than the bound...
        {{}, 4, 4, 8},
        // ...also when its total promises more.
        {{}, 4, 4, 8, 1000},
        // A reached total ends the read on a full page; a short page ends it below the total.
        {{2, 2, 2}, 10, 2, 4, 4},
        {{2, 1}, 10, 2, 3, 9},
    };
    for (const Case &c : table) {
        Pages pages{c.sizes};
        pages.totalCount = c.totalCount;
        const QList<int> all = runTask(readAll(pages, c.maxPages));
        EXPECT_EQ(pages.asked.size(), c.expectedRequests);
        EXPECT_EQ(all.size(), c.expectedItems);
        for (int i = 0; i < pages.asked.size(); ++i) EXPECT_EQ(pages.asked[i], i + 1);
        if (!all.isEmpty()) {
            EXPECT_EQ(all.first(), 100);
        }
    }
}

TEST(PagedReader, TheFirstFailingPageFailsTheRead) {
    int asked = 0;
    auto fetch = [&asked](qint64 page) -> QCoro::Task<FetchedPage<int>> {
        ++asked;
        if (page == 2) throw AppException(QStringLiteral("TestError"), QStringLiteral("page two failed"));
        co_return {QList<int>{1, 2}};
    };
    EXPECT_THROW(runTask(readAllPages<int>(fetch, 2, 10)), AppException);
    EXPECT_EQ(asked, 2);
}

} // namespace
