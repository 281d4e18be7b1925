// The order handling tiles on the stand-in and the fake clock: the counts request per handling
// and for deviations, the tiles' texts and colours, the 60-second refresh and its pausing by the
// sale and the window, a failed handling list read again first, and the keys of the row layout.
#include "app/app_cubit.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "features/orders/order_handling_tiles/order_handling_tiles_widget.h"
#include "features/sale/sale_state.h"
#include "core/user_manager.h"
#include "order_search_fixture.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString store = QStringLiteral("dev-store-1");

api::HandlingResponseSchema handlingRecord(const QString &uid, const QString &name, bool active = true) {
    api::HandlingResponseSchema h;
    h.handlingUid = uid;
    h.name = name;
    h.active = active;
    return h;
}

class OrderHandlingTilesTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        TeskalUser user;
        user.tenantUid = backend.script().tenantUid;
        user.userName = QStringLiteral("kari");
        UserManager::instance().setUser(user);
        backend.tenant().handlings = QList<api::HandlingResponseSchema>{
            handlingRecord("H1", "Packing"), handlingRecord("H3", "Retired", false), handlingRecord("H2", "Assembly")};
        setDeviationsExtension(false);
    }
    void TearDown() override {
        page = nullptr;
        OrderScreensFixture::TearDown();
    }

    // The holder, the listener and the view on the page; the holder reads at once.
    OrderHandlingTilesWidget *build(bool rowLayout = true, std::function<void()> onArrowDown = {}) {
        cubit = new OrderHandlingTilesCubit(scope->repositories().handlingRepository(),
                                            scope->repositories().orderRepository(), *manager,
                                            UserManager::instance().user());
        OrderHandlingTilesWidgetArgs args;
        args.useRowLayout = rowLayout;
        args.onArrowDown = std::move(onArrowDown);
        auto *tiles = new OrderHandlingTilesWidget(cubit, std::move(args));
        page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto *listener = new OrderHandlingTilesPauseListener(cubit, &scope->appCubit(), &sale, tiles);
        cubit->setParent(listener);
        layout->addWidget(listener);
        layout->addStretch(1);
        host->setPage(page);
        QCoreApplication::processEvents();
        return tiles;
    }
    QList<devbackend::BackendRequest> counts() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/orders/search/counts")) out << r;
        return out;
    }
    QStringList calls() const {
        QStringList out;
        for (const auto &r : backend.requests())
            if (r.path.endsWith("/handlings") || r.path.endsWith("/orders/search/counts")) out << r.method + " " + r.path.section('/', 3);
        return out;
    }
    bool waitForCounts(int n) {
        return QTest::qWaitFor([&] { return counts().size() >= n; }, 5000);
    }
    bool waitForCountsState() {
        return QTest::qWaitFor([&] { return cubit && !cubit->state().ordersCounts.isIdle(); }, 5000);
    }
    static QStringList texts(OrderHandlingTilesWidget *view) {
        QStringList out;
        for (OrderHandlingTileWidget *t : view->tiles()) out << t->titleLabel()->text() + ": " + t->countLabel()->text();
        return out;
    }
    void addWaitingOrder(const QString &number, const QString &handlingUid) {
        api::OrderResponseSchema &o = addOrder(number, 10000, api::OrderOrderStateENUM::confirmed);
        api::OrderHandlingResponseSchema h;
        h.orderHandlingUid = "oh-" + number;
        h.handlingUid = handlingUid;
        h.state = api::HandlingStateENUM::notStarted;
        o.orderhandlings << h;
    }
    void openSale(bool open) {
        SaleState s;
        if (open) {
            Order o;
            o.orderUid = "sale-order";
            s.order = AsyncData<Order>::complete(o);
        }
        sale.emit(s);
        QCoreApplication::processEvents();
    }

    Cubit<SaleState> sale{SaleState{}};
    QPointer<OrderHandlingTilesCubit> cubit;
    QPointer<QWidget> page;
};

