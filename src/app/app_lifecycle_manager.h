// AppLifecycleManager: around the root navigator, it follows the window's lifecycle: it settles
// the open order before the application closes, tells the application state when the window
// is hidden or shown again, and hides the navigator behind a working or an error cover while
// the device information is read again after a return to the foreground. A cover that stays up
// 15 seconds is reported to crash reporting.
#pragma once

#include "core/async_data.h"
#include "core/time_source.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppLifecycleEvents;
class AppScope;
struct AppState;

// The cover shown over the navigator.
enum class LifecycleOverlayBranch { app, refreshDeviceError, refreshDeviceInProgress };

QString lifecycleOverlayBranchName(LifecycleOverlayBranch branch);
LifecycleOverlayBranch lifecycleOverlayBranchFor(const AppState &state);

class AppLifecycleManager : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 stuckMs = 15000;

    // child: the view it covers; taken by the manager.
    AppLifecycleManager(AppScope &scope, QWidget *child, QWidget *parent = nullptr);
    ~AppLifecycleManager() override;

    AppLifecycleEvents &lifecycle() const { return *events_; }
    QWidget *child() const { return child_; }
    // The cover in place of the child; nullptr while the child shows.
    QWidget *cover() const { return cover_; }
    LifecycleOverlayBranch branch() const { return shown_; }

    // The open order before the exit: parked, or confirmed when it must be; nothing while
    // nobody is signed in, without an open order or once its payment has begun.
    QCoro::Task<> handleOpenOrder();

Q_SIGNALS:
    // The window was hidden (after the application state heard of it).
    void appHidden();
    // The re-read of the device information after a return to the foreground completed.
    void deviceRefreshCompleted();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onState(const AppState &previous, const AppState &current);
    void showBranch(LifecycleOverlayBranch branch, const AppState &state);
    void recordBranch(LifecycleOverlayBranch branch, const AppState &state);
    void attachToWindow();

    QPointer<AppScope> scope_;
    QWidget *child_;
    QPointer<QWidget> cover_;
    AppLifecycleEvents *events_;
    LifecycleOverlayBranch shown_ = LifecycleOverlayBranch::app;
    std::optional<LifecycleOverlayBranch> recorded_;
    Timer stuck_;
    QPointer<QWidget> attachedWindow_;
};

} // namespace palvik
