// Following focus inside a container, and its highlight.
#include "core/focus/global_focus_aware_widget.h"

#include "core/keys/keyboard_look.h"

#include <QApplication>
#include <QPainter>

namespace palvik {

GlobalFocusAwareWidget::GlobalFocusAwareWidget(QWidget *parent) : QWidget(parent) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void GlobalFocusAwareWidget::setDrawsHighlight(bool draws) {
    drawsHighlight_ = draws;
    update();
}

void GlobalFocusAwareWidget::onFocusChanged(QWidget *now) {
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside == focused_) return;
    focused_ = inside;
    update();
    Q_EMIT focusInsideChanged(inside);
    if (onFocusChange_) onFocusChange_(inside);
}

void GlobalFocusAwareWidget::paintEvent(QPaintEvent *) {
    if (!focused_ || !drawsHighlight_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = KeyboardLook::focusBorderWidth / 2.0;
    p.setPen(QPen(KeyboardLook::focusedBorder(), KeyboardLook::focusBorderWidth));
    p.setBrush(KeyboardLook::focusedBackground());
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), KeyboardLook::focusRadius,
                      KeyboardLook::focusRadius);
}

} // namespace palvik
