// Timing helpers for the benchmarks: an event loop run that wakes for every event, and a filter
// that flags the first paint of a chosen widget or of anything inside it.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace palvik::test {

// Runs the event loop until done holds, waking for every event (QTest::qWaitFor sleeps 10 ms
// between polls, which would be timed in place of the client); false after ms.
inline bool spinUntil(const std::function<bool()> &done, int ms = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(100);
    while (!done()) {
        if (elapsed.hasExpired(ms)) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Installed on the application: painted turns true at the first paint event of watched or of a
// widget inside it, or, with matches set, of a widget it accepts.
class PaintWatch final : public QObject {
public:
    QPointer<QWidget> watched;
    std::function<bool(QWidget *)> matches;
    bool painted = false;

    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() != QEvent::Paint || painted) return false;
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget) return false;
        if (watched && (widget == watched || watched->isAncestorOf(widget))) painted = true;
        else if (matches && matches(widget)) painted = true;
        return false;
    }
};

} // namespace palvik::test
