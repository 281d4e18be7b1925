// The main window's close request.
#include "app/app_main_window.h"

#include <QCloseEvent>
#include <QPointer>

namespace palvik {

AppMainWindow::AppMainWindow(QWidget *parent) : QMainWindow(parent) {}

void AppMainWindow::closeEvent(QCloseEvent *event) {
    if (released_ || !handler_) {
        QMainWindow::closeEvent(event);
        return;
    }
    // Asked again while settling: the first request closes the window when done.
    event->ignore();
    if (!settling_) settleThenClose();
}

QCoro::Task<> AppMainWindow::settleThenClose() {
    QPointer self(this);
    settling_ = true;
    CloseHandler handler = handler_;
    try {
        co_await handler();
    } catch (...) {
        // The exit goes on; the handler reports its own failures.
    }
    if (!self) co_return;
    // On the next turn: the handler may have finished inside the close request that started it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            settling_ = false;
            released_ = true;
            close();
            released_ = false;
        },
        Qt::QueuedConnection);
}

} // namespace palvik
