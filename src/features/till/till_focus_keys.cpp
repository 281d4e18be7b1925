// The till forms' focus keys.
#include "features/till/till_focus_keys.h"

#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

void moveFocusOnKey(QWidget *scope, Qt::Key key, bool forward) {
    QPointer<QWidget> from(scope);
    KeyRouter::instance().bindAction(scope, KeyCombination(key), [from, forward] {
        if (from) moveFocusInOrder(from, forward);
    });
}

void focusOnKey(QWidget *scope, Qt::Key key, QWidget *target) {
    QPointer<QWidget> to(target);
    KeyRouter::instance().bindAction(scope, KeyCombination(key), [to] {
        if (to) to->setFocus(Qt::TabFocusReason);
    });
}

} // namespace palvik
