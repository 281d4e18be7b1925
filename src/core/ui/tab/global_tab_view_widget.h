// The tab views: GlobalTabViewHorizontalWidget (the bar above the page) and
// GlobalTabViewVerticalWidget (the bar on the left, the page beside it). Only the current tab's
// page exists: pages are builders, and a page is built anew each time its tab becomes current.
// The view has two focus scopes, the bar's and the page's; callers move the focus into the
// page's scope in onLeaveTabBar.
#pragma once

#include "core/ui/tab/global_tab_widget.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalTabBarBase;
struct GlobalTabBarArgs;

struct GlobalTabViewArgs {
    std::optional<int> initialIndex;
    QList<GlobalTab> tabs;
    // One per tab, same order.
    QList<std::function<QWidget *()>> pages;
    // Horizontal: the bar's width; vertical: the height of the bar and of the page.
    int size = 0;
    std::function<void(int)> onTabChanged;
    std::function<void(int)> onLeaveTabBar;
    // Vertical view only: under the tabs in the bar; the view takes it.
    QWidget *footer = nullptr;
};

class GlobalTabViewBase : public QWidget {
    Q_OBJECT
public:
    int currentTabIndex() const { return currentTabIndex_; }
    // Whether the bar's scope holds the focus (true until it is known otherwise).
    bool tabBarHasFocus() const { return tabBarHasFocus_; }
    QWidget *tabBarScope() const { return tabBarScope_; }
    QWidget *pageScope() const { return pageScope_; }
    // The current tab's page.
    QWidget *currentPage() const { return page_; }
    GlobalTabBarBase *tabBar() const { return bar_; }

protected:
    explicit GlobalTabViewBase(GlobalTabViewArgs args, QWidget *parent);
    void setBar(GlobalTabBarBase *bar);
    // The bar's arguments from this view's state, wired to its change and focus handling.
    GlobalTabBarArgs barArgs();
    void onChangeTab(int index);
    void onBarFocusChange(bool hasFocus);
    void buildPage();

    GlobalTabViewArgs args_;
    int currentTabIndex_;
    bool tabBarHasFocus_ = true;
    QWidget *tabBarScope_;
    QWidget *pageScope_;
    QPointer<QWidget> page_;
    GlobalTabBarBase *bar_ = nullptr;
};

class GlobalTabViewHorizontalWidget : public GlobalTabViewBase {
    Q_OBJECT
public:
    explicit GlobalTabViewHorizontalWidget(GlobalTabViewArgs args, QWidget *parent = nullptr);
};

class GlobalTabViewVerticalWidget : public GlobalTabViewBase {
    Q_OBJECT
public:
    explicit GlobalTabViewVerticalWidget(GlobalTabViewArgs args, QWidget *parent = nullptr);
};

} // namespace palvik
