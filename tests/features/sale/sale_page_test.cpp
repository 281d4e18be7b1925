// The sale page in both layouts, built from the menu's sale entry: the keyboard tab bar and its
// keys, the till dot, the resume of an open order, and the touch frame.
#include "features/sale/open_sale_fixture.h"
#include "features/sale/recording_order_searches.h"

#include "app/bottom_nav_bar_tab_widget.h"
#include "core/theme/theme_widgets.h"
#include "features/sale/features/more/more_dialog.h"
#include "features/sale/features/return_shortcut/return_shortcut_dialog.h"
#include "features/till/till_cubit.h"
#include "pages/sale/keyboard/features/dashboard/dashboard_page.h"
#include "pages/sale/keyboard/features/nav_bar/sale_app_nav_bar_widget.h"
#include "pages/sale/keyboard/sale_keyboard_mode_view.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QApplication>

using namespace palvik;
using namespace palvik::test;

namespace palvik::test {

class SalePageTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        SaleKeyboardModeView::registerViews();
        OrderServices::install(&searches);
    }
    void TearDown() override {
        AppViewRegistry::instance().unregister("SaleKeyboardModeView");
        AppViewRegistry::instance().unregister("TouchModeView");
        OrderServices::install(nullptr);
        OpenSaleDialogTest::TearDown();
    }
    // The sale page as the menu builds it, shown.
    QWidget *showSalePage() {
        QWidget *view = AppMenuItems::getPageNavigationItem(AppPageENUM::sale).pageBuilder(window.get());
        host->setPage(view);
        settle();
        return view;
    }
    SaleKeyboardModeView *keyboardPage() {
        auto *view = qobject_cast<SaleKeyboardModeView *>(showSalePage());
        if (view) QTest::qWaitFor([&] { return QApplication::focusWidget() == tab(view, SaleNavBarTabENUM::sale); });
        return view;
    }
    static BottomNavBarTabWidget *tab(SaleKeyboardModeView *view, SaleNavBarTabENUM value) {
        return view->navBar()->tab(value);
    }
    void pressAfter(qint64 ms, Qt::Key key) {
        clock.advance(ms);
        keyTap(input(), key);
        settle();
    }
    QString topName() const { return host->topRoute() && host->topRoute()->isPending() ? host->topRoute()->name() : QString(); }
    void closeTop() {
        if (Route *r = host->topRoute()) r->dismiss();
        settle();
    }

    RecordingOrderSearches searches;
};

} // namespace palvik::test

namespace {

TEST_F(SalePageTest, TheKeySequenceOpensTheThemeDialogOnlyWithinASecondAndEscapeTheMenu) {
    SaleKeyboardModeView *view = keyboardPage();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), tab(view, SaleNavBarTabENUM::sale));

    // A pause of 1.2 s before the last key starts over.
    pressAfter(0, Qt::Key_F2);
    pressAfter(900, Qt::Key_F1);
    pressAfter(1200, Qt::Key_F3);
    EXPECT_EQ(topName(), "");

    pressAfter(900, Qt::Key_F2);
    pressAfter(900, Qt::Key_F1);
    pressAfter(900, Qt::Key_F3);
    EXPECT_EQ(topName(), "ChangeToQuelanThemeDialog");
    closeTop();

    tab(view, SaleNavBarTabENUM::sale)->setFocus();
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topName(), "AppMainMenuDialog");
}

TEST_F(SalePageTest, TheTabsSitInOrderAndOpenTheirEntries) {
    SaleKeyboardModeView *view = keyboardPage();
    ASSERT_NE(view, nullptr);
    saveScreenshot(window.get(), "keyboard_sale_page");
    // Left to right, the last two at the right end.
    const QList<SaleNavBarTabENUM> order{SaleNavBarTabENUM::sale,      SaleNavBarTabENUM::parked,
                                         SaleNavBarTabENUM::confirmed, SaleNavBarTabENUM::settled,
                                         SaleNavBarTabENUM::returnExchange, SaleNavBarTabENUM::more,
                                         SaleNavBarTabENUM::till};
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(tab(view, order[i - 1])->x(), tab(view, order[i])->x());
    EXPECT_EQ(tab(view, SaleNavBarTabENUM::till)->geometry().right(), view->navBar()->width() - 1);
    EXPECT_GT(tab(view, SaleNavBarTabENUM::more)->x() - tab(view, SaleNavBarTabENUM::returnExchange)->geometry().right(), 100);

    // Arrow Up without tiles keeps the focus on its tab.
    EXPECT_EQ(view->dashboard()->firstTile(), nullptr);
    keyTap(input(), Qt::Key_Up);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), tab(view, SaleNavBarTabENUM::sale));

    // Each tab by keys: Arrow Right to it, Enter.
    struct Case {
        int rights;
        QString route;
        QString search;
    } cases[] = {{1, "", "parked"},
                 {2, "", "confirmed"},
                 {3, "", "settled -"},
                 {4, ReturnShortcutDialog::routeName, ""},
                 {5, MoreDialog::routeName, ""},
                 {6, "TillStatusDialog", ""},
                 {0, OpenSaleDialog::routeName, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights);
        searches.opened.clear();
        tab(view, SaleNavBarTabENUM::sale)->setFocus();
        for (int i = 0; i < c.rights; ++i) keyTap(input(), Qt::Key_Right);
        keyTap(input(), Qt::Key_Return);
        settle();
        if (!c.route.isEmpty()) {
            ASSERT_NE(waitForRoute(c.route), nullptr);
            closeTop();
        } else {
            EXPECT_EQ(searches.opened, QStringList{c.search});
            EXPECT_EQ(topName(), "");
        }
    }
}

