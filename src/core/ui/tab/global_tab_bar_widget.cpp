// The tab bars' layouts and keys.
#include "core/ui/tab/global_tab_bar_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

QColor GlobalTabBarBase::barColor() { return currentColorTheme().backgroundLight; }

GlobalTabBarBase::GlobalTabBarBase(GlobalTabBarArgs args, GlobalTabWidgetOrientation orientation,
                                   QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    for (qsizetype i = 0; i < args_.tabs.size(); ++i) {
        tabs_.append(new GlobalTabWidget({.tab = args_.tabs.at(i),
                                          .isSelected = i == args_.currentIndex,
                                          .barHasFocus = args_.hasFocus,
                                          .backgroundColor = barColor(),
                                          .onTap =
                                              [this, index = int(i)](const GlobalTab &) {
                                                  if (!args_.onChangeTab) return;
                                                  const auto change = args_.onChangeTab;
                                                  change(index);
                                              },
                                          .orientation = orientation}));
    }
}

void GlobalTabBarBase::install(QWidget *content, bool vertical) {
    GlobalKeyboardHandlerConfig keys;
    keys.autofocus = true;
    keys.canRequestFocus = true;
    if (vertical) {
        keys.onArrowUpPressedDown = [this] { return step(-1); };
        keys.onArrowDownPressedDown = [this] { return step(1); };
        keys.onArrowRightPressedDown = [this] { return leave(); };
    } else {
        keys.onArrowLeftPressedDown = [this] { return step(-1); };
        keys.onArrowRightPressedDown = [this] { return step(1); };
        keys.onArrowDownPressedDown = [this] { return leave(); };
        keys.onTabPressedDown = [this] { return leave(); };
    }
    if (args_.onFocusChange) keys.onFocusChange = args_.onFocusChange;
    handler_ = new GlobalKeyboardHandlerWidget(content, std::move(keys), this);
    handler_->setObjectName(QStringLiteral("tabBarFocus"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(handler_);
    setFocusProxy(handler_);
}

void GlobalTabBarBase::setState(int currentIndex, bool hasFocus) {
    args_.currentIndex = currentIndex;
    args_.hasFocus = hasFocus;
    for (qsizetype i = 0; i < tabs_.size(); ++i)
        tabs_.at(i)->setState(i == currentIndex, hasFocus);
}

KeyResult GlobalTabBarBase::step(int delta) {
    const int count = int(args_.tabs.size());
    if (count == 0 || !args_.onChangeTab) return KeyResult::handled;
    const int next = ((args_.currentIndex + delta) % count + count) % count;
    const auto change = args_.onChangeTab;
    change(next);
    return KeyResult::handled;
}

KeyResult GlobalTabBarBase::leave() {
    if (args_.onLeaveTabBar) {
        const auto leaveBar = args_.onLeaveTabBar;
        leaveBar(args_.currentIndex);
    }
    return KeyResult::handled;
}

void GlobalTabBarBase::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(barColor());
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}

GlobalTabBarHorizontalWidget::GlobalTabBarHorizontalWidget(GlobalTabBarArgs args, QWidget *parent)
    : GlobalTabBarBase(std::move(args), GlobalTabWidgetOrientation::horizontal, parent) {
    setObjectName(QStringLiteral("globalTabBarHorizontal"));
    setFixedSize(args_.size, GlobalTabWidget::tabHeight);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (GlobalTabWidget *tab : tabs_)
        row->addWidget(tab, 1);
    install(content, false);
}

GlobalTabBarVerticalWidget::GlobalTabBarVerticalWidget(GlobalTabBarArgs args, QWidget *footer,
                                                       QWidget *parent)
    : GlobalTabBarBase(std::move(args), GlobalTabWidgetOrientation::vertical, parent) {
    setObjectName(QStringLiteral("globalTabBarVertical"));
    setFixedSize(barWidth, args_.size);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *list = new QWidget;
    auto *tabs = new QVBoxLayout(list);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    for (GlobalTabWidget *tab : tabs_)
        tabs->addWidget(tab);
    tabs->addStretch(1);
    auto *scroll = new GlobalSingleChildScrollViewWidget(list, content);
    scroll->scrollArea()->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);
    if (footer) {
        footer->setParent(content);
        column->addWidget(footer);
    }
    install(content, true);
}

} // namespace palvik
