// The page frame's border.
#include "core/ui/tab/global_focusable_tab_widget.h"

#include "core/color_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalFocusableTabWidget::GlobalFocusableTabWidget(bool hasFocus, QWidget *child, QWidget *parent)
    : QWidget(parent), hasFocus_(hasFocus), child_(child) {
    setObjectName(QStringLiteral("globalFocusableTab"));
    // The frame itself never takes the focus.
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    // Room for the wider border, so the page never moves when the focus comes.
    layout->setContentsMargins(focusedWidth, focusedWidth, focusedWidth, focusedWidth);
    if (child_) {
        child_->setParent(this);
        layout->addWidget(child_);
    }
}

void GlobalFocusableTabWidget::setHasFocus(bool hasFocus) {
    if (hasFocus == hasFocus_) return;
    hasFocus_ = hasFocus;
    update();
}

QColor GlobalFocusableTabWidget::borderColor() const {
    const ColorTheme &colors = currentColorTheme();
    return hasFocus_ ? colors.focusedBorder() : colors.enabledBorder;
}

void GlobalFocusableTabWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const double line = borderWidth();
    p.setPen(QPen(borderColor(), line));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2));
}

} // namespace palvik
