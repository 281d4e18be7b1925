// The touch navigation column over the stand-in backend: the parked orders count with its
// badge, its timer on the fake clock, offline and signed-out refreshes, the till dot and the
// customer search of the bar.
#include "features/customers/customer_services.h"
#include "features/sale/open_sale_fixture.h"
#include "features/till/till_cubit.h"
#include "pages/sale/touch/features/nav_bar/nav_bar_cubit.h"
#include "pages/sale/touch/features/nav_bar/nav_bar_widget.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <gtest/gtest.h>

namespace palvik::test {
namespace {


// Records the customers dialogs the bar opens; the search creates a customer when told.
class BarCustomerServices final : public CustomerServices {
public:
    QStringList opened;
    std::optional<Customer> creates;
    // Whether the search's route was still pending when the information opened.
    bool searchOpenAtInfo = true;
    QPointer<QWidget> searchContent;

    QCoro::Task<> openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args) override {
        opened << "search:" + args.dialogTitle;
        auto *content = new QWidget;
        searchContent = content;
        RouteOptions options;
        options.name = QStringLiteral("BarCustomerSearch");
        QCoro::Task<std::optional<bool>> shown = RouteHost::open<bool>(from, content, options);
        if (creates) args.onCustomerCreated(content, *creates);
        co_await std::move(shown);
    }
    QCoro::Task<std::optional<CustomerInfoDialogResult>> openCustomerInfoDialog(QWidget *, QString customerUid,
                                                                                bool) override {
        searchOpenAtInfo = searchContent && Route::of(searchContent) && Route::of(searchContent)->isPending();
        opened << "info:" + customerUid;
        co_return std::nullopt;
    }
};

class TouchNavBarTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        NavBarWidget::registerViews();
        signInSeller();
        CustomerServices::install(&customers);
        // The demo tenant's own parked orders take no part.
        backend.tenant().orders.removeIf(
            [](const api::OrderResponseSchema &o) { return o.orderState == api::OrderOrderStateENUM::parked; });
    }
    void TearDown() override {
        CustomerServices::install(nullptr);
        for (const char *name : {"TouchModeView", "NavBarWidget"}) AppViewRegistry::instance().unregister(name);
        TouchSaleProviders::setFactory(TouchSaleProviders::Slot::navBar, nullptr);
        OpenSaleDialogTest::TearDown();
    }

    NavBarWidget *showBar() {
        host->setPage(buildTouchModePage(window.get()));
        settle();
        bar = window->findChild<NavBarWidget *>();
        return bar && bar->cubit() ? bar : nullptr;
    }
    QList<devbackend::BackendRequest> counts() const { return requestsTo("POST", "/orders/search/counts"); }
    bool waitForCounts(int n) { return QTest::qWaitFor([&] { return counts().size() >= n; }, 5000); }
    // Puts parked orders of the store into the tenant until it holds n.
    void setParked(int n) {
        backend.tenant().orders.removeIf(
            [](const api::OrderResponseSchema &o) { return o.orderState == api::OrderOrderStateENUM::parked; });
        for (int i = 0; i < n; ++i) addOrder(QString::number(9000 + i), 100, api::OrderOrderStateENUM::parked);
    }
    // A forced refresh, waited for.
    void refresh() {
        const int before = int(counts().size());
        bar->cubit()->onForceRefreshData();
        ASSERT_TRUE(waitForCounts(before + 1));
        settle();
    }
    NavBarButtonNotificationWidget *badge() const {
        return bar->button(NavBarWidget::Button::parked)->badge();
    }

    BarCustomerServices customers;
    NavBarWidget *bar = nullptr;
};

TEST_F(TouchNavBarTest, TheParkedCountOfTheStoreShowsOnTheBadge) {
    setParked(3);
    ASSERT_NE(showBar(), nullptr);
    ASSERT_TRUE(waitForCounts(1)) << "created: the first refresh at once";
    const devbackend::BackendRequest first = counts().first();
    EXPECT_EQ(first.path, "/tenants/" + backend.script().tenantUid + "/orders/search/counts");
    const nlohmann::json expected = {{"queries",
                            {{{"queryKey", "parked"},
                              {"query",
                               {{"storeUids", {backend.script().storeUid.toStdString()}},
                                {"orderStates", {"PARKED"}}}}}}}};
    EXPECT_EQ(bodyOf(first), expected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge()->isVisible(); }, 5000));
    EXPECT_EQ(badge()->text(), "3");
    saveScreenshot(window.get(), "touch_nav_bar_badge");

    struct Case {
        int parked;
        bool shown;
        const char *text;
    };
    for (const Case &c : {Case{0, false, ""}, Case{7, true, "7"}, Case{99, true, "99"}, Case{100, true, "99+"}}) {
        setParked(c.parked);
        refresh();
        EXPECT_EQ(bar->cubit()->state().parkedOrdersCount(), c.parked);
        EXPECT_EQ(badge()->isVisible(), c.shown) << c.parked;
        if (c.shown) EXPECT_EQ(badge()->text(), c.text) << c.parked;
    }
    // The badge sits in the button's top right corner.
    QWidget *button = bar->button(NavBarWidget::Button::parked);
    EXPECT_EQ(badge()->geometry().right(), static_cast<NavBarButtonWidget *>(button)->faceRect().right() - 4);
    EXPECT_EQ(badge()->height(), 24);
}

