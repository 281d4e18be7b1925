// The key router's event filter, its bindings and its matching rules.
#include "core/keys/key_router.h"

#include "core/keys/held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace palvik {

namespace {

constexpr Qt::KeyboardModifiers kBindingModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

bool isPrintable(const QKeyEvent &event) {
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

Qt::KeyboardModifiers bindingModifiers(const QKeyEvent &event) {
    return event.modifiers() & kBindingModifiers;
}

// A printable character with Ctrl+Alt held is AltGr on Windows' Nordic layouts.
bool isAltGrCharacter(const QKeyEvent &event) {
    const auto mods = bindingModifiers(event);
    return isPrintable(event) && mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::AltModifier);
}

// A character that a text field would insert.
bool isTyping(const QWidget *target, const QKeyEvent &event) {
    if (!target || !target->testAttribute(Qt::WA_InputMethodEnabled) || !isPrintable(event)) return false;
    const auto mods = bindingModifiers(event);
    return (mods & ~Qt::ShiftModifier) == Qt::NoModifier || isAltGrCharacter(event);
}

// The widget Qt delivers a key to first, seen from a widget of the window it goes to.
QWidget *deliveryTarget(QWidget *widget) {
    if (QWidget *grabber = QWidget::keyboardGrabber()) return grabber;
    QWidget *window = widget->window();
    QWidget *focus = window->focusWidget();
    return focus ? focus : window;
}

} // namespace

KeyCombination::KeyCombination(Qt::Key key, Qt::KeyboardModifiers modifiers)
    : key(key), modifiers(modifiers & kBindingModifiers) {
    if (key == Qt::Key_Backtab) {
        this->key = Qt::Key_Tab;
        this->modifiers |= Qt::ShiftModifier;
    }
}

KeyCombination KeyCombination::of(const QKeyEvent &event) {
    return KeyCombination(Qt::Key(event.key()), event.modifiers());
}

bool KeyCombination::matches(const QKeyEvent &event) const {
    const KeyCombination pressed = of(event);
    if (pressed.modifiers != modifiers) return false;
    return pressed.key == key || (key == Qt::Key_Return && pressed.key == Qt::Key_Enter);
}

KeyRouter &KeyRouter::instance() {
    static auto *router = new KeyRouter;
    return *router;
}

KeyRouter::KeyRouter() : held_(new HeldKeys(this)) {
    qApp->installEventFilter(this);
    // Keys released while another application has focus never reach us.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (!window) held_->clear();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) held_->clear();
    });
}

KeyRouter::Node &KeyRouter::nodeOf(QWidget *widget) {
    auto it = nodes_.find(widget);
    if (it == nodes_.end()) {
        it = nodes_.insert(widget, Node{});
        connect(widget, &QObject::destroyed, this, &KeyRouter::forget);
    }
    return *it;
}

void KeyRouter::forget(QObject *widget) {
    const auto it = nodes_.find(widget);
    if (it == nodes_.end()) return;
    for (const auto &binding : it->bindings)
        bindingOwner_.remove(binding->id);
    nodes_.erase(it);
}

KeyRouter::Id KeyRouter::bind(QWidget *scope, KeyCombination keys, BindingHandler handler,
                              KeyBindingOptions options) {
    Q_ASSERT(scope && handler);
    auto binding =
        std::make_shared<Binding>(Binding{++lastId_, keys, std::move(handler), std::move(options)});
    nodeOf(scope).bindings.push_back(binding);
    bindingOwner_.insert(binding->id, scope);
    return binding->id;
}

KeyRouter::Id KeyRouter::bindAction(QWidget *scope, KeyCombination keys, std::function<void()> action,
                                    KeyBindingOptions options) {
    return bind(
        scope, keys,
        [action = std::move(action)] {
            action();
            return KeyResult::handled;
        },
        std::move(options));
}

void KeyRouter::unbind(Id id) {
    QWidget *owner = bindingOwner_.take(id);
    if (!owner) return;
    auto &bindings = nodes_[owner].bindings;
    std::erase_if(bindings, [id](const auto &b) { return b->id == id; });
}

