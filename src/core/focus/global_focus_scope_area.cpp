// The focus area of forms.
#include "core/focus/global_focus_scope_area.h"

#include "core/focus/focus_search.h"

namespace palvik {

GlobalFocusScopeArea::GlobalFocusScopeArea(QWidget *parent) : QWidget(parent) { setFocusArea(this); }

void GlobalFocusScopeArea::nextFocus(QWidget *from) { moveFocusInOrder(from, true); }

void GlobalFocusScopeArea::downRightFocus(QWidget *from) {
    moveFocusInDirection(from, FocusDirection::down);
    moveFocusInDirection(from, FocusDirection::right);
}

} // namespace palvik
