// The tab views, keys sent to the window: wrap-around in both bars, leaving the bar, Tab passing
// the vertical bar, clicks on the current tab, the one live page, badges and the accent colour.
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/route_host.h"
#include "core/ui/tab/global_focusable_tab_widget.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "kit_panel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace palvik;
using namespace palvik::test;

namespace {

class TabsTest : public KitPanelTest {
protected:
    // Three tabs whose pages each hold one field; the views report into changes and leaves.
    GlobalTabViewArgs args(int size) {
        GlobalTabViewArgs a;
        a.tabs = {{.count = 0, .label = QStringLiteral("Notes")},
                  {.count = 3, .label = QStringLiteral("Internal")},
                  {.label = QStringLiteral("History")}};
        for (int i = 0; i < 3; ++i) {
            a.pages.append([this, i] {
                auto *field = new QLineEdit(QStringLiteral("page %1").arg(i));
                field->setObjectName(QStringLiteral("page%1").arg(i));
                pages[i] = field;
                ++builds;
                return field;
            });
        }
        a.size = size;
        a.onTabChanged = [this](int index) { changes.push_back(index); };
        a.onLeaveTabBar = [this](int index) {
            leaves.push_back(index);
            if (view) focusFirstInside(view->pageScope());
        };
        return a;
    }

    QWidget *focused() const { return QApplication::focusWidget(); }

    QPointer<QWidget> pages[3];
    QPointer<GlobalTabViewBase> view;
    std::vector<int> changes;
    std::vector<int> leaves;
    int builds = 0;
};

TEST_F(TabsTest, TheHorizontalBarWrapsWithLeftAndRightAndLeavesWithDownOrTab) {
    view = new GlobalTabViewHorizontalWidget(args(420));
    show({view}, 480);
    QWidget *bar = view->tabBar()->focusStop();
    EXPECT_EQ(focused(), bar);
    EXPECT_EQ(view->tabBar()->size(), QSize(420, 48));

    tap(Qt::Key_Left);
    EXPECT_EQ(view->currentTabIndex(), 2);
    tap(Qt::Key_Right);
    EXPECT_EQ(view->currentTabIndex(), 0);
    tap(Qt::Key_Right);
    tap(Qt::Key_Right);
    tap(Qt::Key_Right); // from the third to the first
    EXPECT_EQ(view->currentTabIndex(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1, 2, 0}));
    EXPECT_EQ(focused(), bar);

    EXPECT_EQ(view->tabBar()->tabWidgets().at(0)->foregroundColor(), currentColorTheme().accent);
    tap(Qt::Key_Down);
    EXPECT_EQ(leaves, std::vector<int>{0});
    EXPECT_EQ(focused(), pages[0]);
    EXPECT_FALSE(view->tabBarHasFocus());
    EXPECT_EQ(view->tabBar()->tabWidgets().at(0)->foregroundColor(), currentColorTheme().mainText);

    bar->setFocus();
    settle();
    tap(Qt::Key_Tab);
    EXPECT_EQ(leaves, (std::vector<int>{0, 0}));
    EXPECT_EQ(focused(), pages[0]);
}

TEST_F(TabsTest, TheVerticalBarWrapsWithUpAndDownLeavesWithRightAndLetsTabPass) {
    auto *footer = new QLabel(QStringLiteral("footer"));
    GlobalTabViewArgs a = args(300);
    a.initialIndex = 2;
    a.footer = footer;
    view = new GlobalTabViewVerticalWidget(std::move(a));
    show({view}, 700);
    QWidget *bar = view->tabBar()->focusStop();
    EXPECT_EQ(focused(), bar);
    EXPECT_EQ(view->currentTabIndex(), 2);
    EXPECT_EQ(view->tabBar()->size(), QSize(220, 300));
    EXPECT_EQ(view->pageScope()->height(), 300);
    EXPECT_TRUE(view->tabBar()->isAncestorOf(footer));

    tap(Qt::Key_Down);
    EXPECT_EQ(view->currentTabIndex(), 0);
    tap(Qt::Key_Up);
    EXPECT_EQ(view->currentTabIndex(), 2);
    tap(Qt::Key_Left); // not the bar's
    EXPECT_EQ(view->currentTabIndex(), 2);

    tap(Qt::Key_Tab);
    EXPECT_TRUE(leaves.empty());
    EXPECT_NE(focused(), bar);
    EXPECT_FALSE(view->tabBarHasFocus());

    bar->setFocus();
    settle();
    tap(Qt::Key_Right);
    EXPECT_EQ(leaves, std::vector<int>{2});
    EXPECT_EQ(focused(), pages[2]);
    saveScreenshot(panel, QStringLiteral("tab_view_vertical"));
}

