// The main menu views: opening at the active page, walking the levels with keys and the mouse,
// Escape, the search with its jump to the customer search, the touch-mode switch, a change of
// language, the menu page and the app bar's menu button.
#include "app/app_main_menu.h"
#include "app/app_main_menu_dialog.h"
#include "app/app_main_menu_dropdown_overlay_widget.h"
#include "app/app_main_menu_page.h"
#include "app/app_menu_cubit.h"
#include "app/app_menu_items.h"
#include "app/app_page_cubit.h"
#include "app/app_page_widget.h"
#include "app/app_view_registry.h"
#include "app/scope_fixture.h"
#include "core/banners/banner_widget.h"
#include "app/settings/app_settings_cubit.h"
#include "app/touch_mode_switch_widget.h"
#include "data/models/auth/tenant_user.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "support/key_input.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

QStringList rowTitles(const AppMainMenuNavigator *nav) {
    QStringList titles;
    for (const AppMainMenuItemWidget *row : nav->visibleRows()) titles << row->title();
    return titles;
}

QStringList activeTitles(const AppMainMenuNavigator *nav) {
    QStringList titles;
    for (const AppMainMenuItemWidget *row : nav->visibleRows())
        if (row->isActiveEntry()) titles << row->title();
    return titles;
}

QString focusedRowTitle() {
    auto *row = qobject_cast<AppMainMenuItemWidget *>(QApplication::focusWidget());
    return row ? row->title() : QString();
}

AppMainMenuItemWidget *rowTitled(const AppMainMenuNavigator *nav, const QString &title) {
    for (AppMainMenuItemWidget *row : nav->visibleRows())
        if (row->title() == title) return row;
    return nullptr;
}

class AppMainMenuTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        setDevice({});
        AppMenuItems::setMenuItems(*manager, QList<Handling>{});
        AppMainMenuDialog::registerView();
        // Records what the customer search was opened with and shows a plain dialog.
        AppViewRegistry::instance().registerDialog(
            "CustomerSearchDialog", [this](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                customerSearches << args.value("initialSearchText").toString();
                GlobalDialogArgs dialog;
                dialog.title = args.value("title").toString();
                dialog.child = new QLabel("customer search");
                co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(dialog)), "CustomerSearchDialog");
            });
    }
    void TearDown() override {
        AppViewRegistry::instance().unregister("AppMainMenuDialog");
        AppViewRegistry::instance().unregister("CustomerSearchDialog");
        ScopeFixture::TearDown();
    }

    void setDevice(QList<GeneralParameterResponse> settings) {
        DeviceInfo info;
        info.tenantInfo.tenantUid = "tenant-uid";
        info.tenantInfo.name = "Brenmark";
        info.settings = std::move(settings);
        runTask(manager->setDeviceInfo(info));
    }

    QWindow *win() const { return window->windowHandle(); }
    QWidget *searchNode(const AppMainMenuNavigator *nav) const { return nav->searchField()->focusNode(); }

    // Opens the dialog with the page active (none: no page) and waits for the search field's focus.
    AppMainMenuNavigator *openMenu(std::optional<AppPageENUM> active) {
        AppPageCubit &pages = scope->appPageCubit();
        pages.onReset();
        if (active) pages.onSetActivePage(*active);
        AppMainMenuDialog::open(page);
        EXPECT_TRUE(QTest::qWaitFor([] { return AppMainMenuDialog::openMenu() != nullptr; }, 2000));
        AppMainMenu *menu = AppMainMenuDialog::openMenu();
        if (!menu) return nullptr;
        AppMainMenuNavigator *nav = menu->navigator();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == searchNode(nav); }, 2000));
        return nav;
    }
    bool menuOpen() const { return AppMainMenuDialog::openMenu() != nullptr; }

    QStringList customerSearches;
};

