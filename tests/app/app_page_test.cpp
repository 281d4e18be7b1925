// Page switching: the page state holder's start against the stand-in backend, the
// page-not-available dialog and the empty root navigator report.
#include "app/app_menu_items.h"
#include "app/app_page_cubit.h"
#include "app/app_page_widget.h"
#include "app/bottom_nav_bar_tab_widget.h"
#include "app/empty_navigator_observer.h"
#include "app/page_not_available_dialog.h"
#include "app/scope_fixture.h"
#include "core/banners/banner_widget.h"
#include "core/focus/focus_search.h"
#include "core/ui/dialog/global_dialog.h"
#include "support/event_loop.h"
#include "support/recording_crash_reporter.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

QByteArray handlingsAnswer(const QStringList &names) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const QString &name : names)
        items.push_back({{"active", true},
                         {"createdAt", "2024-03-01T10:00:00Z"},
                         {"createdBy", "u"},
                         {"description", ""},
                         {"handlingUid", "h-" + name.toStdString()},
                         {"lastModifiedAt", "2024-03-01T10:00:00Z"},
                         {"lastModifiedBy", "u"},
                         {"name", name.toStdString()},
                         {"triggers", nlohmann::ordered_json::array()},
                         {"requireSerialnumberForComplete", false},
                         {"templateUidForComplete", ""}});
    nlohmann::ordered_json body = {{"items", items},
                                   {"paging", {{"pageNumber", 1}, {"pageSize", 50}, {"totalCount", names.size()}}}};
    return QByteArray::fromStdString(body.dump());
}

class AppPageTest : public ScopeFixture {
protected:
    void signIn(bool withTill) {
        DeviceInfo info;
        info.tenantInfo.tenantUid = "tenant-uid";
        info.tenantInfo.name = "Brenmark";
        if (withTill) info.tillInfo.tillUid = "till-uid";
        runTask(manager->setDeviceInfo(info));
        runTask(manager->saveAccessToken(validToken("access")));
    }
};

TEST_F(AppPageTest, InitReadsHandlingsAndOpensTheSaleOnlyOnATillOrInTouchMode) {
    struct Case {
        bool till;
        bool touch;
        bool opensSale;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "till " << c.till << " touch " << c.touch);
        signIn(c.till);
        if (manager->currentOnboardingData().touchMode != c.touch) runTask(manager->toggleTouchMode());
        AppPageCubit &pages = scope->appPageCubit();
        pages.onReset();
        server.enqueue({200, {{"Content-Type", "application/json"}}, handlingsAnswer({"A", "B"})});
        runTask(pages.onInit());

        const RecordedRequest &request = server.requests().last();
        EXPECT_EQ(request.requestLine(), "GET /v2/tenants/tenant-uid/handlings");
        EXPECT_EQ(request.header("Authorization"), "Bearer " + validToken("access").toUtf8());
        EXPECT_TRUE(pages.state().initState.isComplete());
        EXPECT_EQ(pages.state().isTouchModeEnabled, c.touch);
        EXPECT_EQ(AppMenuItems::definitions()[1].children.last().title, "B");
        if (c.opensSale) {
            ASSERT_TRUE(pages.state().activePage);
            EXPECT_EQ(pages.state().activePage->pageValue, AppPageENUM::sale);
            QWidget *view = pages.state().activePage->builder(window.get());
            // The placeholder of the sale stands in the frame of the menu's pages.
            EXPECT_TRUE(qobject_cast<AppPageWidget *>(view));
            EXPECT_TRUE(view->findChild<QWidget *>(c.touch ? "TouchModeView" : "SaleKeyboardModeView"));
            host->setPage(view);
            if (!c.touch) saveScreenshot(window.get(), "placeholder_page");
        } else {
            EXPECT_FALSE(pages.state().activePage);
        }
    }
}

