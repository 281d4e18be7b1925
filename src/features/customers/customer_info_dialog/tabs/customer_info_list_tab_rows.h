// What the list tabs of the customer information share: the scrolling column of their rows, and
// the wrap of a row's leftmost action that sends Arrow Left back to the tab bar.
#pragma once

#include <QList>
#include <functional>

class QWidget;

namespace palvik {

// The rows 2 apart, from the top, scrolling when they do not fit.
QWidget *customerInfoListTabRows(const QList<QWidget *> &rows);

// A list row action's builder: Arrow Left on the button calls back.
std::function<QWidget *(QWidget *button)> refocusTabBarOnArrowLeft(std::function<void()> onRefocusTabBar);

} // namespace palvik