TEST_F(AppMainMenuTest, OpensAtTheActivePagesFolderWithItsEntryHighlightedAndTheFocusInTheSearch) {
    struct Case {
        std::optional<AppPageENUM> active;
        QString breadcrumb;
        QStringList firstRows;
        QStringList highlighted;
    } cases[] = {
        {AppPageENUM::productsPricelists, "Menu > Products", {"Back", "Products", "Price-lists"}, {"Price-lists"}},
        {AppPageENUM::sale, "Menu", {"Sale", "Order handling", "Products"}, {"Sale"}},
        {std::nullopt, "Menu", {"Sale", "Order handling", "Products"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.breadcrumb.toStdString() + " " + c.highlighted.join(",").toStdString());
        AppMainMenuNavigator *nav = openMenu(c.active);
        ASSERT_NE(nav, nullptr);
        EXPECT_EQ(nav->breadcrumbText(), c.breadcrumb);
        EXPECT_EQ(rowTitles(nav).mid(0, c.firstRows.size()), c.firstRows);
        EXPECT_EQ(activeTitles(nav), c.highlighted);
        EXPECT_EQ(QApplication::focusWidget(), searchNode(nav));
        EXPECT_EQ(nav->parentWidget()->size(), QSize(400, 640));
        if (c.active == AppPageENUM::productsPricelists) {
            typeText(win(), "pr");
            ASSERT_TRUE(nav->isShowingResults());
            saveScreenshot(window.get(), "main_menu_dialog_products_search");
        }
        AppMainMenuDialog::close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); }, 2000));
    }
    AppMainMenuDialog::close(); // none open: nothing happens
}

TEST_F(AppMainMenuTest, ArrowsEnterAndArrowLeftWalkTheLevelsAndEscapeGoesBackBeforeItCloses) {
    AppMainMenuNavigator *nav = openMenu(AppPageENUM::productsProducts);
    ASSERT_NE(nav, nullptr);
    keyTap(win(), Qt::Key_Escape); // the products level: back to the top, still open
    EXPECT_EQ(nav->breadcrumbText(), "Menu");
    EXPECT_TRUE(menuOpen());

    keyTap(win(), Qt::Key_Down);
    EXPECT_EQ(focusedRowTitle(), "Sale");
    keyTap(win(), Qt::Key_Up); // from the first entry back to the search field
    EXPECT_EQ(QApplication::focusWidget(), searchNode(nav));
    keyTap(win(), Qt::Key_Down);
    for (int i = 0; i < 6; ++i) keyTap(win(), Qt::Key_Down);
    ASSERT_EQ(focusedRowTitle(), "Reports");
    keyTap(win(), Qt::Key_Return);
    EXPECT_EQ(nav->breadcrumbText(), "Menu > Reports");
    EXPECT_EQ(rowTitles(nav), (QStringList{"Back", "Quick totals - Sales", "Quick totals - Order intake",
                                           "Stock history", "Serial search", "Z Report", "Cash control report"}));
    EXPECT_EQ(focusedRowTitle(), "Quick totals - Sales") << "no entry of the active page: the first entry";

    keyTap(win(), Qt::Key_Escape);
    EXPECT_EQ(nav->breadcrumbText(), "Menu");
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(focusedRowTitle(), "Reports") << "the focus returns to the folder it left";

    // Arrow Right opens a folder, where the active page's entry takes the focus; Arrow Left
    // and the back row go back.
    keyTap(win(), Qt::Key_Up);
    keyTap(win(), Qt::Key_Up);
    keyTap(win(), Qt::Key_Up);
    keyTap(win(), Qt::Key_Up);
    ASSERT_EQ(focusedRowTitle(), "Products");
    keyTap(win(), Qt::Key_Right);
    EXPECT_EQ(nav->breadcrumbText(), "Menu > Products");
    EXPECT_EQ(focusedRowTitle(), "Products");
    EXPECT_EQ(activeTitles(nav), QStringList{"Products"});
    keyTap(win(), Qt::Key_Down);
    keyTap(win(), Qt::Key_Down); // the level's last entry stops the move
    EXPECT_EQ(focusedRowTitle(), "Price-lists");
    keyTap(win(), Qt::Key_Left);
    EXPECT_EQ(nav->breadcrumbText(), "Menu");
    keyTap(win(), Qt::Key_Right);
    keyTap(win(), Qt::Key_Up);
    ASSERT_EQ(focusedRowTitle(), "Back");
    keyTap(win(), Qt::Key_Return);
    EXPECT_EQ(nav->breadcrumbText(), "Menu");

    keyTap(win(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), searchNode(nav));
}

