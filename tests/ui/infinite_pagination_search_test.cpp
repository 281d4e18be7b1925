// The paginated search state holder through a real repository operation against loopback
// backends, on the fake clock: debouncing, runs, aborts on the wire, paging, errors, selection,
// filters and the development log; and the filter values' counts.
#include "api/api_clients.h"
#include "api/gen/product_list_response.h"
#include "api/gen/product_response_schema.h"
#include "core/ui/list/filter_value.h"
#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/product/product.h"
#include "data/repository/product_repository.h"
#include "support/backend_fakes.h"
#include "support/developer_log_capture.h"
#include "support/fake_time_source.h"
#include "support/raw_http_server.h"
#include "product_search.h"

#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

Product product(const QString &uid, const QString &name = {}) {
    Product p;
    p.productUid = uid;
    p.name = name;
    return p;
}

QStringList uidsOf(const QList<Product> &products) {
    QStringList uids;
    for (const Product &p : products) uids << p.productUid;
    return uids;
}

class InfinitePaginationSearchTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        connect();
    }
    // The clients and the holder over whatever address the device context names now.
    void connect() {
        search.reset();
        clients = ApiClients::create();
        repository = std::make_unique<ProductRepository>(*clients->coreApi);
        search = std::make_unique<ProductSearch>(*repository);
    }
    const PaginatedSearchState<Product, UidFilter> &state() const { return search->state(); }
    nlohmann::json bodyOf(int request) const {
        return nlohmann::json::parse(server.requests().at(request).body.toStdString());
    }
    qint64 pageOf(int request) const {
        return QUrlQuery(server.requests().at(request).query).queryItemValue("pageNumber").toLongLong();
    }
    void waitFor(PaginatedSearchStatus status) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().status == status; }, 5000))
            << int(state().status);
    }
    void loadPages(int pages) {
        search->onFetchFirstPage();
        waitFor(PaginatedSearchStatus::success);
        for (int i = 1; i < pages; ++i) {
            const qint64 next = state().result.nextPageKey;
            ASSERT_TRUE(state().canSearchNextResultsPage(next));
            search->onFetchPage(next);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return state().status != PaginatedSearchStatus::nextPageSearching; }, 5000));
        }
    }

    FakeTimeSource clock;
    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<ProductRepository> repository;
    std::unique_ptr<ProductSearch> search;
};

TEST_F(InfinitePaginationSearchTest, TypingSearchesTheCleanedTextOnceTheTypingPauses) {
    DeveloperLogCapture log;
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(2, 2)); });
    search->onSearchInputChanged("a", false); // one letter: nothing at all
    EXPECT_FALSE(search->latestSearchRun());

    search->onSearchInputChanged(" AB ", false);
    clock.advance(199);
    QCoreApplication::processEvents();
    // No fetch starts before the pause is over.
    EXPECT_FALSE(DeveloperLogCapture::lines().contains(
        "[InfinitePaginationSearchCubit] Search run #0 \"ab\" debounced execution starting"));
    EXPECT_TRUE(server.requests().isEmpty());
    clock.advance(1);
    waitFor(PaginatedSearchStatus::success);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(bodyOf(0)["query"], "ab");
    EXPECT_EQ(state().searchText, "ab");
    EXPECT_EQ(state().totalCount, 2);

    // A burst costs one request, for its last text; the run it replaced ends cancelled.
    search->onSearchInputChanged("ab", false);
    clock.advance(100);
    search->onSearchInputChanged("abc", false);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 5000));
    waitFor(PaginatedSearchStatus::success);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(bodyOf(1)["query"], "abc");
    const QList<SearchRun> &runs = search->searchRuns();
    ASSERT_EQ(runs.size(), 3);
    EXPECT_TRUE(runs[1].isCancelled);
    EXPECT_FALSE(runs[2].isCancelled);
    EXPECT_FALSE(runs[2].inProgress);
}

TEST_F(InfinitePaginationSearchTest, ANewerSearchClosesTheOlderRequestOnTheWire) {
    RawHttpServer raw;
    raw.enqueue(RawAction::hold());
    raw.enqueue(RawAction::answer(200, productPage(1, 1, "abc"), {"Content-Type: application/json"}));
    device.url = raw.url("").toString();
    connect();
    DeveloperLogCapture log;

    search->onQueryChanged("ab");
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return raw.requests().size() == 1; }, 5000));
    EXPECT_EQ(state().status, PaginatedSearchStatus::firstPageSearching);

    search->onQueryChanged("abc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return raw.connectionsClosedByClient() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search->searchRuns()[0].inProgress; }, 5000));
    clock.advance(200);
    waitFor(PaginatedSearchStatus::success);
    EXPECT_EQ(raw.requests().size(), 2);
    EXPECT_EQ(uidsOf(state().result.allItems), QStringList{"abc0"});
    EXPECT_EQ(state().searchText, "abc");
    EXPECT_TRUE(search->searchRuns()[0].isCancelled);
    EXPECT_TRUE(DeveloperLogCapture::lines().contains(
        "[InfinitePaginationSearchCubit] Search run #0 \"ab\" cancelled: request aborted"));
}