TEST_F(OrderHandlingTilesTest, CountsAreAskedPerActiveHandlingThenDeviations) {
    setDeviationsExtension(true);
    addWaitingOrder("2001", "H2");
    addWaitingOrder("2002", "H2");
    addWaitingOrder("2003", "H2");
    addWaitingOrder("2004", "H3");
    backend.tenant().countsLeftOut = {"H1"};
    OrderHandlingTilesWidget *view = build();
    ASSERT_TRUE(waitForCounts(1));
    ASSERT_TRUE(waitForCountsState());
    QCoreApplication::processEvents();
    ASSERT_EQ(counts().size(), 1);
    const nlohmann::json body = bodyOf(counts().first());
    ASSERT_EQ(body["queries"].size(), 3u);
    EXPECT_EQ(body["queries"][0]["queryKey"], "H1");
    EXPECT_EQ(body["queries"][1]["queryKey"], "H2");
    EXPECT_EQ(body["queries"][2]["queryKey"], "deviations");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(body["queries"][i]["query"],
                  nlohmann::json({{"orderTypes", {"ORDER"}},
                                  {"orderHandlingStates", {"NOT_STARTED"}},
                                  {"orderHandlingUids", {i == 0 ? "H1" : "H2"}},
                                  {"deliverFromStoreUids", {store.toStdString()}}}));
    EXPECT_EQ(body["queries"][2]["query"]["hasDeviations"], true);
    EXPECT_FALSE(body.contains("includeDeviations"));

    // The deviation tile first, then the active handlings in the backend's order.
    EXPECT_EQ(texts(view), (QStringList{"Deviation: 0", "Packing: 0 new", "Assembly: 3 new"}));
    const auto tiles = view->tiles();
    EXPECT_EQ(tiles[1]->countLabel()->palette().color(QPalette::WindowText), OrderHandlingTileWidget::noneColor);
    EXPECT_EQ(tiles[2]->countLabel()->palette().color(QPalette::WindowText), OrderHandlingTileWidget::newColor);
    saveScreenshot(window.get(), "order_handling_tiles_row");

    // A failed refresh: no count is known any more, and no banner.
    GlobalBanner::clearBanner();
    backend.failNext("POST", "/tenants/{tenantUid}/orders/search/counts", 500, "ErrInternal", "Down");
    cubit->onForceRefreshData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().ordersCounts.isError(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(view), (QStringList{"Deviation: \u2013", "Packing: \u2013", "Assembly: \u2013"}));
    EXPECT_EQ(bannerText(), QString());
}

TEST_F(OrderHandlingTilesTest, WrapLayoutShowsTheSameTiles) {
    OrderHandlingTilesWidget *view = build(false);
    ASSERT_TRUE(waitForCountsState());
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(view), (QStringList{"Packing: 0 new", "Assembly: 0 new"}));
    // The row of tiles stands in the middle of the grid, as much room left as right.
    const QList<OrderHandlingTileWidget *> shown = view->tiles();
    ASSERT_EQ(shown.size(), 2);
    QWidget *grid = shown.first()->parentWidget();
    const int left = shown.first()->geometry().left();
    const int right = grid->width() - 1 - shown.last()->geometry().right();
    EXPECT_GT(left, 0);
    EXPECT_LE(std::abs(left - right), 1) << left << " " << right;
    EXPECT_EQ(shown.first()->geometry().top(), shown.last()->geometry().top());
    saveScreenshot(window.get(), "order_handling_tiles_wrap");
}

TEST_F(OrderHandlingTilesTest, NoHandlingsAndNoExtensionGiveNoTilesAndNoRequest) {
    backend.tenant().handlings = QList<api::HandlingResponseSchema>{handlingRecord("H3", "Retired", false)};
    OrderHandlingTilesWidget *view = build();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().handlingList.isComplete(); }, 5000));
    clock.advance(OrderHandlingTilesCubit::refreshIntervalMs);
    EXPECT_FALSE(QTest::qWaitFor([&] { return !counts().isEmpty(); }, 50));
    EXPECT_TRUE(view->tiles().isEmpty());
    EXPECT_TRUE(view->findChildren<QLabel *>().isEmpty());

    // With the extension only the deviation tile.
    setDeviationsExtension(true);
    cubit->onForceRefreshData();
    ASSERT_TRUE(waitForCounts(1));
    ASSERT_TRUE(waitForCountsState());
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(view), QStringList{"Deviation: 0"});
}

