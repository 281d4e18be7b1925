// readAllPages: where the "list all" loops stop (empty page, reported total, page cap) and that
// a short page never ends them, without a backend.
#include "api/paged_reader.h"
#include "core/app_exception.h"
#include "support/developer_log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <vector>

using namespace palvik;
using namespace palvik::test;

namespace {

struct Pages {
    std::vector<int> sizes; // items per page; pages past the list are empty
    std::optional<qint64> totalCount;
    QList<qint64> asked;

    QCoro::Task<FetchedPage<int>> fetch(qint64 page) {
        asked << page;
        const int n = page <= qint64(sizes.size()) ? sizes[size_t(page - 1)] : 0;
        QList<int> items;
        for (int i = 0; i < n; ++i)
            items << int(page) * 100 + i;
        co_return {items, totalCount};
    }
};

TEST(PagedReader, StopsOnAnEmptyPageTheTotalOrTheCapNeverOnAShortPage) {
    struct Case {
        const char *name;
        std::vector<int> sizes;
        std::optional<qint64> totalCount;
        int maxPages;
        int expectedRequests;
        int expectedItems;
        bool capLogged = false;
    } table[] = {
        {"short pages without a total read on to the empty one", {2, 2, 1, 1}, {}, 10, 5, 6},
        {"an empty page", {2, 0}, {}, 10, 2, 2},
        {"nothing at all", {}, {}, 10, 1, 0},
        {"a total of zero", {}, 0, 10, 1, 0},
        {"short pages under a larger total", {2, 1, 1}, 9, 10, 4, 4},
        {"the total reached on a short page", {2, 1, 1, 5}, 4, 10, 3, 4},
        {"the total reached on a full page", {2, 2, 2}, 4, 10, 2, 4},
        {"the cap, no total", {2, 2, 2, 2, 2, 2}, {}, 4, 4, 8, true},
        {"the cap under a total promising more", {2, 2, 2, 2, 2, 2}, 1000, 4, 4, 8, true},
        {"the total reached on the last page the cap allows", {2, 2}, 4, 2, 2, 4, false},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        DeveloperLogCapture log;
        Pages pages{c.sizes, c.totalCount};
        auto fetch = [&pages](qint64 page) { return pages.fetch(page); };
        const QList<int> all = runTask(readAllPages<int>(fetch, c.maxPages, QStringLiteral("probes")));
        EXPECT_EQ(pages.asked.size(), c.expectedRequests);
        ASSERT_EQ(all.size(), c.expectedItems);
        for (int i = 0; i < pages.asked.size(); ++i)
            EXPECT_EQ(pages.asked[i], i + 1);
        if (!all.isEmpty()) {
            EXPECT_EQ(all.first(), 100);
        }
        if (c.capLogged) {
            EXPECT_EQ(log.lines(),
                      QStringList{QStringLiteral(
                          "[readAllPages] Stopped reading probes at the cap of 4 pages with 8 items")});
        } else {
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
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
    EXPECT_THROW(runTask(readAllPages<int>(fetch, 10, QStringLiteral("probes"))), AppException);
    EXPECT_EQ(asked, 2);
}

} // namespace
