// TableShortcutHintBar: the row shortcuts of a keyboard-first table, shown as a bar along the
// bottom edge of the window while a row has the focus: 48 high, 20 in from the edges, its hints
// (description and key label) from the left, 16 apart. It floats over the window's routes, lets
// the pointer through, and follows the window's size. The table inserts it when the focus enters
// its rows and deletes it when the focus leaves.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace palvik {

class GlobalShortcutHintTextWidget;

class TableShortcutHintBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 48;
    static constexpr int margin = 20;
    static constexpr int hintSpacing = 16;

    // Takes the hints; parented to the window it is placed in (see insert).
    TableShortcutHintBar(QList<GlobalShortcutHintTextWidget *> hints, QWidget *window);

    // Floats a new bar over the route host of from (the window itself when there is none); the
    // host owns it, the caller deletes it to take it away.
    static TableShortcutHintBar *insert(QWidget *from, QList<GlobalShortcutHintTextWidget *> hints);

    // Without a focused row the bar shows nothing.
    void setHintsShown(bool shown);
    bool hintsShown() const { return shown_; }
    const QList<GlobalShortcutHintTextWidget *> &hints() const { return hints_; }
    QWidget *bar() const { return bar_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> window_;
    QWidget *bar_;
    QList<GlobalShortcutHintTextWidget *> hints_;
    bool shown_ = true;
};

} // namespace palvik