TEST_F(TouchNavBarTest, AFailedRefreshHidesTheBadgeUntilTheNextSuccess) {
    setParked(5);
    ASSERT_NE(showBar(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge()->isVisible(); }, 5000));
    backend.failNext("POST", "/tenants/{t}/orders/search/counts", 500, "ErrInternal", "Counts are down");
    refresh();
    EXPECT_TRUE(bar->cubit()->state().orderCounts.isError());
    EXPECT_FALSE(badge()->isVisible());
    EXPECT_EQ(bannerText(), "") << "a failed count is no message";
    refresh();
    EXPECT_TRUE(badge()->isVisible());
    EXPECT_EQ(badge()->text(), "5");
}

TEST_F(TouchNavBarTest, TheTimerReadsEveryMinuteOnlyWhileOnlineAndSignedIn) {
    ASSERT_NE(showBar(), nullptr);
    ASSERT_TRUE(waitForCounts(1));
    clock.advance(59999);
    settle();
    EXPECT_EQ(counts().size(), 1);
    clock.advance(1);
    ASSERT_TRUE(waitForCounts(2));

    // Offline: the ticks keep coming and send nothing; the first tick online reads again.
    network.online = false;
    clock.advance(120000);
    settle();
    EXPECT_EQ(counts().size(), 2);
    network.online = true;
    clock.advance(60000);
    ASSERT_TRUE(waitForCounts(3));

    // Signed out: nothing either.
    UserManager::instance().clearUser();
    clock.advance(60000);
    settle();
    EXPECT_EQ(counts().size(), 3);
    signInSeller();

    // A forced refresh half-way reads at once and starts the minute over.
    clock.advance(30000);
    refresh();
    EXPECT_EQ(counts().size(), 4);
    clock.advance(59000);
    settle();
    EXPECT_EQ(counts().size(), 4) << "the old period was dropped";
    clock.advance(1000);
    ASSERT_TRUE(waitForCounts(5));
}

TEST_F(TouchNavBarTest, AnAnswerAfterSignOutOrCloseIsDropped) {
    setParked(2);
    ASSERT_NE(showBar(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge()->isVisible(); }, 5000));
    const NavBarState before = bar->cubit()->state();

    setParked(8);
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/orders/search/counts");
    bar->cubit()->onForceRefreshData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    UserManager::instance().clearUser();
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counts().size() == 2; }, 5000));
    for (int i = 0; i < 20; ++i) settle();
    EXPECT_EQ(bar->cubit()->state(), before);
    EXPECT_EQ(badge()->text(), "2");

    // Closed with the page: its timer stops.
    signInSeller();
    QPointer<NavBarCubit> cubit = bar->cubit();
    host->setPage(new QWidget);
    settle();
    ASSERT_TRUE(!cubit || cubit->isClosed());
    const qsizetype sent = counts().size();
    clock.advance(180000);
    settle();
    EXPECT_EQ(counts().size(), sent);
}

TEST_F(TouchNavBarTest, TheTillDotFollowsTheTillAndIsRedWithoutData) {
    ASSERT_NE(showBar(), nullptr);
    NavBarButtonIndicatorWidget *dot = bar->button(NavBarWidget::Button::till)->indicator();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->color(), QColor::fromRgba(0xFFD5110F));
    EXPECT_TRUE(dot->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(dot->focusPolicy(), Qt::NoFocus);
    runTask(scope->tillCubit().onFetchTill());
    settle();
    ASSERT_TRUE(scope->tillCubit().state().tillData.data);
    const TillStatusENUM status = scope->tillCubit().state().tillData.data->cashReport.status;
    const QRgb expected = status == TillStatusENUM::open               ? 0xFF089F3F
                          : status == TillStatusENUM::closedNotCounted ? 0xFFF78707
                                                                       : 0xFFD5110F;
    EXPECT_EQ(dot->color(), QColor::fromRgba(expected));
}

TEST_F(TouchNavBarTest, ACustomerCreatedInTheSearchClosesItAndOpensItsInformation) {
    ASSERT_NE(showBar(), nullptr);
    Customer created;
    created.customerUid = "customer-new";
    customers.creates = created;
    clickOn(bar->button(NavBarWidget::Button::customers));
    ASSERT_TRUE(QTest::qWaitFor([&] { return customers.opened.size() == 2; }, 5000));
    EXPECT_EQ(customers.opened, (QStringList{"search:Customers", "info:customer-new"}));
    EXPECT_FALSE(customers.searchOpenAtInfo) << "the search closed first";

    // The buttons top to bottom, log out last in danger style.
    QStringList labels;
    int lastY = -1;
    for (NavBarWidget::Button b : {NavBarWidget::Button::parked, NavBarWidget::Button::confirmed,
                                   NavBarWidget::Button::settled, NavBarWidget::Button::customers,
                                   NavBarWidget::Button::till, NavBarWidget::Button::more,
                                   NavBarWidget::Button::logOut}) {
        NavBarButtonWidget *w = bar->button(b);
        labels << w->label();
        EXPECT_GT(w->y(), lastY);
        lastY = w->y();
        EXPECT_EQ(w->faceRect().height() * 4, w->faceRect().width() * 3) << w->label().toStdString();
    }
    EXPECT_EQ(labels, (QStringList{"Parked", "Confirmed", "Settled", "Customers", "Till", "More", "Log out"}));
    EXPECT_TRUE(bar->button(NavBarWidget::Button::logOut)->isDanger());
}

} // namespace
} // namespace palvik::test