TEST_F(SalePageTest, TheTillDotFollowsTheTillStatus) {
    EXPECT_EQ(tillStatusDotColor(std::nullopt).rgba(), 0xFFD5110F);
    EXPECT_EQ(tillStatusDotColor(TillStatusENUM::open).rgba(), 0xFF089F3F);
    EXPECT_EQ(tillStatusDotColor(TillStatusENUM::closedNotCounted).rgba(), 0xFFF78707);
    EXPECT_EQ(tillStatusDotColor(TillStatusENUM::closed).rgba(), 0xFFD5110F);
    EXPECT_EQ(tillStatusDotColor(TillStatusENUM::unknown).rgba(), 0xFFD5110F);

    SaleKeyboardModeView *view = keyboardPage();
    ASSERT_NE(view, nullptr);
    TillCubit &till = scope->tillCubit();
    struct Case {
        std::optional<TillStatusENUM> status;
        bool notFound;
        QRgb color;
    } cases[] = {{std::nullopt, false, 0xFFD5110F}, {TillStatusENUM::closedNotCounted, false, 0xFFF78707},
                 {TillStatusENUM::open, false, 0xFF089F3F}, {std::nullopt, true, 0xFFD5110F}};
    for (const Case &c : cases) {
        TillState s = till.state().next();
        if (c.notFound) s.tillData = AsyncData<TillData>::failed(TillState::tillNotFound);
        else if (!c.status) s.tillData = AsyncData<TillData>::inProgress();
        else {
            TillData data;
            data.cashReport.status = *c.status;
            s.tillData = AsyncData<TillData>::complete(data);
        }
        till.emit(s);
        EXPECT_EQ(view->navBar()->tillDotColor().rgba(), c.color);
    }
}

TEST_F(SalePageTest, AnOrderRestoredAfterThePageOpenedIsResumedUnlessCoveredOrSettled) {
    struct Case {
        const char *name;
        bool dialogOnTop;
        bool settled;
        bool resumes;
    } cases[] = {{"plain", false, false, true}, {"covered", true, false, false}, {"settled", false, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Order order = openOrder(QString::number(7400 + int(&c - cases)));
        feed([](SaleState &s) { s.initState = AsyncState<>::inProgress(); });
        ASSERT_NE(showSalePage(), nullptr);
        settle();
        EXPECT_EQ(topName(), "");
        if (c.dialogOnTop) running.push_back(AppViewRegistry::instance().openDialog(host->page(), "Cover", "Cover"));
        settle();
        if (c.settled) order.settleState = OrderSettleStateENUM::complete;
        feed([&](SaleState &s) {
            s.initState = AsyncState<>::complete();
            s.order = AsyncData<Order>::complete(order);
        });
        settle();
        if (c.resumes) EXPECT_NE(waitForRoute(OpenSaleDialog::routeName), nullptr);
        else EXPECT_NE(topName(), OpenSaleDialog::routeName);
        for (int i = 0; i < 3 && host->topRoute(); ++i) closeTop();
        host->setPage(new QWidget);
        settle();
    }
}

TEST_F(SalePageTest, TheTouchLayoutShowsThreeColumnsWithoutATabBar) {
    runTask(manager->toggleTouchMode());
    AppMenuItems::setMenuItems(*manager);
    QWidget *page = showSalePage();
    auto *view = page->findChild<TouchModeView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(qobject_cast<ThemeForTouch *>(page));
    EXPECT_EQ(view->findChild<SaleAppNavBarWidget *>(), nullptr);
    EXPECT_EQ(view->navigationColumn()->width(), TouchModeView::navigationColumnWidth);
    const double ratio = double(view->productsColumn()->width()) / view->orderPanel()->width();
    EXPECT_NEAR(ratio, 4.0 / 3.0, 0.02);
    EXPECT_LT(view->navigationColumn()->x(), view->productsColumn()->x());
    EXPECT_LT(view->productsColumn()->x(), view->orderPanel()->x());
    saveScreenshot(window.get(), "touch_sale_page");

    // Holders are made on first use and closed with the page.
    int made = 0;
    TouchSaleProviders::setFactory(TouchSaleProviders::Slot::navBar, [&made](QObject *parent) -> QObject * {
        ++made;
        return new Cubit<int>(0, parent);
    });
    EXPECT_EQ(view->providers()->holder(TouchSaleProviders::Slot::quickSaleCategory), nullptr);
    QPointer<QObject> holder = view->providers()->holder(TouchSaleProviders::Slot::navBar);
    EXPECT_EQ(view->providers()->holder(TouchSaleProviders::Slot::navBar), holder.data());
    EXPECT_EQ(made, 1);
    QPointer<CubitBase> cubit = qobject_cast<CubitBase *>(holder.data());
    ASSERT_TRUE(cubit);
    bool closed = false;
    QObject::connect(cubit, &CubitBase::closed, [&closed] { closed = true; });
    host->setPage(new QWidget);
    settle();
    EXPECT_TRUE(closed);
    TouchSaleProviders::setFactory(TouchSaleProviders::Slot::navBar, nullptr);
}

} // namespace
