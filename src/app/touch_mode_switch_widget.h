// TouchModeSwitchWidget: the "Touch" switch at the right end of the sale's menu entry.
#pragma once

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalTouchSwitchWidget;

class TouchModeSwitchWidget : public QWidget {
    Q_OBJECT
public:
    // value: the touch mode of the current device link; onChanged gets the switch's new value.
    TouchModeSwitchWidget(bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    GlobalTouchSwitchWidget *touchSwitch() const { return switch_; }

private:
    GlobalTouchSwitchWidget *switch_;
};

} // namespace palvik
