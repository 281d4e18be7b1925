// The geometric focus search and tab-order moves within focus areas.
#include "core/focus/focus_search.h"

#include "core/time_source.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <limits>

namespace palvik {

namespace {

const char *const kFocusAreaProperty = "palvikFocusArea";

QRect windowRect(const QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The focused widget when it lies in from's window, else from itself.
QWidget *focusOrigin(QWidget *from) {
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == from->window() ? focus : from;
}

// Distance from the edge of from to the near edge of c in the direction, or -1 when c does
// not lie that way. A small overlap (a quarter of the smaller size) is allowed for uneven rows.
int gapInDirection(const QRect &from, const QRect &c, FocusDirection d) {
    const int slackV = std::min(from.height(), c.height()) / 4;
    const int slackH = std::min(from.width(), c.width()) / 4;
    switch (d) {
    case FocusDirection::down: {
        const int gap = c.top() - (from.top() + from.height());
        return gap >= -slackV ? std::max(gap, 0) : -1;
    }
    case FocusDirection::up: {
        const int gap = from.top() - (c.top() + c.height());
        return gap >= -slackV ? std::max(gap, 0) : -1;
    }
    case FocusDirection::right: {
        const int gap = c.left() - (from.left() + from.width());
        return gap >= -slackH ? std::max(gap, 0) : -1;
    }
    case FocusDirection::left: {
        const int gap = from.left() - (c.left() + c.width());
        return gap >= -slackH ? std::max(gap, 0) : -1;
    }
    }
    return -1;
}

bool overlapsAcross(const QRect &from, const QRect &c, FocusDirection d) {
    if (d == FocusDirection::up || d == FocusDirection::down)
        return c.left() < from.left() + from.width() && from.left() < c.left() + c.width();
    return c.top() < from.top() + from.height() && from.top() < c.top() + c.height();
}

int acrossOffset(const QRect &from, const QRect &c, FocusDirection d) {
    const QPoint delta = c.center() - from.center();
    return d == FocusDirection::up || d == FocusDirection::down ? std::abs(delta.x()) : std::abs(delta.y());
}

} // namespace

void setFocusArea(QWidget *widget, bool isArea) { widget->setProperty(kFocusAreaProperty, isArea); }

QWidget *enclosingFocusArea(QWidget *widget) {
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kFocusAreaProperty).toBool() || w->isWindow()) return w;
    }
    return nullptr;
}

QList<QWidget *> focusStops(QWidget *area) {
    QList<QWidget *> stops;
    QWidget *start = area->window();
    QWidget *w = start;
    do {
        if ((w == area || area->isAncestorOf(w)) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return stops;
}

QWidget *nearestFocusStop(QWidget *from, FocusDirection direction, QWidget *area) {
    const QRect origin = windowRect(from);
    QWidget *best = nullptr;
    bool bestInBand = false;
    qint64 bestScore = std::numeric_limits<qint64>::max();
    for (QWidget *stop : focusStops(area)) {
        if (stop == from) continue;
        const QRect r = windowRect(stop);
        const int gap = gapInDirection(origin, r, direction);
        if (gap < 0) continue;
        const bool inBand = overlapsAcross(origin, r, direction);
        if (bestInBand && !inBand) continue;
        qint64 score;
        if (inBand) {
            score = qint64(gap) * 100000 + acrossOffset(origin, r, direction);
        } else {
            const QPoint d = r.center() - origin.center();
            score = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        }
        if ((inBand && !bestInBand) || score < bestScore) {
            best = stop;
            bestScore = score;
            bestInBand = inBand;
        }
    }
    return best;
}

bool moveFocusInDirection(QWidget *from, FocusDirection direction) {
    QWidget *origin = focusOrigin(from);
    QWidget *target = nearestFocusStop(origin, direction, enclosingFocusArea(origin));
    if (!target) return false;
    target->setFocus(Qt::TabFocusReason);
    return true;
}

bool moveFocusInOrder(QWidget *from, bool forward) {
    QWidget *origin = focusOrigin(from);
    const QList<QWidget *> stops = focusStops(enclosingFocusArea(origin));
    if (stops.isEmpty()) return false;
    const qsizetype at = stops.indexOf(origin);
    qsizetype next;
    if (at < 0)
        next = forward ? 0 : stops.size() - 1;
    else
        next = (at + (forward ? 1 : stops.size() - 1)) % stops.size();
    if (stops.at(next) == origin) return false;
    stops.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void requestFocusDelayed(QWidget *widget, int msDelay) {
    QPointer<QWidget> target = widget;
    TimeSource::current().schedule(msDelay, [target] {
        if (target) target->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace palvik
