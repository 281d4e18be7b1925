// The order search dialog against the stand-in, keys sent to the window on the fake clock: Enter
// looks the number up as typed (none, one, several, a scanner's burst), the newest search wins,
// the valid-until header's sort cycle, the store column, the total footer and the header rules.
#include "core/keys/scan_detector.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "features/orders/search/order_search_view.h"
#include "features/orders/ui_functions/open_order_search_dialog.h"
#include "order_search_fixture.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString store = QStringLiteral("dev-store-1");

class OrderSearchViewTest : public OrderScreensFixture {
protected:
    // Opens the dialog and waits for its first page.
    OrderSearchView *openDialog(OrderSearchFilter filter, QString sortBy = QStringLiteral("settledAt"),
                                std::function<void(OrderSearchViewArgs &)> adjust = {}) {
        OrderSearchDialogArgs args;
        args.title = QStringLiteral("Settled orders");
        args.view.filter = std::move(filter);
        args.view.sortBy = std::move(sortBy);
        if (adjust) adjust(args.view);
        openOrderSearchDialog(host->page(), std::move(args));
        OrderSearchView *view = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                Route *route = topRoute();
                view = route ? route->content()->findChild<OrderSearchView *>() : nullptr;
                return view && view->listView()->searchField()->lineEdit()->hasFocus();
            },
            5000));
        if (view) waitForSuccess(view);
        return view;
    }
    void waitForSuccess(OrderSearchView *view) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; },
                                    5000))
            << int(view->cubit()->state().status);
        QCoreApplication::processEvents();
    }
    static QStringList numbersShown(OrderSearchView *view) {
        QStringList out;
        for (const Order &o : view->cubit()->state().result.allItems) out << o.orderNumber;
        return out;
    }
    static QStringList headerLabels(OrderSearchView *view) {
        QStringList out;
        if (!view->listHeader()) return out;
        for (QLabel *l : view->listHeader()->findChildren<QLabel *>())
            if (!l->text().isEmpty()) out << l->text();
        return out;
    }
};

TEST_F(OrderSearchViewTest, EnterWithoutAMatchLooksUpBothNumbersAsTypedThenSearchesTheList) {
    addOrder("1001");
    OrderSearchView *view = openDialog(OrderSearchFilter::settledOrders({store}));
    ASSERT_TRUE(view);
    const int before = int(searches().size());
    EXPECT_EQ(before, 1);

    // Only blanks: nothing at all.
    typeText(input(), "   ");
    keyTap(input(), Qt::Key_Return);
    EXPECT_FALSE(QTest::qWaitFor([&] { return searches().size() > before; }, 50));
    for (int i = 0; i < 3; ++i) keyTap(input(), Qt::Key_Backspace);

    typeText(input(), "  4711 ");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForSearches(before + 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Unable to get order   4711 "; }, 5000)) << bannerText().toStdString();
    const auto lookups = searches().mid(before);
    EXPECT_EQ(bodyOf(lookups[0]), nlohmann::json({{"orderNumber", "  4711 "}}));
    EXPECT_EQ(queryOf(lookups[0], "pageNumber"), "1");
    EXPECT_EQ(queryOf(lookups[0], "pageSize"), "1");
    EXPECT_EQ(bodyOf(lookups[1]), nlohmann::json({{"serviceNumber", "  4711 "}}));
    EXPECT_EQ(queryOf(lookups[1], "pageSize"), "30");
    EXPECT_EQ(searches().size(), before + 2);

    // Then the ordinary search, once, after its pause.
    clock.advance(200);
    ASSERT_TRUE(waitForSearches(before + 3));
    EXPECT_EQ(bodyOf(searches().last())["query"], "4711");
    waitForSuccess(view);
    EXPECT_FALSE(QTest::qWaitFor([&] { return searches().size() > before + 3; }, 50));
    EXPECT_TRUE(services.opened.isEmpty());
}

TEST_F(OrderSearchViewTest, SeveralOrdersOfAServiceNumberOfferAChoiceWhoseClosingRefocusesTheField) {
    setServiceNumber(addOrder("2001"), "4711");
    setServiceNumber(addOrder("2002", 5000, api::OrderOrderStateENUM::parked), "4711");
    addOrder("2003");
    OrderSearchView *view = openDialog(OrderSearchFilter::settledOrders({store}));
    ASSERT_TRUE(view);
    const int before = int(searches().size());

    typeText(input(), "  4711 ");
    keyTap(input(), Qt::Key_Return);
    Route *choice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            choice = topRoute();
            return choice && choice->name() == "OrderSelectionDialog";
        },
        5000));
    settle();
    const QStringList titles = [&] {
        QStringList out;
        for (QLabel *l : choice->content()->findChildren<QLabel *>()) out << l->text();
        return out;
    }();
    EXPECT_TRUE(titles.contains("Orders for service number   4711 ")) << titles.join('|').toStdString();
    EXPECT_TRUE(titles.contains("2001"));
    EXPECT_TRUE(titles.contains("2002"));
    EXPECT_FALSE(titles.contains("2003"));
    saveScreenshot(window.get(), "OrderSelectionDialog");

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    clock.advance(300);
    EXPECT_FALSE(QTest::qWaitFor([&] { return searches().size() > before + 2; }, 50));
    // The list as it was: the settled orders (the parked one only came up by its service number).
    EXPECT_EQ(numbersShown(view), (QStringList{"2003", "2001"}));
    EXPECT_TRUE(services.opened.isEmpty());
}

