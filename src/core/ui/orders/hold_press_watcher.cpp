// The hold watcher.
#include "core/ui/orders/hold_press_watcher.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace palvik {

HoldPressWatcher::HoldPressWatcher(QWidget *target, std::function<void(bool)> onHeld)
    : QObject(target), onHeld_(std::move(onHeld)) {
    target->installEventFilter(this);
}

bool HoldPressWatcher::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) setHeld(true);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) setHeld(false);
        break;
    case QEvent::UngrabMouse:
    case QEvent::TouchCancel:
    case QEvent::Hide:
        setHeld(false);
        break;
    default:
        break;
    }
    return false;
}

void HoldPressWatcher::setHeld(bool held) {
    if (held_ == held) return;
    held_ = held;
    if (onHeld_) onHeld_(held);
}

} // namespace palvik
