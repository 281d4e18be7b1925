// Hold detection on the held-keys record.
#include "core/shortcuts/global_hold_shortcut.h"

#include "core/keys/held_keys.h"

namespace palvik {

GlobalHoldShortcut::GlobalHoldShortcut(ShortcutConfig shortcut, std::function<void(bool)> onHoldChanged,
                                       QObject *parent)
    : QObject(parent), shortcut_(shortcut), onHoldChanged_(std::move(onHoldChanged)) {
    auto &router = KeyRouter::instance();
    handlerId_ = router.addEarlyHandler([this](QKeyEvent *) { return evaluate(); });
    connect(&router.heldKeys(), &HeldKeys::cleared, this, [this] { evaluate(); });
}

GlobalHoldShortcut::~GlobalHoldShortcut() { KeyRouter::instance().removeEarlyHandler(handlerId_); }

KeyResult GlobalHoldShortcut::evaluate() {
    const HeldKeys &keys = KeyRouter::instance().heldKeys();
    bool held = keys.isHeld(shortcut_.key) &&
                (!shortcut_.shortcutRequiresActivator || isShortcutActivatorKeyPressed());
    // An extra Shift does not break a hold that does not ask for it.
    if (held && shortcut_.requiresShift) held = keys.isShiftHeld();
    if (held != held_) {
        held_ = held;
        if (onHoldChanged_) onHoldChanged_(held);
    }
    return held ? KeyResult::handled : KeyResult::ignored;
}

} // namespace palvik