TEST_F(InfinitePaginationSearchTest, ClosingAbortsTheRequestAndNothingIsEmittedAfter) {
    DeveloperLogCapture log;
    server.enqueue([] {
        ScriptedAnswer held = ScriptedAnswer::json(200, productPage(3, 3));
        held.held = true;
        return held;
    }());
    search->onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    int changes = 0;
    search->listen(nullptr, [&](const auto &, const auto &) { ++changes; });
    search->close();
    server.releaseHeld();
    // The fetch in flight ends, aborted; nothing may reach the listener meanwhile.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return DeveloperLogCapture::lines().contains("[InfinitePaginationSearchCubit] onFetchPage: 1 aborted"); },
        5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(state().status, PaginatedSearchStatus::nextPageSearching);
}

TEST_F(InfinitePaginationSearchTest, PagesLoadUntilTheTotalAndEachIsAskedOnce) {
    server.setResponder(cappedPages(65, 30, [](int count, int first) { return productPage(count, 65, "p", first); }));
    loadPages(3);
    EXPECT_EQ(state().result.allItems.size(), 65);
    EXPECT_TRUE(state().result.isLastPage);
    EXPECT_EQ(state().result.nextPageKey, 1);
    EXPECT_FALSE(state().canSearchNextResultsPage(state().result.nextPageKey));
    ASSERT_EQ(server.requests().size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pageOf(i), i + 1);
    // The page being fetched is not asked for again.
    EXPECT_FALSE(state().copyWithNextPageSearching(4).canSearchNextResultsPage(4));
}

TEST_F(InfinitePaginationSearchTest, ABackendThatPromisesMoreThanItHasEndsOnAPageThatAddsNothing) {
    server.setResponder(cappedPages(40, 30, [](int count, int first) { return productPage(count, 100, "p", first); }));
    loadPages(3);
    EXPECT_EQ(state().result.allItems.size(), 40);
    EXPECT_FALSE(state().result.isLastPage);
    EXPECT_FALSE(state().hasChanged);
}

TEST_F(InfinitePaginationSearchTest, AFailedFirstPageEmptiesTheListAndALaterOneKeepsIt) {
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"Boom","message":"Backend down"})"));
    search->onFetchFirstPage();
    waitFor(PaginatedSearchStatus::firstPageError);
    EXPECT_EQ(state().result, PaginatedSearchResult<Product>::empty());
    EXPECT_EQ(state().totalCount, 0);
    EXPECT_TRUE(state().hasError());

    server.enqueue(ScriptedAnswer::json(200, productPage(30, 90)));
    server.enqueue(ScriptedAnswer::json(200, productPage(30, 90, "p", 30)));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"Boom","message":"Backend down"})"));
    loadPages(3);
    EXPECT_EQ(state().status, PaginatedSearchStatus::nextPageError);
    EXPECT_EQ(state().result.allItems.size(), 60);
    EXPECT_FALSE(state().errorMessage.isEmpty());
    EXPECT_FALSE(state().canSearchNextResultsPage(3));
}

TEST_F(InfinitePaginationSearchTest, TheSelectionFollowsFreshCopiesAndIsNeverShortened) {
    search->onItemSelectionToggled(product("p0", "old"));
    search->onItemSelectionToggled(product("b", "kept"));
    server.enqueue(ScriptedAnswer::json(200, productPage(3, 3)));
    search->onQueryChanged("new");
    clock.advance(200);
    waitFor(PaginatedSearchStatus::success);
    ASSERT_EQ(uidsOf(state().selectedItems), QStringList({"p0", "b"}));
    EXPECT_EQ(state().selectedItems[0], state().result.allItems[0]); // the fresh copy
    EXPECT_EQ(state().selectedItems[1].name, "kept");

    // Three loaded and three others marked: the counts match, so all count as selected.
    search->onItemSelectionToggled(product("c"));
    EXPECT_TRUE(state().isAllItemsSelected());
    search->onAllItemsSelectionToggled();
    EXPECT_FALSE(state().hasSelectedItems());
    search->onAllItemsSelectionToggled();
    EXPECT_EQ(uidsOf(state().selectedItems), QStringList({"p0", "p1", "p2"}));
    search->onItemSelectionToggled(product("p1"));
    EXPECT_EQ(uidsOf(state().selectedItems), QStringList({"p0", "p2"}));
}

