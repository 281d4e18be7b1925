// KeyRouter: the one path every key event of the application takes, and KeyCombination, the
// key with exact modifiers that a binding asks for.
//
// How a key event travels (an application event filter, installed on first use):
//   1. The held-keys record is updated (presses and releases, not repeats).
//   2. Early handlers (addEarlyHandler) see every press, repeat and release first, wherever
//      focus is; all of them are called, and the event stops when any of them handled it.
//      The scanner detector and the hold shortcuts live here.
//   3. From the focused widget outwards through its parents up to its window: at each
//      widget, first its own handler (setKeyHandler; presses, repeats and releases), then its
//      bindings (bind; presses, and repeats unless the binding skips them), the binding made
//      last first. The first that answers KeyResult::handled takes the key; the innermost
//      therefore wins over an equal binding further out. One that answers
//      KeyResult::skipRemainingHandlers ends the walk without taking the key: no further
//      handler or binding sees it, and it goes straight to Qt.
//   4. Only when nothing took it does Qt handle the key: QLineEdit editing, Tab traversal.
//      So a binding of Ctrl+A, Ctrl+C or Ctrl+X beats a focused line edit's own.
//
// Matching rules of a binding:
//   - Modifiers must be exactly those of the combination (Ctrl, Shift, Alt, Meta); the
//     keypad and group-switch modifiers are masked out, so a keypad digit is a digit.
//   - A combination of Qt::Key_Return ("Enter") also matches the keypad Enter (Qt::Key_Enter);
//     one of Qt::Key_Enter matches the keypad Enter only.
//   - Shift+Tab arrives as Backtab or as Tab with Shift; both are {Key_Tab, Shift}.
//   - A printable character typed with Ctrl+Alt is AltGr on Nordic layouts: it is typing and
//     matches no binding (so AltGr+E never fires a Ctrl+E binding).
//   - Plain typing (a printable character with no modifier but Shift) into a widget that takes
//     text input goes to the field; bindings pass it by unless made with overridesTyping.
//     Own handlers still see it first.
//
// No QShortcut or QAction shortcut is used anywhere: a focused QLineEdit would take Ctrl+A, C
// and X before them, and equal shortcuts of nested widgets would cancel each other out. When a
// binding matches, the router also accepts Qt's ShortcutOverride so that no stray shortcut
// takes the key first.
//
// Usage:
//   auto &keys = KeyRouter::instance();
//   keys.bindAction(page, {Qt::Key_N, Qt::ControlModifier}, [=] { createCustomer(); });
//   keys.bind(list, {Qt::Key_Space}, [=] { return markCurrent() ? KeyResult::handled
//                                                                : KeyResult::ignored; });
//   keys.bind(form, {Qt::Key_Return, Qt::ControlModifier}, submit, {.enabled = [=] { return valid(); },
//                                                                   .includeRepeats = false});
//   keys.setKeyHandler(field, [=](QKeyEvent *e) { ... return KeyResult::ignored; });
// Bindings and handlers end with their widget; unbind() ends a binding earlier.
// Handlers may delete widgets of the chain (closing a dialog on Escape): routing stops there.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace palvik {

class HeldKeys;

// What a handler did with a key: took it (handled), let it go on (ignored), or let it go
// past every outer handler and binding straight to Qt (skipRemainingHandlers).
enum class KeyResult { ignored, handled, skipRemainingHandlers };

// A key and the exact modifiers it needs.
struct KeyCombination {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;

    KeyCombination() = default;
    // Backtab is stored as Tab with Shift; modifiers other than Ctrl, Shift, Alt, Meta dropped.
    KeyCombination(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The combination an event presses, normalised the same way.
    static KeyCombination of(const QKeyEvent &event);
    // Whether the event presses this combination, by the rules above (AltGr typing aside).
    bool matches(const QKeyEvent &event) const;

    bool operator==(const KeyCombination &other) const {
        return key == other.key && modifiers == other.modifiers;
    }
};

struct KeyBindingOptions {
    // The binding takes part only while this returns true (a disabled button, a busy screen).
    std::function<bool()> enabled;
    // False: auto-repeated presses of a held key pass this binding by.
    bool includeRepeats = true;
    // True: the binding also takes plain printable keys while a text field has focus.
    bool overridesTyping = false;
};

class KeyRouter final : public QObject {
    Q_OBJECT
public:
    using Id = quint64;
    using BindingHandler = std::function<KeyResult()>;
    using EventHandler = std::function<KeyResult(QKeyEvent *event)>;

    // The one router; the first call installs it on the application.
    static KeyRouter &instance();

    // Binds keys on scope: active while focus is on scope or inside it. The handler says
    // whether it took the key; when it did not, outer bindings and then Qt get it.
    Id bind(QWidget *scope, KeyCombination keys, BindingHandler handler, KeyBindingOptions options = {});
    // The same for an action that always takes the key.
    Id bindAction(QWidget *scope, KeyCombination keys, std::function<void()> action,
                  KeyBindingOptions options = {});
    // Unknown and already ended ids are ignored.
    void unbind(Id id);

    // The widget's own handler (one per widget; an empty function removes it): sees presses,
    // repeats and releases while focus is on the widget or inside it, before its bindings.
    void setKeyHandler(QWidget *widget, EventHandler handler);

    // Application-wide handlers that see every key event before any widget does.
    Id addEarlyHandler(EventHandler handler);
    void removeEarlyHandler(Id id);

    // Hands a key event to the handlers and bindings of from and its parents (steps 3 of the
    // path, without early handlers and Qt), as if focus were on from. Gives the answer that
    // ended the walk, or ignored when none did.
    KeyResult route(QWidget *from, QKeyEvent *event);

    // Whether a binding of from or its parents would take this press now (used to claim
    // ShortcutOverride; also handy for hints that show only reachable keys).
    bool hasBindingFor(QWidget *from, const QKeyEvent &event) const;

    HeldKeys &heldKeys() { return *held_; }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    KeyRouter();

    struct Binding {
        Id id = 0;
        KeyCombination keys;
        BindingHandler handler;
        KeyBindingOptions options;
    };
    struct Node {
        EventHandler handler;
        std::vector<std::shared_ptr<Binding>> bindings;
    };
    struct EarlyHandler {
        Id id = 0;
        EventHandler handler;
        bool removed = false;
    };

    Node &nodeOf(QWidget *widget);
    void forget(QObject *widget);
    bool bindingApplies(const Binding &binding, const QKeyEvent &event, bool typing) const;
    KeyResult deliver(QWidget *target, QKeyEvent *event);

    HeldKeys *held_;
    QHash<QObject *, Node> nodes_;
    QHash<Id, QWidget *> bindingOwner_;
    std::vector<std::shared_ptr<EarlyHandler>> early_;
    Id lastId_ = 0;
    bool delivering_ = false;
};

} // namespace palvik
