// The ready-made order searches on the stand-in: each one's title, preset and first sort; the
// confirmed and parked rows' actions; which row taps refresh the list afterwards.
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/global_text_field_widget.h"
#include "features/orders/order_handling_open/order_handling_open_dialog.h"
#include "features/orders/search/order_search_view.h"
#include "features/orders/ui_functions/ready_made_order_searches.h"
#include "features/sale/sale_services.h"
#include "features/sale/sale_state.h"
#include "order_handling_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString store = QStringLiteral("dev-store-1");

class RecordingSale final : public SaleServices {
public:
    Cubit<SaleState> holder{SaleState{}};
    QStringList log;
    Cubit<SaleState> &saleStateHolder() override { return holder; }
    QCoro::Task<> onOpenOrder(QWidget *, Order order, std::optional<bool>, bool) override {
        log << QStringLiteral("open ") + order.orderNumber;
        co_return;
    }
};

// The search dialog on top once its first page is in.
OrderSearchView *waitForSearchView(RouteHost *host) {
    OrderSearchView *view = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            Route *route = host->topRoute();
            view = route && route->name() == "OrderSearchDialog" ? route->content()->findChild<OrderSearchView *>()
                                                                 : nullptr;
            return view && view->cubit()->state().status == PaginatedSearchStatus::success;
        },
        5000));
    QCoreApplication::processEvents();
    return view;
}

QStringList labelsOf(QWidget *w) {
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>()) out << l->text();
    return out;
}

class ReadyMadeOrderSearchesTest : public OrderHandlingFixture {
protected:
    void SetUp() override {
        OrderHandlingFixture::SetUp();
        SaleServices::install(&sale);
    }
    void TearDown() override {
        OrderHandlingFixture::TearDown();
        SaleServices::install(nullptr);
    }
    OrderSearchView *open(QCoro::Task<std::optional<Order>> task) {
        keep([](QCoro::Task<std::optional<Order>> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task)));
        return waitForSearchView(host);
    }
    GlobalListItem *firstRow(OrderSearchView *view) {
        GlobalListItem *row = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto rows = view->listView()->findChildren<GlobalListItem *>();
                row = rows.isEmpty() ? nullptr : rows.first();
                return row && row->isVisible();
            },
            3000));
        return row;
    }
    RecordingSale sale;
};

