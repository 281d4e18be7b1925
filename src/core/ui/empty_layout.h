// Emptying a layout whose widgets are made anew, and putting rebuilt content in the place of the
// old. Old widgets are hidden at once and deleted on a later turn, as a key or click handler
// inside them may still be running.
#pragma once

#include "core/focus/focus_search.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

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

// Puts what `build` makes (may be null) in the place of `content` at the end of `layout`. When one
// of the old content's focus stops had the keyboard focus, the stop at the same place in the new
// content takes it. The old content leaves the widget tree before `build` runs, so nothing finds
// its controls any more, and the new one shows at once, so the focus can move into it.
template <typename Build>
void replaceRebuiltContent(QBoxLayout *layout, QPointer<QWidget> &content, Build &&build) {
    int focusIndex = -1;
    if (content) {
        const QList<QWidget *> stops = focusStops(content);
        QWidget *focused = QApplication::focusWidget();
        for (qsizetype i = 0; i < stops.size(); ++i)
            if (focused && (stops[i] == focused || stops[i]->isAncestorOf(focused))) focusIndex = int(i);
        content->hide();
        layout->removeWidget(content);
        content->setParent(nullptr);
        content->deleteLater();
    }
    QWidget *next = build();
    content = next;
    if (!next) return;
    layout->addWidget(next);
    next->show();
    if (focusIndex < 0) return;
    const QList<QWidget *> stops = focusStops(next);
    if (!stops.isEmpty()) stops[std::min<qsizetype>(focusIndex, stops.size() - 1)]->setFocus(Qt::OtherFocusReason);
}

} // namespace palvik
