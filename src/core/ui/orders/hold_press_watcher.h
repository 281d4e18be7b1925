// HoldPressWatcher: reports while a widget is held down by the pointer: true on a press, false
// on the release, and false when the press is cancelled (the grab is lost or the widget hides).
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace palvik {

class HoldPressWatcher : public QObject {
public:
    HoldPressWatcher(QWidget *target, std::function<void(bool held)> onHeld);
    bool isHeld() const { return held_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHeld(bool held);
    std::function<void(bool)> onHeld_;
    bool held_ = false;
};

} // namespace palvik