TEST_F(ReadyMadeOrderSearchesTest, EachSearchHasItsTitlePresetAndFirstSort) {
    struct Case {
        ReadyMadeOrderSearchKind kind;
        QString title;
        OrderSearchFilter preset;
        QString sortBy;
        QString sortDirection;
    };
    const QList<Case> cases{
        {ReadyMadeOrderSearchKind::handling, "Packing", OrderSearchFilter::orderHandlings({store}, {handling}),
         "createdAt", "ASC"},
        {ReadyMadeOrderSearchKind::settled, "Settled orders", OrderSearchFilter::settledOrders({store}), "settledAt",
         "DESC"},
        {ReadyMadeOrderSearchKind::confirmed, "Confirmed orders", OrderSearchFilter::confirmedOrders({store}),
         "lastModifiedAt", "DESC"},
        {ReadyMadeOrderSearchKind::parked, "Parked orders", OrderSearchFilter::parkedOrders({store}), "lastModifiedAt",
         "DESC"},
        {ReadyMadeOrderSearchKind::deviations, "Deviation", OrderSearchFilter::deviationsList({store}), "createdAt",
         "ASC"},
        {ReadyMadeOrderSearchKind::soldNotDelivered, "Sold, not delivered", OrderSearchFilter::soldNotDelivered({store}),
         "settledAt", "DESC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        backend.server().clearRequests();
        QCoro::Task<std::optional<Order>> task = [&]() -> QCoro::Task<std::optional<Order>> {
            switch (c.kind) {
            case ReadyMadeOrderSearchKind::handling: return onOpenOrderSearchWithHandling(host->page(), handling);
            case ReadyMadeOrderSearchKind::settled: return onOpenOrderSearchSettled(host->page());
            case ReadyMadeOrderSearchKind::confirmed: return onOpenOrderSearchConfirmed(host->page());
            case ReadyMadeOrderSearchKind::parked: return onOpenOrderSearchParked(host->page());
            case ReadyMadeOrderSearchKind::deviations: return onOpenOrderSearchDeviations(host->page());
            case ReadyMadeOrderSearchKind::soldNotDelivered: return onOpenOrderSearchSoldNotDelivered(host->page());
            }
            return onOpenOrderSearchParked(host->page());
        }();
        OrderSearchView *view = open(std::move(task));
        ASSERT_TRUE(view);
        if (c.kind == ReadyMadeOrderSearchKind::handling) saveScreenshot(window.get(), "ready_made_search_handling");
        EXPECT_TRUE(labelsOf(topRoute()->content()).contains(c.title));
        EXPECT_EQ(view->cubit()->state().filter, c.preset);
        ASSERT_FALSE(searches().isEmpty());
        EXPECT_EQ(queryOf(searches().first(), "sortBy"), c.sortBy);
        EXPECT_EQ(queryOf(searches().first(), "sortDirection"), c.sortDirection);
        topRoute()->dismiss();
        settle();
    }
}

TEST_F(ReadyMadeOrderSearchesTest, SettledSearchSearchesTheInitialTextAtOnce) {
    addOrder("4711");
    OrderSearchView *view = open(onOpenOrderSearchSettled(host->page(), QStringLiteral("4711")));
    ASSERT_TRUE(view);
    ASSERT_FALSE(searches().isEmpty());
    EXPECT_EQ(bodyOf(searches().first())["query"], "4711");
}

TEST_F(ReadyMadeOrderSearchesTest, OpenIsDisabledForTheSaleOrderAndForCompleteOrCanceledOrders) {
    Order inSale;
    inSale.orderUid = "in-sale";
    inSale.orderState = OrderOrderStateENUM::confirmed;
    SaleState s;
    s.order.data = inSale;
    sale.holder.emit(s);
    const OrderSearchDialogArgs args =
        readyMadeOrderSearchDialogArgs(readyMadeOrderSearch(ReadyMadeOrderSearchKind::confirmed, store));
    ASSERT_TRUE(args.view.itemActionsBuilder);
    const QList<std::tuple<QString, OrderOrderStateENUM, bool>> cases{
        {"in-sale", OrderOrderStateENUM::confirmed, true},  {"other", OrderOrderStateENUM::confirmed, false},
        {"other", OrderOrderStateENUM::open, false},        {"other", OrderOrderStateENUM::parked, false},
        {"other", OrderOrderStateENUM::complete, true},     {"other", OrderOrderStateENUM::canceled, true},
    };
    for (const auto &[uid, state, disabled] : cases) {
        SCOPED_TRACE((uid + " " + QString::number(int(state))).toStdString());
        Order o;
        o.orderUid = uid;
        o.orderState = state;
        const std::vector<GlobalListItemAction> actions = args.view.itemActionsBuilder(host->page(), o);
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].label, QString("Open"));
        EXPECT_EQ(actions[0].shortcutKey, Qt::Key_Return);
        EXPECT_EQ(actions[0].disabled, disabled);
        EXPECT_EQ(actions[1].label, QString("View"));
        EXPECT_EQ(actions[1].shortcutKey, Qt::Key_I);
        EXPECT_FALSE(actions[1].disabled);
    }
    // No other search has row actions.
    for (ReadyMadeOrderSearchKind k : {ReadyMadeOrderSearchKind::handling, ReadyMadeOrderSearchKind::settled,
                                       ReadyMadeOrderSearchKind::deviations, ReadyMadeOrderSearchKind::soldNotDelivered})
        EXPECT_FALSE(readyMadeOrderSearchDialogArgs(readyMadeOrderSearch(k, store)).view.itemActionsBuilder);
    EXPECT_TRUE(
        readyMadeOrderSearchDialogArgs(readyMadeOrderSearch(ReadyMadeOrderSearchKind::parked, store)).view.itemActionsBuilder);
}