void KeyRouter::setKeyHandler(QWidget *widget, EventHandler handler) {
    Q_ASSERT(widget);
    nodeOf(widget).handler = std::move(handler);
}

KeyRouter::Id KeyRouter::addEarlyHandler(EventHandler handler) {
    early_.push_back(std::make_shared<EarlyHandler>(EarlyHandler{++lastId_, std::move(handler)}));
    return lastId_;
}

void KeyRouter::removeEarlyHandler(Id id) {
    std::erase_if(early_, [id](const auto &h) {
        if (h->id != id) return false;
        h->removed = true; // a delivery in progress may still hold it
        return true;
    });
}

bool KeyRouter::bindingApplies(const Binding &binding, const QKeyEvent &event, bool typing) const {
    if (typing && !binding.options.overridesTyping) return false;
    if (event.isAutoRepeat() && !binding.options.includeRepeats) return false;
    if (!binding.keys.matches(event)) return false;
    return !binding.options.enabled || binding.options.enabled();
}

bool KeyRouter::hasBindingFor(QWidget *from, const QKeyEvent &event) const {
    if (isAltGrCharacter(event)) return false;
    const bool typing = isTyping(from, event);
    for (QWidget *w = from; w; w = w->parentWidget()) {
        const auto it = nodes_.constFind(w);
        if (it != nodes_.constEnd()) {
            for (const auto &binding : it->bindings)
                if (bindingApplies(*binding, event, typing)) return true;
        }
        if (w->isWindow()) break;
    }
    return false;
}

KeyResult KeyRouter::route(QWidget *from, QKeyEvent *event) {
    const bool press = event->type() == QEvent::KeyPress;
    const bool typing = isTyping(from, *event);
    const bool altGr = isAltGrCharacter(*event);
    QPointer<QWidget> w = from;
    while (w) {
        const auto it = nodes_.constFind(w.data());
        if (it != nodes_.constEnd()) {
            // Copies: a handler may bind, unbind or delete while it runs.
            const EventHandler handler = it->handler;
            const auto bindings = it->bindings;
            if (handler) {
                const KeyResult result = handler(event);
                if (result != KeyResult::ignored) return result;
            }
            if (!w) return KeyResult::ignored;
            if (press && !altGr) {
                for (auto b = bindings.rbegin(); b != bindings.rend(); ++b) {
                    if (!bindingOwner_.contains((*b)->id) || !bindingApplies(**b, *event, typing)) continue;
                    const KeyResult result = (*b)->handler();
                    if (result != KeyResult::ignored) return result;
                    if (!w) return KeyResult::ignored;
                }
            }
        }
        if (w->isWindow()) break;
        w = w->parentWidget();
    }
    return KeyResult::ignored;
}

KeyResult KeyRouter::deliver(QWidget *target, QKeyEvent *event) {
    held_->record(*event);
    const auto early = early_;
    bool taken = false;
    for (const auto &h : early) {
        if (h->removed) continue;
        // Copied: the handler may remove itself while it runs.
        const EventHandler handler = h->handler;
        taken = handler(event) == KeyResult::handled || taken;
    }
    if (taken) return KeyResult::handled;
    return route(target, event);
}

bool KeyRouter::eventFilter(QObject *receiver, QEvent *event) {
    const auto type = event->type();
    // A window that loses activation no longer hears the releases of keys held down now.
    if (type == QEvent::WindowDeactivate && receiver->isWidgetType() &&
        static_cast<QWidget *>(receiver)->isWindow() && !held_->isEmpty()) {
        held_->clear();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    // Keys that handlers send on are Qt's business; Qt sends a key to each parent in turn too.
    if (delivering_ || !receiver->isWidgetType()) return false;
    auto *widget = static_cast<QWidget *>(receiver);
    if (deliveryTarget(widget) != widget) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claiming the override makes Qt deliver the press to us instead of a shortcut.
        if (!hasBindingFor(widget, *key)) return false;
        key->accept();
        return true;
    }
    delivering_ = true;
    struct Guard {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{delivering_};
    const KeyResult result = deliver(widget, key);
    if (result == KeyResult::handled) {
        key->accept();
        return true;
    }
    return false;
}

} // namespace palvik
