// AutoLogoutListener: around the application, feeds the auto-logout countdown with the user's
// pointer and key activity (every event still reaches its receiver), shows the warning with the
// keyboard focus parked on a sink of its own, and signs the user out when the countdown ends.
#pragma once

#include "auto_logout/auto_logout_cubit.h"
#include "core/time_source.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

class AppScope;

class AutoLogoutListener : public QWidget {
    Q_OBJECT
public:
    static constexpr int focusReturnDelayMs = 200;

    // child becomes the only content; it fills the widget.
    AutoLogoutListener(AppScope &scope, QWidget *child, QWidget *parent = nullptr);

    // The widget that holds the keyboard focus during the warning; it belongs to no control
    // and takes every key, so typing or scanning reaches no field.
    QWidget *logoutCancelFocusNode() const { return sink_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onActivity();
    void onState(const AutoLogoutState &previous, const AutoLogoutState &current);
    void showWarning();
    void onFocusChanged(QWidget *old, QWidget *now);

    QPointer<AppScope> scope_;
    QPointer<AutoLogoutCubit> cubit_;
    QWidget *child_;
    QWidget *sink_;
    QPointer<QWidget> remembered_;
    bool excluding_ = false;
    Timer focusReturn_;
};

} // namespace palvik