TEST_F(InfinitePaginationSearchTest, FilterChangesAreDebouncedAndKeepTheOldItemsMeanwhile) {
    server.setResponder(cappedPages(90, 30, [](int count, int first) { return productPage(count, 90, "p", first); }));
    loadPages(3);
    ASSERT_EQ(server.requests().size(), 3);

    // Cancelling on page 3 keeps every item once.
    search->onSearchCanceled();
    EXPECT_EQ(state().result.allItems.size(), 90);
    EXPECT_EQ(state().status, PaginatedSearchStatus::success);

    search->onFilterChanged(state().filter.with({"x"}));
    clock.advance(100);
    search->onFilterChanged(state().filter.with({"y"}));
    clock.advance(100);
    search->onFilterChanged(state().filter.with({"z"}));
    EXPECT_EQ(state().filter.activeCount(), 1);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 4; }, 5000));
    EXPECT_EQ(state().status, PaginatedSearchStatus::nextPageSearching);
    EXPECT_EQ(state().result.allItems.size(), 90);
    waitFor(PaginatedSearchStatus::success);
    EXPECT_EQ(bodyOf(3)["productUids"], nlohmann::json::array({"z"}));
    EXPECT_EQ(pageOf(3), 1);

    // An equal filter changes nothing and asks nothing.
    search->onFilterChanged(state().filter.with({"z"}));
    const auto runsBefore = search->searchRuns().size();
    clock.advance(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(search->searchRuns().size(), runsBefore); // no fetch started
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(InfinitePaginationSearchTest, AFilterChangedBackBeforeItsSearchRanAsksNothing) {
    server.setResponder(cappedPages(90, 30, [](int count, int first) { return productPage(count, 90, "p", first); }));
    loadPages(2);
    const auto shown = state();
    const UidFilter before = state().filter;
    search->onFilterChanged(before.with({"x"}));
    clock.advance(100);
    search->onFilterChanged(before.with({"y"}));
    clock.advance(100);
    search->onFilterChanged(before);
    EXPECT_EQ(state(), shown) << "the list as it was, its second page included";
    clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), 2);

    // Once a search ran for the other filter, going back is a search of its own.
    search->onFilterChanged(before.with({"x"}));
    clock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 3; }, 5000));
    waitFor(PaginatedSearchStatus::success);
    search->onFilterChanged(before);
    clock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 4; }, 5000));
    EXPECT_EQ(bodyOf(3)["productUids"], bodyOf(0)["productUids"]);
}

TEST_F(InfinitePaginationSearchTest, ScrollingWhileATypedSearchWaitsLoadsNothing) {
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(30, 60)); });
    search->onQueryChanged("ab");
    search->onFetchPage(2);
    clock.advance(200);
    waitFor(PaginatedSearchStatus::success);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(pageOf(0), 1);
}

TEST_F(InfinitePaginationSearchTest, OneRunWritesTheseLogEntries) {
    server.enqueue(ScriptedAnswer::json(200, productPage(1, 1)));
    DeveloperLogCapture capture;
    search->onQueryChanged("AB");
    clock.advance(200);
    waitFor(PaginatedSearchStatus::success);
    QStringList lines;
    for (const QString &line : DeveloperLogCapture::lines())
        if (line.startsWith("[InfinitePaginationSearchCubit] "))
            lines << line.mid(QStringLiteral("[InfinitePaginationSearchCubit] ").size());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "onQueryChanged: AB");
    EXPECT_EQ(lines[1], "Search run #0 \"ab\" debounced execution starting");
    EXPECT_EQ(lines[2], "Search run #0 \"ab\" completed successfully");
    const QString start = search->searchRuns()[0].startTime.toIso8601();
    EXPECT_EQ(lines[3], "\n{id: 0, query: ab, startTime: " + start + ", endTime: " +
                            search->searchRuns()[0].endTime->toIso8601() + ", duration: 200, status: completed}\n");

    // A page asked while a run waits is silent; while a filter change waits, it is refused.
    capture.lines().clear();
    search->onQueryChanged("cd");
    search->onFetchPage(2);
    search->onSearchCleared();
    search->onFilterChanged(state().filter.with({"x"}));
    search->onFetchPage(2);
    lines.clear();
    for (const QString &line : DeveloperLogCapture::lines())
        lines << line.mid(QStringLiteral("[InfinitePaginationSearchCubit] ").size());
    EXPECT_EQ(lines, QStringList({"onQueryChanged: cd", "onFetchPage: 2, state.searchText: ",
                                  "onFetchPage: 2 - _filterChangeDebouncer.isRunning: true || "
                                  "_searchDebouncer.isRunning: false"}));
    EXPECT_EQ(state().status, PaginatedSearchStatus::initial);
}

