// Moving keyboard focus inside a focus area: in tab order, and by screen position ("the
// nearest focus stop below / to the right"), a geometric search over the area's focus stops.
// A focus area is the nearest ancestor marked with setFocusArea (dialog frames, forms,
// GlobalFocusScopeArea), else the window.
#pragma once

#include <QList>

class QWidget;

namespace palvik {

// How the keyboard traversal wrapper of forms moves on its next and previous keys.
enum class KeyboardTraversalModeENUM {
    direction, // by screen position: down, then right or left, in order when nothing lies there
    traversal, // to the next or previous element in tab order
};

enum class FocusDirection { up, down, left, right };

void setFocusArea(QWidget *widget, bool isArea = true);
// The focus area that holds widget.
QWidget *enclosingFocusArea(QWidget *widget);

// The widgets of the area that Tab would stop at, in tab order: shown, enabled, taking Tab focus.
QList<QWidget *> focusStops(QWidget *area);

// The focus stop of the area nearest to from in the direction, or null. Stops that overlap
// from across the direction (a column below, a row to the right) come first, nearest edge first;
// otherwise the nearest by centre distance.
QWidget *nearestFocusStop(QWidget *from, FocusDirection direction, QWidget *area);

// Moves focus from the focused widget inside from's area; false when nothing lies there.
bool moveFocusInDirection(QWidget *from, FocusDirection direction);
// Moves focus to the next (or previous) stop of from's area in tab order, wrapping around.
bool moveFocusInOrder(QWidget *from, bool forward = true);

// Requests focus for the widget after msDelay on the time source; dropped when it is gone.
void requestFocusDelayed(QWidget *widget, int msDelay = 20);

} // namespace palvik
