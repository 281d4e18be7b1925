// HoldPressWatcher: reports while a widget is held down by the pointer: true on a press, false
// on the release, and false when the press is cancelled (the grab is lost or the widget hides).
// TapWatcher: makes a widget that is no button pressable with a left click.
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

class TapWatcher : public QObject {
public:
    // Shows the pointing hand over target.
    TapWatcher(QWidget *target, std::function<void()> onTap);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> onTap_;
};

} // namespace palvik
