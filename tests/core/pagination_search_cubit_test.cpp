// Paged searches: page arithmetic, dropped overlapping reads, failures and the page size.
#include "core/pagination_search_cubit.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace palvik;

namespace {

using Response = BaseListResponse<QString>;
using State = PaginationSearchState<Response, QString>;

struct Fetch {
    qint64 page;
    std::optional<QString> query;
    qint64 pageSize;
    bool operator==(const Fetch &) const = default;
};

// Answers from a list of totalCount items after 10 ms of fake time, or fails when asked to.
class FakeSearch : public PaginationSearchCubit<Response, QString> {
public:
    explicit FakeSearch(qint64 totalCount) : PaginationSearchCubit(QStringLiteral("initial")), total(totalCount) {}

    QCoro::Task<Response> fetchQuery(qint64 pageNumber, std::optional<QString> query) override {
        fetches.push_back({pageNumber, query, state().pageSize});
        co_await delay(10);
        if (failNext) {
            failNext = false;
            throw std::runtime_error("offline");
        }
        // The row names the text it was found for.
        co_return Response{{query.value_or(state().query)}, AppPaging{total, state().pageSize, pageNumber}};
    }

    qint64 total;
    bool failNext = false;
    std::vector<Fetch> fetches;
};

State withPaging(qint64 total, qint64 size, qint64 page) {
    State s;
    s.itemList = AsyncData<Response>::complete(Response{{}, AppPaging{total, size, page}});
    return s;
}

} // namespace

TEST(PaginationSearchState, PageArithmetic) {
    struct Case {
        std::optional<State> state;
        qint64 pages;
        std::optional<qint64> next, prev;
        bool multiple;
    };
    const Case cases[] = {
        {State{}, 1, std::nullopt, std::nullopt, false},             // nothing held yet
        {withPaging(25, 10, 3), 3, std::nullopt, 2, true},             // last partial page
        {withPaging(25, 10, 1), 3, 2, std::nullopt, true},
        {withPaging(10, 10, 1), 1, std::nullopt, std::nullopt, false}, // exactly one page
        {withPaging(0, 10, 1), 0, 2, std::nullopt, false},             // empty list: no pager
        {withPaging(5, 0, 1), 0, 2, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pages);
        EXPECT_EQ(c.state->totalPageCount(), c.pages);
        EXPECT_EQ(c.state->nextPageNumber(), c.next);
        EXPECT_EQ(c.state->prevPageNumber(), c.prev);
        EXPECT_EQ(c.state->hasMultipleResultPages(), c.multiple);
    }
}

TEST(PaginationSearchCubit, SubmitStepsAndEnds) {
    test::FakeTimeSource clock;
    FakeSearch search(25);
    auto submit = search.onQuerySubmitted(QStringLiteral("x"));
    EXPECT_TRUE(search.state().itemList.isInProgress());
    clock.advance(10);
    EXPECT_EQ(search.state().query, "x");
    ASSERT_TRUE(search.state().itemList.isComplete());

    auto next1 = search.onFetchNextPage();
    clock.advance(10);
    auto next2 = search.onFetchNextPage();
    clock.advance(10);
    auto atEnd = search.onFetchNextPage(); // page 3 of 25 by 10: the last
    clock.advance(10);
    EXPECT_EQ(search.state().itemList.value().paging.pageNumber, 3);
    auto back = search.onFetchPreviousPage();
    clock.advance(10);
    auto refresh = search.onRefreshCurrentPage();
    clock.advance(10);

    const std::vector<Fetch> expected = {
        {1, QStringLiteral("x"), 10}, {2, std::nullopt, 10}, {3, std::nullopt, 10},
        {2, std::nullopt, 10},        {2, QStringLiteral("x"), 10},
    };
    EXPECT_EQ(search.fetches, expected);
}

