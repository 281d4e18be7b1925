// The moves of the keyboard traversal wrapper over the focus search.
#include "core/ui/global_keyboard_traversal_widget.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "shortcuts.h"

#include <QApplication>

namespace palvik {

namespace {

using KeyDown = GlobalKeyboardHandlerConfig::KeyDown;

// A key that is switched on is taken even when nothing could move.
KeyDown takes(bool on, std::function<void()> move) {
    if (!on) return {};
    return [move = std::move(move)] {
        move();
        return KeyResult::handled;
    };
}

bool isDirection(const GlobalKeyboardTraversalConfig &config) {
    return config.mode == KeyboardTraversalModeENUM::direction;
}

} // namespace

GlobalKeyboardHandlerConfig
GlobalKeyboardTraversalWidget::handlerConfig(GlobalKeyboardTraversalWidget *self,
                                             const GlobalKeyboardTraversalConfig &config) {
    return {
        .onArrowLeftPressedDown = takes(config.handleArrowLeft, [self] { self->onArrowLeft(); }),
        .onArrowRightPressedDown = takes(config.handleArrowRight, [self] { self->onArrowRight(); }),
        .onArrowUpPressedDown = takes(config.handleArrowUp, [self] { self->onPreviousOrUp(); }),
        .onArrowDownPressedDown =
            takes(config.handleArrowDown || config.downThenRight, [self] { self->onNextOrDown(); }),
        .onEnterPressedDown = takes(config.handleEnter, [self] { self->onEnter(); }),
        .onTabPressedDown = takes(config.handleTab, [self] { self->onNextOrDown(); }),
    };
}

GlobalKeyboardTraversalWidget::GlobalKeyboardTraversalWidget(QWidget *child,
                                                             GlobalKeyboardTraversalConfig config,
                                                             QWidget *parent)
    : GlobalKeyboardHandlerWidget(child, handlerConfig(this, config), parent), config_(std::move(config)) {
    // The handler lets every key with Shift pass, so Shift+Tab needs a binding of its own.
    if (config_.handleTab) {
        new GlobalCallbackShortcuts(
            this,
            ShortcutsHelper::createBindings(
                {ShortcutsHelper::custom(Qt::Key_Tab, false, true).bind([this] { onPreviousOrUp(); })}));
    }
}

void GlobalKeyboardTraversalWidget::onNextOrDown() {
    if (config_.onNext) return std::function(config_.onNext)();
    QWidget *focused = QApplication::focusWidget();
    if (!focused) return;
    if (isDirection(config_) && moveFocusInDirection(focused, FocusDirection::down)) {
        // Each further step starts from where the one before ended.
        if (config_.downThenRight) moveFocusInDirection(QApplication::focusWidget(), FocusDirection::right);
        if (config_.downThenLeft) moveFocusInDirection(QApplication::focusWidget(), FocusDirection::left);
        return;
    }
    moveFocusInOrder(focused, true);
}

void GlobalKeyboardTraversalWidget::onPreviousOrUp() {
    if (config_.onPrevious) return std::function(config_.onPrevious)();
    QWidget *focused = QApplication::focusWidget();
    if (!focused) return;
    if (isDirection(config_) && moveFocusInDirection(focused, FocusDirection::up)) return;
    moveFocusInOrder(focused, false);
}

void GlobalKeyboardTraversalWidget::onEnter() { moveWithoutFallBack(FocusDirection::down, true); }

void GlobalKeyboardTraversalWidget::onArrowLeft() {
    if (config_.onLeft) return std::function(config_.onLeft)();
    moveWithoutFallBack(FocusDirection::left, false);
}

void GlobalKeyboardTraversalWidget::moveWithoutFallBack(FocusDirection direction, bool forwardInOrder) {
    QWidget *focused = QApplication::focusWidget();
    if (!focused) return;
    // By direction there is no fall-back: Enter at the bottom of a form stays put.
    if (isDirection(config_))
        moveFocusInDirection(focused, direction);
    else
        moveFocusInOrder(focused, forwardInOrder);
}

void GlobalKeyboardTraversalWidget::onArrowRight() {
    if (config_.onRight) return std::function(config_.onRight)();
    if (QWidget *focused = QApplication::focusWidget()) moveFocusInOrder(focused, true);
}

} // namespace palvik