TEST_F(AppMainMenuTest, EscapeAtTheTopOpensTheSaleUnlessItIsActiveAndCloses) {
    AppPageCubit &pages = scope->appPageCubit();
    for (std::optional<AppPageENUM> active : {std::optional(AppPageENUM::productsProducts),
                                              std::optional(AppPageENUM::sale), std::optional<AppPageENUM>()}) {
        SCOPED_TRACE(active ? enumName(*active).toStdString() : "none");
        AppMainMenuNavigator *nav = openMenu(active);
        ASSERT_NE(nav, nullptr);
        if (active == AppPageENUM::productsProducts) keyTap(win(), Qt::Key_Escape); // out of the folder first
        ASSERT_EQ(nav->breadcrumbText(), "Menu");
        const auto before = pages.state().activePage;
        keyTap(win(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); }, 2000));
        ASSERT_TRUE(pages.state().activePage);
        EXPECT_EQ(pages.state().activePage->pageValue, AppPageENUM::sale);
        if (active == AppPageENUM::sale) {
            EXPECT_EQ(pages.state().activePage, before) << "the sale is not opened again";
        }
    }
    keyTap(win(), Qt::Key_Escape, Qt::ControlModifier);
}

TEST_F(AppMainMenuTest, SearchShowsResultsChoosesFromThemAndReturnsToTheLevelsWhenEmptied) {
    AppMainMenuNavigator *nav = openMenu(std::nullopt);
    ASSERT_NE(nav, nullptr);
    typeText(win(), "z");
    ASSERT_TRUE(nav->isShowingResults());
    EXPECT_EQ(rowTitles(nav).value(0), "Z Report");
    EXPECT_EQ(nav->breadcrumbText(), "Menu");

    keyTap(win(), Qt::Key_Backspace);
    EXPECT_FALSE(nav->isShowingResults());
    EXPECT_EQ(rowTitles(nav).value(0), "Sale");
    searchNode(nav)->clearFocus();
    clock.advance(20);
    EXPECT_EQ(QApplication::focusWidget(), searchNode(nav)) << "the emptied search takes the focus again";

    // A button opens its dialog over the open menu.
    typeText(win(), "z report");
    keyTap(win(), Qt::Key_Down);
    ASSERT_EQ(focusedRowTitle(), "Z Report");
    keyTap(win(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() && host->topRoute()->name() == "ZReportDialog"; }, 2000));
    EXPECT_TRUE(menuOpen());
    keyTap(win(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute()->name() == "AppMainMenuDialog"; }, 2000));

    // A page chosen among the results becomes the active page and closes the menu.
    keyTap(win(), Qt::Key_S, Qt::ControlModifier);
    nav->searchField()->lineEdit()->selectAll();
    typeText(win(), "sold");
    AppMainMenuItemWidget *sold = rowTitled(nav, "Sold, not delivered");
    ASSERT_NE(sold, nullptr);
    QTest::mouseClick(win(), Qt::LeftButton, {}, sold->mapTo(window.get(), QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); }, 2000));
    ASSERT_TRUE(scope->appPageCubit().state().activePage);
    EXPECT_EQ(scope->appPageCubit().state().activePage->pageValue, AppPageENUM::orderHandlingSoldNotDelivered);
}

TEST_F(AppMainMenuTest, APhoneNumberOpensTheCustomerSearchOnceAndLettersOrAPlusAloneDoNot) {
    AppMainMenuNavigator *nav = openMenu(std::nullopt);
    ASSERT_NE(nav, nullptr);
    for (const QString text : {"+", "ab1"}) {
        nav->searchField()->lineEdit()->selectAll();
        typeText(win(), text == "+" ? QString() : text);
        if (text == "+") keyTap(win(), Qt::Key_Plus, {}, "+");
        EXPECT_EQ(nav->searchField()->text(), text);
        EXPECT_FALSE(nav->isCustomerSearchOpen()) << text.toStdString();
    }
    EXPECT_TRUE(customerSearches.isEmpty());
    nav->searchField()->lineEdit()->selectAll();
    keyTap(win(), Qt::Key_Backspace);

    // The first digit jumps at once; the digits after it reach the customer dialog, not the menu.
    typeText(win(), "55");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute()->name() == "CustomerSearchDialog"; }, 2000));
    EXPECT_EQ(customerSearches, QStringList{"5"});
    EXPECT_TRUE(nav->isCustomerSearchOpen());
    EXPECT_EQ(nav->searchField()->text(), "");
    EXPECT_FALSE(nav->isShowingResults());
    EXPECT_EQ(searchNode(nav)->focusPolicy(), Qt::NoFocus);
    auto *dialog = qobject_cast<GlobalDialog *>(host->topRoute()->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->args().title, "Customers");
    saveScreenshot(window.get(), "main_menu_customer_search");

    keyTap(win(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nav->isCustomerSearchOpen(); }, 2000));
    EXPECT_TRUE(menuOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == searchNode(nav); }, 2000));
    clock.advance(20);

    // A pasted number with a plus, blanks, dashes and parentheses goes over trimmed.
    QGuiApplication::clipboard()->setText("  +47 (22) 33-44 ");
    keyTap(win(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerSearches.size() == 2; }, 2000));
    EXPECT_EQ(customerSearches.last(), "+47 (22) 33-44");
    keyTap(win(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nav->isCustomerSearchOpen(); }, 2000));
}

