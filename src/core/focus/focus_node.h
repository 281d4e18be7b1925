// FocusNode: a focus handle that outlives the widgets it stands for. A list that rebuilds its
// rows keeps one node for its first row; whichever widget is attached now takes the focus
// when the node asks for it, and the node reports when that widget gains or loses it.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace palvik {

class FocusNode : public QObject {
    Q_OBJECT
public:
    explicit FocusNode(QObject *parent = nullptr);

    // The widget that takes the focus for this node from now on; nullptr detaches.
    void attach(QWidget *widget);
    // Detaches only when widget is the one attached.
    void detach(QWidget *widget);
    QWidget *widget() const { return widget_; }

    bool hasFocus() const;
    // Does nothing while no widget is attached.
    void requestFocus();
    // Asks on the time source after msDelay, for the widget attached at that moment.
    void requestFocusDelayed(int msDelay = 20);

Q_SIGNALS:
    void focusChanged(bool hasFocus);

private:
    void onApplicationFocusChanged(QWidget *old, QWidget *now);

    QPointer<QWidget> widget_;
    bool hadFocus_ = false;
};

} // namespace palvik