TEST_F(TabsTest, OnlyTheCurrentPageIsAliveAndClickingTheCurrentTabSendsNothing) {
    view = new GlobalTabViewHorizontalWidget(args(420));
    show({view}, 480);
    EXPECT_EQ(builds, 1);
    ASSERT_TRUE(pages[0]);
    EXPECT_FALSE(pages[1]);
    EXPECT_FALSE(pages[2]);

    click(view->tabBar()->tabWidgets().at(0));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(builds, 1);

    static_cast<QLineEdit *>(pages[0].data())->setText(QStringLiteral("typed"));
    click(view->tabBar()->tabWidgets().at(1));
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_FALSE(pages[0]);
    ASSERT_TRUE(pages[1]);
    EXPECT_EQ(view->currentPage(), pages[1]);
    // Back again: the page is built anew from its configuration.
    click(view->tabBar()->tabWidgets().at(0));
    ASSERT_TRUE(pages[0]);
    EXPECT_EQ(static_cast<QLineEdit *>(pages[0].data())->text(), QStringLiteral("page 0"));
    EXPECT_EQ(builds, 3);
}

TEST_F(TabsTest, ACountOf0ShowsAMutedBadgeAndNoCountNone) {
    view = new GlobalTabViewHorizontalWidget(args(420));
    show({view}, 480);
    const auto &tabs = view->tabBar()->tabWidgets();
    ASSERT_NE(tabs.at(0)->badge(), nullptr);
    ASSERT_NE(tabs.at(1)->badge(), nullptr);
    EXPECT_EQ(tabs.at(2)->badge(), nullptr);
    EXPECT_EQ(tabs.at(0)->badge()->text(), QStringLiteral("0"));
    EXPECT_EQ(tabs.at(1)->badge()->text(), QStringLiteral("3"));
    // The muted badge draws differently from the normal one.
    const QImage muted = tabs.at(0)->badge()->grab().toImage();
    const QImage normal = tabs.at(1)->badge()->grab().toImage();
    const QPoint middle(muted.width() / 2, 2);
    EXPECT_NE(muted.pixelColor(middle), normal.pixelColor(QPoint(normal.width() / 2, 2)));
    // Selected: weight 500, the selected background; the others 400 on the bar's colour.
    EXPECT_EQ(tabs.at(0)->labelWidget()->font().weight(), QFont::Medium);
    EXPECT_EQ(tabs.at(1)->labelWidget()->font().weight(), QFont::Normal);
    EXPECT_EQ(tabs.at(1)->backgroundColor(), GlobalTabBarBase::barColor());
    EXPECT_EQ(tabs.at(0)->width(), tabs.at(1)->width());
    saveScreenshot(panel, QStringLiteral("tab_view_horizontal"));
}

TEST_F(TabsTest, TheFocusablePageFrameShowsTheFocusBorder) {
    auto *frame = new GlobalFocusableTabWidget(false, new QLabel(QStringLiteral("page")));
    show({frame});
    EXPECT_EQ(frame->borderWidth(), 1);
    EXPECT_EQ(frame->borderColor(), currentColorTheme().enabledBorder);
    EXPECT_EQ(frame->focusPolicy(), Qt::NoFocus);
    frame->setHasFocus(true);
    EXPECT_EQ(frame->borderWidth(), 2);
    EXPECT_EQ(frame->borderColor(), currentColorTheme().focusedBorder());
}

} // namespace
