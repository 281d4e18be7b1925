// AppLifecycleEvents: the window's lifecycle as the application reacts to it, mapped from Qt:
// the application becoming active is "resumed", losing the focus while visible "inactive", a
// minimised window (or a hidden application) "hidden", restoring it "inactive" again, and the
// end of the event loop "detached". The close request is the main window's (AppMainWindow).
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace palvik {

class AppLifecycleEvents : public QObject {
    Q_OBJECT
public:
    // Follows the application's state and its end.
    explicit AppLifecycleEvents(QObject *parent = nullptr);

    // Follows window's minimising and restoring.
    void watchWindow(QWidget *window);

    // What the platform reports; the watchers above call these, tests may call them directly.
    void handleApplicationState(Qt::ApplicationState state);
    void handleWindowState(Qt::WindowStates previous, Qt::WindowStates current);
    void handleAboutToQuit();

    bool isMinimised() const { return minimised_; }

Q_SIGNALS:
    void resumed();
    void inactive();
    void hidden();
    void detached();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> window_;
    bool minimised_ = false;
};

} // namespace palvik
