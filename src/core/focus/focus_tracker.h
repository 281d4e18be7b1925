// FocusTracker: remembers the widget that has keyboard focus and gives focus back to it on
// every mouse or touch press, before the press itself moves focus, so that a click on
// something that cannot take focus never leaves the keyboard without a field.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace palvik {

class FocusTracker final : public QObject {
    Q_OBJECT
public:
    static FocusTracker &instance();

    // Starts following focus and watching presses in every window; a second call does nothing.
    void init();
    // Requests focus for the remembered widget; nothing when there is none.
    void focusPrevious();
    // The widget that had focus after the last focus change, or null.
    QWidget *stored() const { return stored_; }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    FocusTracker() = default;

    QPointer<QWidget> stored_;
    bool installed_ = false;
};

} // namespace palvik
