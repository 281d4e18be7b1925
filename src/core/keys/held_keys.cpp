// The held-keys record of the key router.
#include "core/keys/held_keys.h"

#include <QKeyEvent>

namespace palvik {

namespace {

int logicalKey(const QKeyEvent &event) { return event.key() == Qt::Key_Backtab ? Qt::Key_Tab : event.key(); }

} // namespace

HeldKeys::HeldKeys(QObject *parent) : QObject(parent) {}

void HeldKeys::record(const QKeyEvent &event) {
    if (event.isAutoRepeat()) return;
    const int key = logicalKey(event);
    const quint32 scanCode = event.nativeScanCode();
    if (event.type() == QEvent::KeyPress) {
        keys_.insert(key);
        if (scanCode != 0) byScanCode_.insert(scanCode, key);
    } else if (event.type() == QEvent::KeyRelease) {
        if (scanCode != 0 && byScanCode_.contains(scanCode)) keys_.remove(byScanCode_.take(scanCode));
        keys_.remove(key);
    }
}

void HeldKeys::clear() {
    keys_.clear();
    byScanCode_.clear();
    Q_EMIT cleared();
}

} // namespace palvik
