// The arrow keys of the till's forms: a key on a widget that moves the focus on in tab order,
// back, or to one named widget.
#pragma once

#include <Qt>

class QWidget;

namespace palvik {

// forward: to the next focus stop, else to the previous one.
void moveFocusOnKey(QWidget *scope, Qt::Key key, bool forward);
void focusOnKey(QWidget *scope, Qt::Key key, QWidget *target);

} // namespace palvik
