// GlobalHoldShortcut: reports while a key combination is held down (Ctrl+C shows cost
// prices), whatever has focus; a hold ends when the application loses focus.
#pragma once

#include "shortcuts.h"

#include <QObject>
#include <functional>

namespace palvik {

class GlobalHoldShortcut final : public QObject {
    Q_OBJECT
public:
    // Watches every key event while this object (a child of parent) lives.
    GlobalHoldShortcut(ShortcutConfig shortcut, std::function<void(bool held)> onHoldChanged,
                       QObject *parent = nullptr);
    ~GlobalHoldShortcut() override;

    bool isHeld() const { return held_; }

private:
    KeyResult evaluate();

    ShortcutConfig shortcut_;
    std::function<void(bool)> onHoldChanged_;
    bool held_ = false;
    KeyRouter::Id handlerId_ = 0;
};

} // namespace palvik