TEST_F(OrderHandlingTilesTest, TheSaleAndTheWindowPauseTheRefresh) {
    build();
    ASSERT_TRUE(waitForCounts(1));
    clock.advance(OrderHandlingTilesCubit::refreshIntervalMs);
    ASSERT_TRUE(waitForCounts(2));
    clock.advance(10 * 1000);
    openSale(true);
    EXPECT_TRUE(cubit->isPaused());
    clock.advance(50 * 1000);
    EXPECT_FALSE(QTest::qWaitFor([&] { return counts().size() > 2; }, 50));
    // Closing the sale asks at once.
    openSale(false);
    ASSERT_TRUE(waitForCounts(3));
    EXPECT_FALSE(QTest::qWaitFor([&] { return counts().size() > 3; }, 50));

    // Hidden window: paused; shown again: at once.
    AppState hidden = scope->appCubit().state();
    hidden.isAppVisible = false;
    scope->appCubit().emit(hidden);
    clock.advance(OrderHandlingTilesCubit::refreshIntervalMs);
    EXPECT_FALSE(QTest::qWaitFor([&] { return counts().size() > 3; }, 50));
    hidden.isAppVisible = true;
    scope->appCubit().emit(hidden);
    ASSERT_TRUE(waitForCounts(4));

    // Offline: a tick sends nothing.
    network.online = false;
    clock.advance(OrderHandlingTilesCubit::refreshIntervalMs);
    EXPECT_FALSE(QTest::qWaitFor([&] { return counts().size() > 4; }, 50));
}

TEST_F(OrderHandlingTilesTest, AnAnswerThatComesAfterThePauseIsDropped) {
    addWaitingOrder("2001", "H1");
    build();
    ASSERT_TRUE(waitForCountsState());
    const OrderHandlingTilesState before = cubit->state();
    addWaitingOrder("2002", "H1");
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{tenantUid}/orders/search/counts");
    cubit->onForceRefreshData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    openSale(true);
    held.release();
    EXPECT_FALSE(QTest::qWaitFor([&] { return cubit->state() != before; }, 100));
    EXPECT_EQ(cubit->state(), before);
    EXPECT_EQ(cubit->state().getHandlingOrderCount("H1"), 1);
}

TEST_F(OrderHandlingTilesTest, AFailedHandlingListIsReadAgainBeforeTheCounts) {
    backend.failNext("GET", "/tenants/{tenantUid}/handlings", 500, "ErrInternal", "Handlings are down");
    OrderHandlingTilesWidget *view = build();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().handlingList.isError(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bannerText().isEmpty());
    EXPECT_TRUE(view->tiles().isEmpty());
    // The forced refresh after the failed start read the list again and then counted.
    ASSERT_TRUE(waitForCounts(1));
    EXPECT_EQ(calls(), (QStringList{"GET handlings", "GET handlings", "POST orders/search/counts"}));
    ASSERT_TRUE(waitForCountsState());
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(view), (QStringList{"Packing: 0 new", "Assembly: 0 new"}));
}

TEST_F(OrderHandlingTilesTest, ArrowsMoveBetweenTilesDownCallsBackAndEnterOpensTheSearch) {
    setDeviationsExtension(true);
    int downs = 0;
    OrderHandlingTilesWidget *view = build(true, [&] { ++downs; });
    ASSERT_TRUE(waitForCountsState());
    QCoreApplication::processEvents();
    QList<OrderHandlingTileWidget *> tiles = view->tiles();
    ASSERT_EQ(tiles.size(), 3);
    tiles[0]->item()->setFocus();
    QCoreApplication::processEvents();
    keyTap(input(), Qt::Key_Right);
    EXPECT_TRUE(tiles[1]->item()->hasFocus());
    keyTap(input(), Qt::Key_Right);
    EXPECT_TRUE(tiles[2]->item()->hasFocus());
    keyTap(input(), Qt::Key_Left);
    EXPECT_TRUE(tiles[1]->item()->hasFocus());
    keyTap(input(), Qt::Key_Down);
    EXPECT_EQ(downs, 1);

    const int before = int(counts().size());
    keyTap(input(), Qt::Key_Return);
    Route *search = waitForRoute("OrderSearchDialog");
    ASSERT_TRUE(search);
    EXPECT_EQ(counts().size(), before);
    search->dismiss();
    ASSERT_TRUE(waitForCounts(before + 1));
    EXPECT_FALSE(QTest::qWaitFor([&] { return counts().size() > before + 1; }, 50));
}

} // namespace
