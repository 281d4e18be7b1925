// The tab bars: GlobalTabBarHorizontalWidget (a row above the page; Left and Right change the
// tab with wrap-around, Down and Tab leave the bar) and GlobalTabBarVerticalWidget (a 220 wide
// column with a footer; Up and Down change the tab with wrap-around, Right leaves, Tab is left
// to the focus traversal). Each bar is one focus stop that takes the focus when first shown.
#pragma once

#include "core/keys/key_router.h"
#include "core/ui/tab/global_tab_widget.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalKeyboardHandlerWidget;

struct GlobalTabBarArgs {
    int size = 0;
    QList<GlobalTab> tabs;
    int currentIndex = 0;
    std::function<void(int)> onChangeTab;
    bool hasFocus = true;
    std::function<void(int)> onLeaveTabBar;
    // Tells the owner when the focus enters or leaves the bar.
    std::function<void(bool)> onFocusChange;
};

class GlobalTabBarBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int radius = 6;

    // The owner's new current tab and focus state; the tabs' looks follow.
    void setState(int currentIndex, bool hasFocus);
    int currentIndex() const { return args_.currentIndex; }
    bool hasFocusFlag() const { return args_.hasFocus; }
    const QList<GlobalTabWidget *> &tabWidgets() const { return tabs_; }
    // The focus stop.
    GlobalKeyboardHandlerWidget *focusStop() const { return handler_; }
    static QColor barColor();

protected:
    GlobalTabBarBase(GlobalTabBarArgs args, GlobalTabWidgetOrientation orientation, QWidget *parent);
    // Wraps content in the bar's key handler.
    void install(QWidget *content, bool vertical);
    void paintEvent(QPaintEvent *event) override;
    KeyResult step(int delta);
    KeyResult leave();

    GlobalTabBarArgs args_;
    QList<GlobalTabWidget *> tabs_;
    GlobalKeyboardHandlerWidget *handler_ = nullptr;
};

class GlobalTabBarHorizontalWidget : public GlobalTabBarBase {
    Q_OBJECT
public:
    explicit GlobalTabBarHorizontalWidget(GlobalTabBarArgs args, QWidget *parent = nullptr);
};

class GlobalTabBarVerticalWidget : public GlobalTabBarBase {
    Q_OBJECT
public:
    static constexpr int barWidth = 220;

    // Takes footer.
    GlobalTabBarVerticalWidget(GlobalTabBarArgs args, QWidget *footer, QWidget *parent = nullptr);
};

} // namespace palvik
