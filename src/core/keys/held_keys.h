// HeldKeys: the keys held down on the keyboard now, as the key router saw them go down and up.
// Forgotten when the application loses focus, since their releases would go elsewhere.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;

namespace palvik {

class HeldKeys final : public QObject {
    Q_OBJECT
public:
    explicit HeldKeys(QObject *parent = nullptr);

    // Logical key held now. Backtab counts as Tab.
    bool isHeld(Qt::Key key) const { return keys_.contains(key); }
    bool isControlHeld() const { return isHeld(Qt::Key_Control); }
    bool isShiftHeld() const { return isHeld(Qt::Key_Shift); }
    bool isAltHeld() const { return isHeld(Qt::Key_Alt) || isHeld(Qt::Key_AltGr); }
    bool isMetaHeld() const { return isHeld(Qt::Key_Meta); }
    bool isEmpty() const { return keys_.isEmpty(); }

    // Records a press or release; repeats change nothing.
    void record(const QKeyEvent &event);
    // Forgets every key and says so, so that holds end.
    void clear();

Q_SIGNALS:
    void cleared();

private:
    QSet<int> keys_;
    // A release may name another logical key than its press (Shift changes digits on Nordic
    // layouts), so presses are remembered by scan code where the platform gives one.
    QHash<quint32, int> byScanCode_;
};

} // namespace palvik
