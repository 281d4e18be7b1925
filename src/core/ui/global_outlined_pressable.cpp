// The outlined tile's focus flag, outline animation and frame.
#include "core/ui/global_outlined_pressable.h"

#include <QPainter>

namespace palvik {

GlobalOutlinedPressable::GlobalOutlinedPressable(bool focused, QWidget *parent)
    : GlobalPressable(parent), focused_(focused), focusAmount_(focused ? 1.0 : 0.0),
      outline_(outlineMs, [this](double t) {
          focusAmount_ = focusFrom_ + ((focused_ ? 1.0 : 0.0) - focusFrom_) * t;
          update();
      }) {
    // Labels inside take WindowText: their role follows this background role, which is Button
    // for a button.
    setBackgroundRole(QPalette::Window);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void GlobalOutlinedPressable::setFocusFlag(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusFrom_ = focusAmount_;
    outline_.start();
    onFocusFlagChanged(focused);
}

void GlobalOutlinedPressable::focusInEvent(QFocusEvent *event) {
    GlobalPressable::focusInEvent(event);
    setFocusFlag(true);
}

void GlobalOutlinedPressable::focusOutEvent(QFocusEvent *event) {
    GlobalPressable::focusOutEvent(event);
    setFocusFlag(false);
}

void GlobalOutlinedPressable::paintFrame(QPainter &p, const QColor &outline, const QColor &fill) const {
    p.setRenderHint(QPainter::Antialiasing);
    const double line = outlineWidth();
    const QRectF frame = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(QPen(outline, line));
    p.setBrush(fill);
    p.drawRoundedRect(frame, radius, radius);
}

} // namespace palvik