TEST_F(ReadyMadeOrderSearchesTest, OpeningAnOpenOrderAsksFirstAndADeclineOpensNothing) {
    const OrderSearchDialogArgs args =
        readyMadeOrderSearchDialogArgs(readyMadeOrderSearch(ReadyMadeOrderSearchKind::parked, store));
    Order parked;
    parked.orderUid = "p";
    parked.orderNumber = "2001";
    parked.orderState = OrderOrderStateENUM::parked;
    args.view.itemActionsBuilder(host->page(), parked)[0].onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale.log.size() == 1; }, 3000));
    EXPECT_EQ(sale.log, QStringList{"open 2001"});

    Order open = parked;
    open.orderNumber = "2002";
    open.orderState = OrderOrderStateENUM::open;
    Route *base = topRoute();
    args.view.itemActionsBuilder(host->page(), open)[0].onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute() != base; }, 3000));
    topRoute()->dismiss();
    settle();
    QTest::qWait(20);
    EXPECT_EQ(sale.log, QStringList{"open 2001"});
}

TEST_F(ReadyMadeOrderSearchesTest, HandlingSearchRefreshesAfterEveryCloseOfTheHandlingDialog) {
    OrderSearchView *view = open(onOpenOrderSearchWithHandling(host->page(), handling));
    ASSERT_TRUE(view);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = int(searches().size());
        GlobalListItem *row = firstRow(view);
        ASSERT_TRUE(row);
        clickOn(row);
        Route *dialog = waitForRoute(OrderHandlingOpenDialog::routeName);
        ASSERT_TRUE(dialog);
        if (round == 0) saveScreenshot(window.get(), "ready_made_search_handling_dialog");
        dialog->dismiss();
        ASSERT_TRUE(waitForSearches(before + 1));
        QTest::qWait(20);
        EXPECT_EQ(searches().size(), before + 1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
    }
}

TEST_F(ReadyMadeOrderSearchesTest, HandlingSearchListsOnlyTheOrdersCarryingTheHandling) {
    api::OrderResponseSchema without = *backend.tenant().order("order-1001");
    without.orderUid = "order-1002";
    without.orderNumber = "1002";
    without.orderhandlings.clear();
    backend.tenant().orders.push_back(without);
    OrderSearchView *view = open(onOpenOrderSearchWithHandling(host->page(), handling));
    ASSERT_TRUE(view);
    ASSERT_TRUE(firstRow(view));
    const QList<Order> listed = view->cubit()->state().result.allItems;
    ASSERT_FALSE(listed.isEmpty());
    ASSERT_LT(listed.size(), backend.tenant().orders.size()) << "the tenant has orders without the handling";
    for (const Order &order : listed)
        EXPECT_TRUE(std::any_of(order.orderhandlings.cbegin(), order.orderhandlings.cend(),
                                [&](const auto &h) { return h.handlingUid == handling.handlingUid; }))
            << order.orderNumber.toStdString();
}

TEST_F(ReadyMadeOrderSearchesTest, SettledSearchRefreshesOnlyAfterAChange) {
    addOrder("4711");
    OrderSearchView *view = open(onOpenOrderSearchSettled(host->page()));
    ASSERT_TRUE(view);
    const int before = int(searches().size());
    services.answer = false;
    GlobalListItem *row = firstRow(view);
    ASSERT_TRUE(row);
    clickOn(row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.opened.size() == 1; }, 3000));
    QTest::qWait(30);
    EXPECT_EQ(searches().size(), before);

    services.answer = true;
    clickOn(firstRow(view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.opened.size() == 2; }, 3000));
    ASSERT_TRUE(waitForSearches(before + 1));
    QTest::qWait(30);
    EXPECT_EQ(searches().size(), before + 1);
}

} // namespace
