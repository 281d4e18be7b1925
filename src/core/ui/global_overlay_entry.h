// globalOverlayEntry: content floating in a strip as wide as a field, under it, or 40 above it
// when the field's bottom lies within 40 of the window's bottom; placed once, then following the
// field. globalFieldErrorOverlayEntry: the same with the kit's red error message.
// The caller inserts the entry (RouteHost::of(field)->insertOverlayEntry) and deletes it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace palvik {

class GlobalOverlayEntry : public QWidget {
    Q_OBJECT
public:
    static constexpr int aboveOffset = 40;

    // Built for field; the placement (under or above) is decided here, once.
    GlobalOverlayEntry(QWidget *field, QWidget *content);

    QWidget *field() const { return field_; }
    bool isAbove() const { return above_; }
    // Moves the strip to the field's place in its parent (done on every move of the field).
    void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchAncestors();

    QPointer<QWidget> field_;
    bool above_ = false;
    QList<QPointer<QObject>> watched_;
};

GlobalOverlayEntry *globalOverlayEntry(QWidget *field, QWidget *content);
GlobalOverlayEntry *globalFieldErrorOverlayEntry(QWidget *field, const QString &message);

} // namespace palvik
