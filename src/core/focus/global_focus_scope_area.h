// GlobalFocusScopeArea: a focus area around a form; its fields move focus on when submitted
// (nextFocus), or one step down and then right (downRightFocus).
#pragma once

#include <QWidget>

namespace palvik {

class GlobalFocusScopeArea : public QWidget {
    Q_OBJECT
public:
    explicit GlobalFocusScopeArea(QWidget *parent = nullptr);

    // The next focus stop of the area that holds from, in tab order, wrapping around.
    static void nextFocus(QWidget *from);
    // One step down and then one step right from the focused widget.
    static void downRightFocus(QWidget *from);
};

} // namespace palvik
