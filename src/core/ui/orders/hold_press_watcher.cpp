// The hold and tap watchers.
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

TapWatcher::TapWatcher(QWidget *target, std::function<void()> onTap) : QObject(target), onTap_(std::move(onTap)) {
    target->installEventFilter(this);
    target->setCursor(Qt::PointingHandCursor);
}

bool TapWatcher::eventFilter(QObject *, QEvent *event) {
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    // The callback may take the target away: run it once the event is done.
    QMetaObject::invokeMethod(this, [this] { onTap_(); }, Qt::QueuedConnection);
    return true;
}

} // namespace palvik
