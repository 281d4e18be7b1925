// The kit's per-key callbacks on the key router.
#include "core/ui/global_keyboard_handler_widget.h"

#include "shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace palvik {

namespace {

// A key pressed together with Ctrl, Shift, Alt or Meta belongs to the bindings further out.
// The event's own modifiers count as well as the held keys: Backtab is Shift+Tab, and a key
// may be sent with modifiers whose presses the router never saw.
bool withModifier(const QKeyEvent &event) {
    return isAnyShortcutActivatorKeysPressed() || KeyCombination::of(event).modifiers != Qt::NoModifier;
}

bool holdsFocus(const QWidget *node, const QWidget *focus) {
    return focus && (focus == node || node->isAncestorOf(focus));
}

} // namespace

GlobalKeyboardHandlerWidget::GlobalKeyboardHandlerWidget(QWidget *child, GlobalKeyboardHandlerConfig config,
                                                         QWidget *parent)
    : QWidget(parent), child_(child), config_(std::move(config)) {
    Q_ASSERT(child);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    setFocusPolicy(config_.canRequestFocus ? Qt::StrongFocus : Qt::NoFocus);
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) { return onKeyEvent(event); });
    if (config_.onFocusChange)
        connect(qApp, &QApplication::focusChanged, this, &GlobalKeyboardHandlerWidget::onFocusChanged);
}

GlobalKeyboardHandlerWidget *
GlobalKeyboardHandlerWidget::fromKeypressArgs(const std::optional<KeypressArgs> &args, QWidget *child,
                                              QWidget *parent) {
    GlobalKeyboardHandlerConfig config;
    if (args) {
        config.onArrowLeftPressedDown = args->arrowLeftDown;
        config.onArrowRightPressedDown = args->arrowRightDown;
        config.onArrowUpPressedDown = args->arrowUpDown;
        if (args->arrowDownDown) {
            config.onArrowDownPressedDown = [down = args->arrowDownDown] {
                down();
                return KeyResult::handled;
            };
        }
        config.onEnterPressedDown = args->enterDown;
        config.onSpacePressedDown = args->spaceDown;
    }
    return new GlobalKeyboardHandlerWidget(child, std::move(config), parent);
}

KeyResult GlobalKeyboardHandlerWidget::onKeyEvent(QKeyEvent *event) {
    if (withModifier(*event)) return KeyResult::ignored;
    // Callbacks are copied before they run: one may delete this handler (Escape closing a dialog).
    if (config_.onKeyEvent) return std::function(config_.onKeyEvent)(this, event);

    using Test = bool (*)(const QKeyEvent &);
    const std::pair<Test, const GlobalKeyboardHandlerConfig::KeyDown *> downs[] = {
        {wasArrowLeftPressedDown, &config_.onArrowLeftPressedDown},
        {wasArrowRightPressedDown, &config_.onArrowRightPressedDown},
        {wasArrowUpPressedDown, &config_.onArrowUpPressedDown},
        {wasArrowDownPressedDown, &config_.onArrowDownPressedDown},
        {wasEnterAnyKeyPressedDown, &config_.onEnterPressedDown},
        {wasTabKeyPressedDown, &config_.onTabPressedDown},
        {wasEscapeKeyPressedDown, &config_.onEscapePressedDown},
        {wasSpacePressedDown, &config_.onSpacePressedDown},
        {wasBackspacePressedDown, &config_.onBackspacePressedDown},
    };
    for (const auto &[test, callback] : downs) {
        if (test(*event)) return *callback ? std::function(*callback)() : KeyResult::ignored;
    }
    if (wasArrowUpPressedUp(*event) && config_.onArrowUpPressedUp) {
        const auto callback = config_.onArrowUpPressedUp;
        callback();
        return KeyResult::skipRemainingHandlers;
    }
    if (wasSpacePressedUp(*event) && config_.onSpacePressedUp) {
        const auto callback = config_.onSpacePressedUp;
        callback();
    }
    return KeyResult::ignored;
}

void GlobalKeyboardHandlerWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (config_.autofocus && config_.canRequestFocus) setFocus(Qt::OtherFocusReason);
}

void GlobalKeyboardHandlerWidget::onFocusChanged(QWidget *old, QWidget *now) {
    const bool had = holdsFocus(this, old);
    const bool has = holdsFocus(this, now);
    if (had != has) config_.onFocusChange(has);
}

} // namespace palvik
