// The tab views' state: the current index, the bar's focus flag and the one page alive.
#include "core/ui/tab/global_tab_view_widget.h"

#include "core/ui/tab/global_tab_bar_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *scope(QWidget *parent, const QMargins &margins, const char *name) {
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    return w;
}

} // namespace

GlobalTabViewBase::GlobalTabViewBase(GlobalTabViewArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)), currentTabIndex_(args_.initialIndex.value_or(0)) {
    tabBarScope_ = scope(this, {}, "tabBarScope");
    pageScope_ = scope(this, {}, "tabPageScope");
}

void GlobalTabViewBase::setBar(GlobalTabBarBase *bar) {
    bar_ = bar;
    tabBarScope_->layout()->addWidget(bar);
    tabBarScope_->setFocusProxy(bar);
}

GlobalTabBarArgs GlobalTabViewBase::barArgs() {
    return {.size = args_.size,
            .tabs = args_.tabs,
            .currentIndex = currentTabIndex_,
            .onChangeTab = [this](int i) { onChangeTab(i); },
            .hasFocus = tabBarHasFocus_,
            .onLeaveTabBar = args_.onLeaveTabBar,
            .onFocusChange = [this](bool f) { onBarFocusChange(f); }};
}

void GlobalTabViewBase::onChangeTab(int index) {
    if (index == currentTabIndex_) return;
    currentTabIndex_ = index;
    if (bar_) bar_->setState(currentTabIndex_, tabBarHasFocus_);
    buildPage();
    if (!args_.onTabChanged) return;
    const auto changed = args_.onTabChanged;
    changed(index);
}

void GlobalTabViewBase::onBarFocusChange(bool hasFocus) {
    if (hasFocus == tabBarHasFocus_) return;
    tabBarHasFocus_ = hasFocus;
    if (bar_) bar_->setState(currentTabIndex_, tabBarHasFocus_);
}

void GlobalTabViewBase::buildPage() {
    // The old page goes at once: a page is alive only while its tab is current.
    delete page_;
    page_ = nullptr;
    if (currentTabIndex_ < 0 || currentTabIndex_ >= args_.pages.size() || !args_.pages.at(currentTabIndex_))
        return;
    page_ = args_.pages.at(currentTabIndex_)();
    if (!page_) return;
    page_->setParent(pageScope_);
    pageScope_->layout()->addWidget(page_);
    page_->show();
}

GlobalTabViewHorizontalWidget::GlobalTabViewHorizontalWidget(GlobalTabViewArgs args, QWidget *parent)
    : GlobalTabViewBase(std::move(args), parent) {
    setObjectName(QStringLiteral("globalTabViewHorizontal"));
    pageScope_->layout()->setContentsMargins(24, 24, 24, 24);
    setBar(new GlobalTabBarHorizontalWidget(barArgs(), tabBarScope_));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tabBarScope_, 0, Qt::AlignLeft);
    column->addWidget(pageScope_, 1);
    buildPage();
}

GlobalTabViewVerticalWidget::GlobalTabViewVerticalWidget(GlobalTabViewArgs args, QWidget *parent)
    : GlobalTabViewBase(std::move(args), parent) {
    setObjectName(QStringLiteral("globalTabViewVertical"));
    setBar(new GlobalTabBarVerticalWidget(barArgs(), args_.footer, tabBarScope_));
    args_.footer = nullptr;
    pageScope_->setFixedHeight(args_.size);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(tabBarScope_, 0, Qt::AlignTop);
    row->addWidget(pageScope_, 1, Qt::AlignTop);
    buildPage();
}

} // namespace palvik