// ---- filter values

TEST(FilterValueTest, ActiveCountsFollowTheKindsAndTheShowFlag) {
    using Children = QList<ListFilterValue<QString>>;
    const Children children{ListFilterValue<QString>({"m1", "m2"}, false, "a"), ListFilterValue<QString>({"m3"}, false, "b")};
    struct Case {
        const char *name;
        qint64 expected;
        std::function<qint64()> count;
    } cases[] = {
        {"shown list of three", 3, [] { return ListFilterValue<QString>({"a", "b", "c"}, true).activeCount(); }},
        {"hidden list of three", 0, [] { return ListFilterValue<QString>({"a", "b", "c"}, false).activeCount(); }},
        {"parent counts its children", 3,
         [&] { return ListFilterValue<QString>({"a", "b"}, true, std::nullopt, children).activeCount(); }},
        {"a wrapped nothing", 0, [] { return NullableFilterValue<int>::value(std::nullopt, true).activeCount(); }},
        {"a wrapped value", 1, [] { return NullableFilterValue<int>::value(7, true).activeCount(); }},
        {"true flag", 1, [] { return toFilterValue(true, true).activeCount(); }},
        {"false flag", 0, [] { return toFilterValue(false, true).activeCount(); }},
        {"hidden true flag", 0, [] { return toFilterValue(true, false).activeCount(); }},
    };
    for (const Case &c : cases) EXPECT_EQ(c.count(), c.expected) << c.name;

    const ListFilterValue<QString> parent({"a", "b"}, true, std::nullopt, children);
    EXPECT_TRUE(parent.hasChildValue("m3"));
    EXPECT_EQ(parent.getChildValue("b")->value(), QList<QString>{"m3"});
    EXPECT_FALSE(parent.getChildValue("c"));
    EXPECT_FALSE(ListFilterValue<QString>({"a"}).getChildValue("a"));
    EXPECT_FALSE(ListFilterValue<QString>({"a"}).hasChildValue("a"));
}

TEST(FilterValueTest, CopiesKeepTheShowFlagAndFollowTheWrappedConvention) {
    NullableFilterValue<int> v = NullableFilterValue<int>::value(std::nullopt, true);
    v = v.copyWith(Wrapped<int>{5});
    EXPECT_EQ(v.activeCount(), 1);
    v = v.copyWith();
    EXPECT_EQ(v.activeCount(), 1);
    v = v.copyWith(Wrapped<int>{});
    EXPECT_EQ(v.activeCount(), 0);
    EXPECT_TRUE(v.show());

    ListFilterValue<QString> hidden({"a"}, false, "k");
    for (int i = 0; i < 3; ++i) hidden = hidden.copyWith(QList<QString>{"a", "b"});
    EXPECT_FALSE(hidden.show());
    EXPECT_EQ(hidden.key(), "k");
    EXPECT_EQ(hidden.activeCount(), 0);
    EXPECT_EQ(BoolFilterValue(false, true).copyWith(true), BoolFilterValue(true, true));

    // Filters built alike are equal; the empty filter shows and counts nothing.
    EXPECT_EQ(UidFilter{}.with({"x"}), UidFilter{}.with({"x"}));
    EXPECT_FALSE(UidFilter{}.with({"x"}) == UidFilter{}.with({"y"}));
    EXPECT_TRUE(UidFilter{}.isAnyShown());
    EXPECT_EQ(filterActiveCount(NoFilter{}), 0);
    EXPECT_FALSE(filterIsAnyShown(NoFilter{}));
}

TEST(FilterValueTest, TheDebuggingTextsReadAsDeclared) {
    EXPECT_EQ(BoolFilterValue(true, false).toString(), "value: true\nshow: false\ncount: 1\nvisibleCount:0");
    EXPECT_EQ(UidFilter{}.with({"a", "b"}).toString(),
              "\n[\nvalue: [a, b]\nshow: true\ncount: 2\nvisibleCount:2\n]\n");
}

} // namespace