TEST_F(AppMainMenuTest, TheFocusFollowsAMovingPointerButNotOneAtRest) {
    AppMainMenuNavigator *nav = openMenu(std::nullopt);
    ASSERT_NE(nav, nullptr);
    AppMainMenuItemWidget *products = rowTitled(nav, "Products");
    ASSERT_NE(products, nullptr);
    const QPoint over = products->mapTo(window.get(), QPoint(30, 20));
    QTest::mouseMove(win(), over);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedRowTitle() == "Products"; }, 2000));

    keyTap(win(), Qt::Key_Down);
    ASSERT_EQ(focusedRowTitle(), "Purchasing and receiving");
    QTest::mouseMove(win(), over + QPoint(5, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedRowTitle() == "Products"; }, 2000));

    // The folder's level appears under the resting pointer, and the move that Qt makes up for
    // the row now under it ("Price-lists") carries the same position.
    keyTap(win(), Qt::Key_Return);
    ASSERT_EQ(nav->breadcrumbText(), "Menu > Products");
    ASSERT_EQ(focusedRowTitle(), "Products");
    AppMainMenuItemWidget *under = rowTitled(nav, "Price-lists");
    const QPoint global = window->mapToGlobal(over + QPoint(5, 0));
    QMouseEvent synthetic(QEvent::MouseMove, QPointF(under->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(under, &synthetic);
    EXPECT_EQ(focusedRowTitle(), "Products");
}

TEST_F(AppMainMenuTest, SpaceOnTheSaleEntrySwitchesTheTouchModeUnlessTheDeviceFixesIt) {
    AppPageCubit &pages = scope->appPageCubit();
    const bool touchBefore = manager->currentOnboardingData().touchMode;
    AppMainMenuNavigator *nav = openMenu(AppPageENUM::sale);
    ASSERT_NE(nav, nullptr);
    AppMainMenuItemWidget *sale = rowTitled(nav, "Sale");
    ASSERT_NE(sale, nullptr);
    auto *touchSwitch = sale->trailingArea()->findChild<TouchModeSwitchWidget *>();
    ASSERT_NE(touchSwitch, nullptr);
    EXPECT_TRUE(touchSwitch->isVisible());
    keyTap(win(), Qt::Key_Down);
    ASSERT_EQ(focusedRowTitle(), "Sale");
    keyTap(win(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.state().isTouchModeEnabled != touchBefore; }, 2000));
    EXPECT_EQ(manager->currentOnboardingData().touchMode, !touchBefore);
    EXPECT_EQ(pages.state().activePage->pageValue, AppPageENUM::sale);

    // The rebuilt switch shows the new mode, and a click on it toggles back.
    TouchModeSwitchWidget *shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto *candidate : sale->trailingArea()->findChildren<TouchModeSwitchWidget *>())
            if (candidate->isVisible()) shown = candidate;
        return shown && shown->touchSwitch()->value() != touchBefore;
    }, 2000));
    QTest::mouseClick(win(), Qt::LeftButton, {}, shown->touchSwitch()->switchControl()->mapTo(window.get(), QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.state().isTouchModeEnabled == touchBefore; }, 2000));
    EXPECT_EQ(manager->currentOnboardingData().touchMode, touchBefore);
    AppMainMenuDialog::close(); // what the shell does when the flag changes
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); }, 2000));

    GeneralParameterResponse fixed;
    fixed.key = "TOUCH_MODE";
    fixed.value = "ALWAYS";
    setDevice({fixed});
    nav = openMenu(AppPageENUM::sale);
    ASSERT_NE(nav, nullptr);
    sale = rowTitled(nav, "Sale");
    EXPECT_EQ(sale->trailingArea()->findChild<TouchModeSwitchWidget *>(), nullptr);
    const bool fixedMode = manager->currentOnboardingData().touchMode;
    keyTap(win(), Qt::Key_Down);
    ASSERT_EQ(focusedRowTitle(), "Sale");
    keyTap(win(), Qt::Key_Space);
    // Enter on the same row comes after Space: once it has opened the page and closed the menu,
    // whatever Space started has run.
    keyTap(win(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); }, 2000));
    EXPECT_EQ(manager->currentOnboardingData().touchMode, fixedMode);
    EXPECT_EQ(pages.state().activePage->pageValue, AppPageENUM::sale);
}

