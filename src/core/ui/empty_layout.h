// Empties a layout whose widgets are made anew: each is hidden at once and deleted on a later
// turn, as a key or click handler inside it may still be running.
#pragma once

#include <QLayout>
#include <QWidget>

namespace palvik {

inline void emptyLayout(QLayout *layout) {
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace palvik
