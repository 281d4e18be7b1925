// The focus tracker's focus listener and press watch.
#include "core/focus/focus_tracker.h"

#include <QApplication>
#include <QEvent>

namespace palvik {

FocusTracker &FocusTracker::instance() {
    static auto *tracker = new FocusTracker;
    return *tracker;
}

void FocusTracker::init() {
    if (installed_) return;
    installed_ = true;
    stored_ = QApplication::focusWidget();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { stored_ = now; });
    qApp->installEventFilter(this);
}

void FocusTracker::focusPrevious() {
    if (stored_ && stored_ != QApplication::focusWidget()) stored_->setFocus(Qt::OtherFocusReason);
}

bool FocusTracker::eventFilter(QObject *receiver, QEvent *event) {
    // A press reaches the window before any widget; acting there runs once per press.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (receiver->isWindowType()) focusPrevious();
        break;
    default:
        break;
    }
    return false;
}

} // namespace palvik
