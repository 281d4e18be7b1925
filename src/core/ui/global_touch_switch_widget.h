// GlobalTouchSwitchWidget: an on/off switch with a label; a tap anywhere on the row asks the
// owner for the other value, and the row shows only what the owner passes.
#pragma once

#include <QWidget>
#include <functional>

namespace palvik {

struct GlobalTouchSwitchArgs {
    std::function<void(bool)> onChanged;
    bool value = false;
    bool leftAligned = false;
    bool disabled = false;
    // Taken by the switch.
    QWidget *label = nullptr;
};

class GlobalTouchSwitchWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTouchSwitchWidget(GlobalTouchSwitchArgs args, QWidget *parent = nullptr);

    bool value() const { return args_.value; }
    QWidget *switchControl() const { return switch_; }
    QWidget *label() const { return args_.label; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    GlobalTouchSwitchArgs args_;
    QWidget *switch_ = nullptr;
};

} // namespace palvik
