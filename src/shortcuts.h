// The vocabulary of key bindings: ShortcutConfig (a binding with its hint label), the shared
// predefined bindings (ShortcutsHelper::defined), key-event predicates, the per-key callback
// bundle of keyboard-first fields (KeypressArgs) and the quantity prefix of product search.
#pragma once

#include "core/keys/key_router.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QRegularExpression;

namespace palvik {

// One entry of a binding map: the activator and what it runs.
using ShortcutBinding = std::pair<KeyCombination, std::function<void()>>;
// A binding map in the order its entries were given.
using ShortcutBindings = std::vector<ShortcutBinding>;

// A key binding; Control is the activator key on every platform.
struct ShortcutConfig {
    Qt::Key key = Qt::Key_unknown;
    bool shortcutRequiresActivator = false;
    bool requiresShift = false;

    // The trigger key with Control exactly when the activator is required and Shift exactly
    // when Shift is; never Alt or Meta.
    KeyCombination activator() const;
    // The hint text: "ctrl  N", "ctrl  ⇧  M", "⇧A", "esc".
    QString label() const;
    // The trigger key alone.
    ShortcutConfig onlyTrigger() const { return {key, false, false}; }
    ShortcutConfig copyWith(bool shortcutRequiresActivator, std::optional<bool> requiresShift = {}) const {
        return {key, shortcutRequiresActivator, requiresShift.value_or(this->requiresShift)};
    }
    ShortcutBinding bind(std::function<void()> callback) const { return {activator(), std::move(callback)}; }

    bool operator==(const ShortcutConfig &) const = default;
};

// The label of one key in hint chips ("⏎", "esc", "space", "del", "⇧", arrows, else Qt's name
// of the key in upper case).
QString shortcutKeyLabel(Qt::Key key);

// The 23 predefined bindings, in their fixed order.
struct CommonShortcuts {
    ShortcutConfig create;                 // Ctrl+N
    ShortcutConfig edit;                   // Ctrl+E
    ShortcutConfig remove;                 // Ctrl+X
    ShortcutConfig submit;                 // Ctrl+Enter
    ShortcutConfig add;                    // Ctrl+Enter
    ShortcutConfig confirm;                // Ctrl+Enter
    ShortcutConfig choose;                 // Ctrl+Enter
    ShortcutConfig submitNumpad;           // Ctrl+keypad Enter
    ShortcutConfig close;                  // Escape
    ShortcutConfig markAll;                // Ctrl+A
    ShortcutConfig mark;                   // Space
    ShortcutConfig selectAll;              // Ctrl+A
    ShortcutConfig print;                  // Ctrl+P
    ShortcutConfig search;                 // Ctrl+F
    ShortcutConfig showMore;               // Ctrl+I
    ShortcutConfig showCostPrice;          // Ctrl+C, held
    ShortcutConfig changeStatus;           // Ctrl+U
    ShortcutConfig assignToMe;             // Ctrl+Shift+A
    ShortcutConfig addPart;                // Ctrl+Shift+P
    ShortcutConfig newRecord;              // Ctrl+N
    ShortcutConfig showContributionMargin; // Ctrl+Shift+M, held
    ShortcutConfig openInbox;              // Ctrl+I
    ShortcutConfig openMessages;           // Ctrl+Shift+M

    std::array<ShortcutConfig, 23> all() const;
};

namespace ShortcutsHelper {

ShortcutConfig custom(Qt::Key key, bool shortcutRequiresActivator, bool shift = false);
const CommonShortcuts &defined();
// Later entries with an equal activator replace the callback and keep the first position.
ShortcutBindings createBindings(std::vector<ShortcutBinding> entries);

} // namespace ShortcutsHelper

// Predicates on any key event, by its key (Backtab counts as Tab).
bool isArrowDown(const QKeyEvent &event);
bool isArrowUp(const QKeyEvent &event);
bool isArrowRight(const QKeyEvent &event);
bool isArrowLeft(const QKeyEvent &event);
bool isTab(const QKeyEvent &event);
bool isEscape(const QKeyEvent &event);
bool isSpace(const QKeyEvent &event);
bool isF1(const QKeyEvent &event);
bool isEnterAny(const QKeyEvent &event);
bool isEnterNumpad(const QKeyEvent &event);

// True only for a first press (...PressedDown) or a release (...PressedUp) of the key; the
// presses and releases of auto-repeat never match.
bool wasArrowLeftPressedDown(const QKeyEvent &event);
bool wasArrowRightPressedDown(const QKeyEvent &event);
bool wasArrowUpPressedDown(const QKeyEvent &event);
bool wasArrowDownPressedDown(const QKeyEvent &event);
bool wasEnterAnyKeyPressedDown(const QKeyEvent &event);
bool wasTabKeyPressedDown(const QKeyEvent &event);
bool wasEscapeKeyPressedDown(const QKeyEvent &event);
bool wasF1KeyPressedDown(const QKeyEvent &event);
bool wasSpacePressedDown(const QKeyEvent &event);
bool wasBackspacePressedDown(const QKeyEvent &event);
bool wasArrowLeftPressedUp(const QKeyEvent &event);
bool wasArrowRightPressedUp(const QKeyEvent &event);
bool wasArrowUpPressedUp(const QKeyEvent &event);
bool wasArrowDownPressedUp(const QKeyEvent &event);
bool wasEnterAnyKeyPressedUp(const QKeyEvent &event);
bool wasTabKeyPressedUp(const QKeyEvent &event);
bool wasEscapeKeyPressedUp(const QKeyEvent &event);
bool wasF1KeyPressedUp(const QKeyEvent &event);
bool wasSpacePressedUp(const QKeyEvent &event);
bool wasBackspacePressedUp(const QKeyEvent &event);

// A Control key is held now (hold shortcuts, keyboard dragging of lines). Control held
// together with Alt is AltGr on Nordic layouts and does not count.
bool isShortcutActivatorKeyPressed();
// Any of Meta, Control, Shift or Alt is held now.
bool isAnyShortcutActivatorKeysPressed();

// Optional callbacks per key event kind, tried in this order.
struct KeypressArgs {
    using Callback = std::function<KeyResult()>;

    Callback arrowLeftDown;
    Callback arrowRightDown;
    Callback arrowUpDown;
    std::function<void()> arrowDownDown; // always handled
    Callback enterDown;
    Callback tabDown;
    Callback escapeDown;
    Callback f1Down;
    Callback spaceDown;
    Callback arrowLeftUp;
    Callback arrowRightUp;
    Callback arrowUpUp;
    Callback arrowDownUp;
    Callback enterUp;
    Callback tabUp;
    Callback escapeUp;
    Callback f1Up;
    Callback spaceUp;

    // Ignored while a modifier is held, so that keys with modifiers reach the bindings.
    KeyResult onKey(const QKeyEvent &event) const;
    KeyResult onKeyEvent(const QKeyEvent &event) const;
};

// "3*" typed into a product search: the quantity for the next product.
class QuantityInputShortcutAction {
public:
    explicit QuantityInputShortcutAction(QString text) : text_(std::move(text)) {}

    // A number from 1 to 99 without a leading zero, followed by "*".
    static const QRegularExpression &pattern();
    // The text starts with the pattern.
    bool isMatch() const;
    // The number before the "*" of the match; nothing when there is none.
    std::optional<int> actionValue() const;
    const QString &text() const { return text_; }

private:
    QString text_;
};

} // namespace palvik
