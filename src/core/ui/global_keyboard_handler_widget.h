// GlobalKeyboardHandlerWidget: wraps a part of the screen and turns the plain arrow, Enter, Tab,
// Escape, Space and Backspace keys that reach it from the focus inside into callbacks.
#pragma once

#include "shortcuts.h"

#include <QWidget>
#include <functional>
#include <optional>

class QKeyEvent;

namespace palvik {

struct GlobalKeyboardHandlerConfig {
    using KeyDown = std::function<KeyResult()>;
    using KeyUp = std::function<void()>;

    // Asks for focus when first shown; only for a handler that is a focus stop itself.
    bool autofocus = false;
    // True: the handler is a focus stop of its own; false: it only hears keys of focused
    // widgets inside it.
    bool canRequestFocus = false;

    // Presses (never auto-repeats), in the order they are tested.
    KeyDown onArrowLeftPressedDown;
    KeyDown onArrowRightPressedDown;
    KeyDown onArrowUpPressedDown;
    KeyDown onArrowDownPressedDown;
    KeyDown onEnterPressedDown; // Enter or keypad Enter
    KeyDown onTabPressedDown;
    KeyDown onEscapePressedDown;
    KeyDown onSpacePressedDown;
    KeyDown onBackspacePressedDown;
    // Releases: Arrow Up's goes to Qt past every outer handler; Space's goes on.
    KeyUp onArrowUpPressedUp;
    KeyUp onSpacePressedUp;

    // Called with the new flag when focus enters or leaves the handler or its inside.
    std::function<void(bool hasFocus)> onFocusChange;
    // Replaces the per-key callbacks: every event without a modifier goes here.
    std::function<KeyResult(QWidget *node, QKeyEvent *event)> onKeyEvent;
};

class GlobalKeyboardHandlerWidget : public QWidget {
    Q_OBJECT
public:
    // Takes child into a margin-free layout of its own.
    GlobalKeyboardHandlerWidget(QWidget *child, GlobalKeyboardHandlerConfig config,
                                QWidget *parent = nullptr);

    // The left, right, up, down, Enter and Space callbacks of args; no callbacks without args.
    static GlobalKeyboardHandlerWidget *fromKeypressArgs(const std::optional<KeypressArgs> &args,
                                                         QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }
    // What the handler does with a key event that reaches it.
    KeyResult onKeyEvent(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    QWidget *child_;
    GlobalKeyboardHandlerConfig config_;
    bool shownOnce_ = false;
};

} // namespace palvik