TEST_F(OrderSearchViewTest, OneMatchOpensTheDetailsAndAChangeRefreshesTheListOnce) {
    addOrder("4711");
    addOrder("4712");
    services.answer = true;
    OrderSearchView *view = openDialog(OrderSearchFilter::settledOrders({store}));
    ASSERT_TRUE(view);
    const int before = int(searches().size());
    typeText(input(), "  4711 ");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.opened.isEmpty(); }, 5000));
    EXPECT_EQ(services.opened.first().orderNumber, "4711");
    ASSERT_TRUE(waitForSearches(before + 2));
    waitForSuccess(view);
    clock.advance(300);
    EXPECT_FALSE(QTest::qWaitFor([&] { return searches().size() > before + 2; }, 50));
    // The lookup by order number, then one refresh of the list; no service number lookup.
    const auto sent = searches().mid(before);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(bodyOf(sent[0]), nlohmann::json({{"orderNumber", "  4711 "}}));
    EXPECT_EQ(bodyOf(sent[1])["query"], "");
    EXPECT_EQ(services.opened.size(), 1);
}

TEST_F(OrderSearchViewTest, AScannersBurstReachesTheFieldAndItsEnterLooksTheNumberUp) {
    ScanDetector::instance().init();
    ScanDetector::instance().tracker().reset();
    addOrder("4711");
    OrderSearchView *view = openDialog(OrderSearchFilter::settledOrders({store}));
    ASSERT_TRUE(view);
    const int before = int(searches().size());
    ulong stamp = 9'000'000;
    for (const QChar c : QStringLiteral("4711")) {
        postStampedKeyTap(input(), Qt::Key(Qt::Key_0 + (c.unicode() - '0')), QString(c), stamp);
        stamp += 10;
    }
    postStampedKeyTap(input(), Qt::Key_Return, QStringLiteral("\r"), stamp);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->listView()->searchField()->text(), "4711");
    ASSERT_TRUE(ScanDetector::instance().lastEnterEvaluation());
    EXPECT_TRUE(ScanDetector::instance().lastEnterEvaluation()->detectedAsScan);
    EXPECT_FALSE(ScanDetector::instance().lastEnterEvaluation()->suppressed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.opened.isEmpty(); }, 5000));
    clock.advance(300);
    EXPECT_FALSE(QTest::qWaitFor([&] { return searches().size() > before + 1; }, 50));
    const auto sent = searches().mid(before);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(bodyOf(sent[0]), nlohmann::json({{"orderNumber", "4711"}}));
}

TEST_F(OrderSearchViewTest, TheNewestSearchWinsAndASearchHeldAtEnterNeverPaints) {
    api::OrderResponseSchema &abba = addOrder("3001");
    abba.customerAddress.displayName = "Abba Hansen";
    api::OrderResponseSchema &abc = addOrder("3002");
    abc.customerAddress.displayName = "Abc Olsen";
    OrderSearchView *view = openDialog(OrderSearchFilter::settledOrders({store}));
    ASSERT_TRUE(view);
    const int before = int(searches().size());
    const QString pattern = "/tenants/{tenantUid}/orders/search";

    backend.delayNext("POST", pattern, 1000);
    typeText(input(), "ab");
    clock.advance(200);
    ASSERT_TRUE(waitForSearches(before + 1));
    typeText(input(), "c");
    clock.advance(200);
    ASSERT_TRUE(waitForSearches(before + 2));
    waitForSuccess(view);
    EXPECT_EQ(numbersShown(view), QStringList{"3002"});
    // The held answer of "ab" goes out to a connection the client has closed.
    clock.advance(1000);
    EXPECT_FALSE(QTest::qWaitFor([&] { return numbersShown(view) != QStringList{"3002"}; }, 50));
    EXPECT_EQ(view->cubit()->state().totalCount, 1);
    EXPECT_EQ(view->cubit()->state().searchText, "abc");

    // A search still held when Enter is pressed: its answer never shows.
    backend.delayNext("POST", pattern, 100);
    keyTap(input(), Qt::Key_Backspace);
    keyTap(input(), Qt::Key_Backspace);
    clock.advance(200);
    ASSERT_TRUE(waitForSearches(before + 3));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Unable to get order a"; }, 5000)) << bannerText().toStdString();
    clock.advance(100);
    EXPECT_FALSE(QTest::qWaitFor([&] { return numbersShown(view) != QStringList{"3002"}; }, 50));
    EXPECT_EQ(view->cubit()->state().status, PaginatedSearchStatus::success);
}