TEST_F(AppMainMenuTest, AChangeOfLanguageRereadsTheTitlesAfterAFrame) {
    AppMainMenuNavigator *nav = openMenu(AppPageENUM::productsPricelists);
    ASSERT_NE(nav, nullptr);
    LocalizationScope norwegian{Locale("nb")};
    TenantUser user;
    user.languageCode = "nb-user";
    scope->appSettingsCubit().onInitSettingsFromUser(user);
    EXPECT_EQ(nav->breadcrumbText(), "Menu > Products") << "not before the frame";
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav->breadcrumbText().startsWith("Meny"); }, 2000));
    EXPECT_EQ(rowTitles(nav).value(0), "Tilbake");
    EXPECT_EQ(activeTitles(nav).size(), 1);
    EXPECT_EQ(nav->searchField()->lineEdit()->placeholderText(), AppLocalizations::current().menuSearchHintText());
}

TEST_F(AppMainMenuTest, TheMenuPageHasNothingToCloseAndEscapeOnAPageOpensTheRealDialog) {
    scope->appPageCubit().onReset();
    auto *menuPage = new AppMainMenuPage(*scope);
    host->setPage(menuPage);
    AppMainMenuNavigator *nav = menuPage->menu()->navigator();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == searchNode(nav); }, 2000));
    EXPECT_EQ(menuPage->menu()->geometry().center(), menuPage->rect().center());
    saveScreenshot(window.get(), "main_menu_page");
    keyTap(win(), Qt::Key_Escape);
    ASSERT_TRUE(scope->appPageCubit().state().activePage);
    EXPECT_EQ(scope->appPageCubit().state().activePage->pageValue, AppPageENUM::sale);
    EXPECT_EQ(host->topRoute(), nullptr);

    auto *field = new QLineEdit;
    host->setPage(new AppPageWidget(field));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    keyTap(win(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuOpen(); }, 2000));
    EXPECT_EQ(host->topRoute()->name(), "AppMainMenuDialog");
    EXPECT_NE(qobject_cast<AppMainMenu *>(host->topRoute()->content()), nullptr);
}

TEST_F(AppMainMenuTest, TheAppBarButtonNamesTheActivePageAndOpensTheMenu) {
    AppPageCubit &pages = scope->appPageCubit();
    pages.onReset();
    auto *bar = new AppMainMenuDropdownOverlayWidget(*scope);
    host->setPage(bar);
    auto *name = qobject_cast<QLabel *>(bar->content());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Palvik");
    EXPECT_EQ(bar->button(), nullptr);

    pages.onSetActivePage(AppPageENUM::customersCustomerGroups);
    auto *button = qobject_cast<GlobalButtonBody *>(bar->button());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->faceRect().width(), AppMainMenuDropdownOverlayWidget::buttonWidth);
    EXPECT_EQ(button->label(), "Customer groups");
    QCoreApplication::sendPostedEvents(); // lay the new button out
    QTest::mouseClick(win(), Qt::LeftButton, {}, bar->button()->mapTo(window.get(), QPoint(20, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuOpen(); }, 2000));
    EXPECT_EQ(AppMainMenuDialog::openMenu()->navigator()->breadcrumbText(), "Menu > Customers");
}

} // namespace