TEST_F(AppPageTest, AFailedReadGivesTheErrorAndKeepsTheMenuUntilARetrySucceeds) {
    signIn(false);
    AppPageCubit &pages = scope->appPageCubit();
    server.enqueue({200, {{"Content-Type", "application/json"}}, handlingsAnswer({"Kept"})});
    runTask(pages.onInit());
    server.enqueue({500, {{"Content-Type", "application/json"}}, R"({"message":"down"})"});
    runTask(pages.onInit());
    EXPECT_EQ(pages.state().initState.status, AsyncStatus::error);
    ASSERT_TRUE(pages.state().initState.error);
    EXPECT_FALSE(pages.state().initState.error->isEmpty());
    EXPECT_EQ(AppMenuItems::definitions()[1].children.last().title, "Kept");

    server.enqueue({200, {{"Content-Type", "application/json"}}, handlingsAnswer({"New"})});
    runTask(pages.onInit());
    EXPECT_TRUE(pages.state().initState.isComplete());
    EXPECT_EQ(AppMenuItems::definitions()[1].children.last().title, "New");
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(AppPageTest, ActivePageChangedWithNoneKeepsThePageAndTakesTheTouchMode) {
    signIn(true);
    AppPageCubit &pages = scope->appPageCubit();
    server.enqueue({200, {{"Content-Type", "application/json"}}, handlingsAnswer({})});
    runTask(pages.onInit());
    ASSERT_TRUE(pages.state().activePage);
    const auto page = pages.state().activePage;
    const bool touchBefore = pages.state().isTouchModeEnabled;
    runTask(manager->toggleTouchMode());
    pages.onActivePageChanged(std::nullopt);
    EXPECT_EQ(pages.state().activePage, page);
    EXPECT_EQ(pages.state().isTouchModeEnabled, !touchBefore);
    pages.onReset();
    EXPECT_FALSE(pages.state().activePage);
    EXPECT_EQ(pages.state().initState.status, AsyncStatus::idle);
}

TEST_F(AppPageTest, PageNotAvailableDialogIgnoresAClickOutsideAndClosesWithEscapeOrItsButton) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        bool closed = false;
        [&]() -> QCoro::Task<> {
            co_await PageNotAvailableDialog::open(page, "Campaigns");
            closed = true;
        }();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() != nullptr; }, 2000));
        auto *dialog = qobject_cast<GlobalDialog *>(host->topRoute()->content());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(host->topRoute()->name(), "PageNotAvailableDialog");
        QStringList texts;
        for (QLabel *label : dialog->findChildren<QLabel *>()) texts << label->text();
        EXPECT_TRUE(texts.contains("Campaigns"));
        EXPECT_TRUE(texts.contains("This extension is not active for you and your store. To activate it, contact Palvik."));
        if (key == Qt::Key_Escape) saveScreenshot(window.get(), "page_not_available_dialog");

        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        runQueuedEvents();
        EXPECT_FALSE(closed);
        QTest::keyClick(QApplication::focusWindow(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 2000)) << int(key);
    }
}

TEST_F(AppPageTest, EmptyRootNavigatorIsReportedOnceUnlessAPushFollowsInTheSameFrame) {
    RecordingCrashReporter &reporter = crashes;
    const qsizetype before = reporter.reports().size();
    EmptyNavigatorObserver observer;
    observer.attach(host);

    Route *first = host->push(new QLabel("one"), {.name = "FirstRoute"});
    Route *replaced = host->replace(first, new QLabel("two"), {.name = "Replacement"});
    EXPECT_EQ(observer.count(), 1);
    replaced->pop(std::any());
    runQueuedEvents();
    ASSERT_EQ(reporter.reports().size(), before + 1);
    EXPECT_EQ(reporter.reports().last().message,
              "Root Navigator became empty after \"Replacement\" was removed — black screen");

    Route *again = host->push(new QLabel("three"), {.name = "Again"});
    host->remove(again);
    host->push(new QLabel("four"), {.name = "Next"});
    runQueuedEvents();
    EXPECT_EQ(reporter.reports().size(), before + 1);
}

TEST_F(AppPageTest, EscapeOnAMenuPageOpensTheMainMenuButNotWithControlHeld) {
    auto *field = new QLineEdit;
    host->setPage(new AppPageWidget(field));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));

    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Escape, Qt::ControlModifier);
    runQueuedEvents();
    EXPECT_EQ(host->topRoute(), nullptr);

    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() != nullptr; }, 2000));
    EXPECT_EQ(host->topRoute()->name(), "AppMainMenuDialog");
}

TEST_F(AppPageTest, BottomTabsFollowTheActiveInputFocusAndArrows) {
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    int taps = 0;
    QList<BottomNavBarTabWidget *> tabs;
    for (int i = 0; i < 3; ++i) {
        tabs << new BottomNavBarTabWidget(QString("Tab %1").arg(i), i == 0, [&taps] { ++taps; });
        row->addWidget(tabs.last());
    }
    setFocusArea(bar); // the bar's one focus scope
    host->setPage(bar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs[0]->hasFocus(); }, 2000));
    EXPECT_EQ(tabs[0]->size(), QSize(136, 50));
    EXPECT_TRUE(tabs[0]->hasFocusFlag());
    EXPECT_GT(tabs[0]->indicatorOpacity(), 0.0);

    tabs[0]->setActive(false);
    tabs[2]->setActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs[2]->hasFocus(); }, 2000));
    EXPECT_TRUE(tabs[2]->hasFocusFlag());
    EXPECT_FALSE(tabs[0]->hasFocusFlag());
    EXPECT_EQ(tabs[0]->indicatorOpacity(), 0.0);

    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs[1]->hasFocus(); }, 2000));
    EXPECT_TRUE(tabs[1]->hasFocusFlag());
    EXPECT_FALSE(tabs[2]->hasFocusFlag());
    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs[2]->hasFocus(); }, 2000));
    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Right); // past the last: what follows in the scope
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs[0]->hasFocus(); }, 2000));

    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, tabs[1]->mapTo(window.get(), QPoint(10, 10)));
    EXPECT_EQ(taps, 1);
}

} // namespace