TEST_F(OrderSearchViewTest, TheValidUntilHeaderSortsAscendingThenDescendingThenAsTheCallerSaid) {
    addOrder("5001", 1000, api::OrderOrderStateENUM::parked);
    OrderSearchView *view = openDialog(OrderSearchFilter::parkedOrders({store}), "lastModifiedAt");
    ASSERT_TRUE(view);
    const QList<std::pair<QString, QString>> expected{
        {"validUntil", "ASC"}, {"validUntil", "DESC"}, {"lastModifiedAt", "DESC"}};
    const QList<HeaderSortStateENUM> arrows{HeaderSortStateENUM::ascending, HeaderSortStateENUM::descending,
                                            HeaderSortStateENUM::none};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const int before = int(searches().size());
        auto *sort = view->listHeader()->findChild<GlobalHeaderSortWidget *>("validUntilSort");
        ASSERT_TRUE(sort);
        clickOn(sort);
        ASSERT_TRUE(waitForSearches(before + 1));
        EXPECT_EQ(queryOf(searches().last(), "sortBy"), expected[i].first);
        EXPECT_EQ(queryOf(searches().last(), "sortDirection"), expected[i].second);
        EXPECT_EQ(queryOf(searches().last(), "pageNumber"), "1");
        waitForSuccess(view);
        EXPECT_EQ(view->cubit()->state().getSortStateForField("validUntil"), arrows[i]);
    }
}

TEST_F(OrderSearchViewTest, OneStoreHidesTheStoreColumnAndItsHeader) {
    addOrder("6001");
    for (const bool oneStore : {true, false}) {
        SCOPED_TRACE(oneStore);
        OrderSearchView *view =
            openDialog(OrderSearchFilter::settledOrders(oneStore ? QList<QString>{store} : QList<QString>{store, "x"}));
        ASSERT_TRUE(view);
        EXPECT_EQ(headerLabels(view).contains("Store"), !oneStore) << headerLabels(view).join('|').toStdString();
        EXPECT_TRUE(headerLabels(view).contains("Order number"));
        EXPECT_TRUE(headerLabels(view).contains("Settled"));
        const GlobalListItemBodyOrderArgs shown = orderSearchColumns(view->cubit()->state().filter, false, false);
        EXPECT_EQ(shown.showStore, !oneStore);
        if (!oneStore) saveScreenshot(window.get(), "OrderSearchDialog");
        topRoute()->dismiss();
        settle();
    }
}

TEST_F(OrderSearchViewTest, TheFooterTotalsTheLoadedOrdersOfARangeShorterThanADay) {
    addOrder("7001", 100050);
    addOrder("7002", 20000);
    const DateRange today = DateRange::today();
    DateRange week = today;
    week.end = today.start->addSeconds(7 * 24 * 3600);
    struct Case {
        const char *name;
        DateRange range;
        bool shown;
    } cases[] = {{"today", today, true}, {"a week", week, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OrderSearchView *view = openDialog(
            OrderSearchFilter::settledOrders({store}).copyWith({.createdAt = wrapped(std::optional(c.range))}));
        ASSERT_TRUE(view);
        EXPECT_EQ(numbersShown(view).size(), 2);
        EXPECT_EQ(view->footer()->isVisible(), c.shown);
        if (c.shown) {
            auto *total = view->footer()->findChild<QLabel *>("orderSearchFooterTotal");
            ASSERT_TRUE(total);
            EXPECT_EQ(total->text(), "1 200,50");
            saveScreenshot(window.get(), "OrderSearchDialogFooter");
        }
        topRoute()->dismiss();
        settle();
    }
    // No order: no footer.
    backend.tenant().orders.clear();
    OrderSearchView *view = openDialog(OrderSearchFilter::settledOrders({store}).copyWith({.createdAt = wrapped(std::optional(today))}));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->footer()->isVisible());
    saveScreenshot(window.get(), "OrderSearchDialogEmpty");
}

TEST_F(OrderSearchViewTest, ACustomBodyWithoutHeaderColumnsHasNoHeader) {
    addOrder("8001");
    OrderSearchView *custom = openDialog(OrderSearchFilter::settledOrders({store}), "settledAt", [](OrderSearchViewArgs &a) {
        a.itemBodyBuilder = [](QWidget *, const Order &o) -> QWidget * { return new QLabel(o.orderNumber); };
    });
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->listHeader(), nullptr);
}

} // namespace