// Typing on while a page loads: the newest text is read once the load ends, and only it.
TEST(PaginationSearchCubit, TheNewestTextSubmittedDuringALoadWins) {
    test::FakeTimeSource clock;
    FakeSearch search(25);
    auto first = search.onQuerySubmitted(QStringLiteral("abc"));
    clock.advance(5);
    for (const char *text : {"abcd", "abcde", "abcdef"})
        auto kept = search.onQuerySubmitted(QString::fromLatin1(text));
    // Page moves during a load stay ignored.
    auto next = search.onFetchNextPage();
    auto refresh = search.onRefreshCurrentPage();
    clock.advance(5); // "abc" answers: not shown, "abcdef" is read
    EXPECT_TRUE(search.state().itemList.isInProgress());
    EXPECT_EQ(search.state().query, "");
    clock.advance(10);
    EXPECT_EQ(search.fetches, (std::vector<Fetch>{{1, QStringLiteral("abc"), 10}, {1, QStringLiteral("abcdef"), 10}}));
    EXPECT_EQ(search.state().query, "abcdef");
    EXPECT_EQ(search.state().itemList.value().items, QList<QString>{"abcdef"});

    // A kept text is read after a failed load too; a load after that reads nothing more.
    search.failNext = true;
    auto failing = search.onQuerySubmitted(QStringLiteral("x"));
    auto after = search.onQuerySubmitted(QStringLiteral("y"), 2);
    clock.advance(10);
    clock.advance(10);
    EXPECT_EQ(search.fetches.back(), (Fetch{2, QStringLiteral("y"), 10}));
    EXPECT_EQ(search.state().query, "y");
    EXPECT_EQ(search.state().itemList.value().paging.pageNumber, 2);
    clock.advance(50);
    EXPECT_EQ(search.fetches.size(), 4u);
}

TEST(PaginationSearchCubit, AFailedSubmitKeepsTheOldQuery) {
    LocalizationScope l10n(Locale(QStringLiteral("en")));
    test::FakeTimeSource clock;
    FakeSearch search(3);
    auto first = search.onQuerySubmitted(QStringLiteral("x"));
    clock.advance(10);
    search.failNext = true;
    auto second = search.onQuerySubmitted(QStringLiteral("abc"));
    clock.advance(10);
    EXPECT_EQ(search.state().query, "x");
    EXPECT_EQ(search.state().itemList, AsyncData<Response>::failed(QStringLiteral("Something went wrong")));
    auto prev = search.onFetchPreviousPage(); // nothing held: no read
    EXPECT_EQ(search.fetches.size(), 2u);
}

TEST(PaginationSearchCubit, PageSizeIsSetOnceAndNeverBelowOne) {
    test::FakeTimeSource clock;
    FakeSearch search(3);
    search.onSetPageSize(14);
    search.onSetPageSize(20);
    clock.advance(10);
    EXPECT_EQ(search.state().pageSize, 14);
    EXPECT_EQ(search.fetches, (std::vector<Fetch>{{1, QString(), 14}}));

    FakeSearch tiny(3);
    tiny.onSetPageSize(0);
    clock.advance(10);
    EXPECT_EQ(tiny.fetches.at(0).pageSize, 1);
}

TEST(PaginationSearchCubit, ResetRestoresTheInitialFilterAndEmptyQuery) {
    test::FakeTimeSource clock;
    FakeSearch search(3);
    auto s = search.state();
    s.filter = QStringLiteral("changed once");
    search.emit(s);
    s.filter = QStringLiteral("changed twice");
    s.query = QStringLiteral("q");
    search.emit(s);
    auto reset = search.onResetSearch();
    EXPECT_EQ(search.state().filter, "initial");
    EXPECT_EQ(search.state().query, "");
    clock.advance(10);
    EXPECT_EQ(search.fetches, (std::vector<Fetch>{{1, QString(), 10}}));
}

TEST(PaginationSearchCubit, AReadThatEndsAfterCloseEmitsNothingAndReadsNoKeptText) {
    test::FakeTimeSource clock;
    FakeSearch search(3);
    auto submit = search.onQuerySubmitted(QStringLiteral("x"));
    auto kept = search.onQuerySubmitted(QStringLiteral("xy"));
    search.close();
    clock.advance(10);
    clock.advance(10);
    EXPECT_TRUE(search.state().itemList.isInProgress());
    EXPECT_EQ(search.fetches.size(), 1u);
}
