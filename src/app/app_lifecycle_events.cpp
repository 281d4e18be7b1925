// The mapping of Qt's application and window states to the application's lifecycle.
#include "app/app_lifecycle_events.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace palvik {

AppLifecycleEvents::AppLifecycleEvents(QObject *parent) : QObject(parent) {
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &AppLifecycleEvents::handleApplicationState);
        connect(app, &QCoreApplication::aboutToQuit, this, &AppLifecycleEvents::handleAboutToQuit);
    }
}

void AppLifecycleEvents::watchWindow(QWidget *window) {
    if (window_ == window) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (!window) return;
    window->installEventFilter(this);
    minimised_ = window->isMinimized();
}

void AppLifecycleEvents::handleApplicationState(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        Q_EMIT resumed();
        break;
    case Qt::ApplicationInactive:
        // Minimising also deactivates the application; the window is not visible then.
        if (!minimised_) Q_EMIT inactive();
        break;
    case Qt::ApplicationHidden:
        if (!minimised_) Q_EMIT hidden();
        break;
    case Qt::ApplicationSuspended:
        break;
    }
}

void AppLifecycleEvents::handleWindowState(Qt::WindowStates previous, Qt::WindowStates current) {
    const bool was = previous.testFlag(Qt::WindowMinimized);
    const bool now = current.testFlag(Qt::WindowMinimized);
    if (was == now) return;
    minimised_ = now;
    if (now)
        Q_EMIT hidden();
    else
        Q_EMIT inactive(); // visible again; becoming active follows as "resumed"
}

void AppLifecycleEvents::handleAboutToQuit() { Q_EMIT detached(); }

bool AppLifecycleEvents::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_ && event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        handleWindowState(change->oldState(), window_->windowState());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace palvik
