// GlobalKeyboardTraversalWidget: moves focus inside a form on the Enter, Tab, Shift+Tab and
// arrow keys that no inner widget used, each key switched on or off by the caller.
#pragma once

#include "core/focus/focus_search.h"
#include "core/ui/global_keyboard_handler_widget.h"

#include <functional>

namespace palvik {

struct GlobalKeyboardTraversalConfig {
    bool handleEnter = false;
    bool handleArrowDown = true;
    bool handleArrowUp = true;
    bool handleArrowLeft = false;
    bool handleArrowRight = false;
    // Tab moves on and Shift+Tab back.
    bool handleTab = false;
    // After a move down by direction, one step right; switches Arrow Down on by itself.
    bool downThenRight = false;
    // After a move down by direction, one step left (after the step right when both are set).
    bool downThenLeft = false;
    KeyboardTraversalModeENUM mode = KeyboardTraversalModeENUM::direction;
    // Replace the moves of Tab and Arrow Down (onNext), Shift+Tab and Arrow Up (onPrevious),
    // Arrow Left and Arrow Right. Enter always moves by itself.
    std::function<void()> onNext;
    std::function<void()> onPrevious;
    std::function<void()> onLeft;
    std::function<void()> onRight;
};

class GlobalKeyboardTraversalWidget : public GlobalKeyboardHandlerWidget {
    Q_OBJECT
public:
    // A key that is switched on is taken whatever the move achieved; one that is off goes on
    // to the outer handlers.
    explicit GlobalKeyboardTraversalWidget(QWidget *child, GlobalKeyboardTraversalConfig config = {},
                                           QWidget *parent = nullptr);

private:
    static GlobalKeyboardHandlerConfig handlerConfig(GlobalKeyboardTraversalWidget *self,
                                                     const GlobalKeyboardTraversalConfig &config);
    void onNextOrDown();
    void onPreviousOrUp();
    void onEnter();
    void onArrowLeft();
    void onArrowRight();
    // Enter and Arrow Left: by direction, or in tab order in traversal mode.
    void moveWithoutFallBack(FocusDirection direction, bool forwardInOrder);

    GlobalKeyboardTraversalConfig config_;
};

} // namespace palvik
