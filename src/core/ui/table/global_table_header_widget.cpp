// The table header row and its band.
#include "core/ui/table/global_table_header_widget.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace palvik {

GlobalTableHeaderWidget::GlobalTableHeaderWidget(GlobalTableHeaderArgs args, QWidget *parent)
    : QWidget(parent), onTap_(std::move(args.onTap)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (onTap_) setCursor(Qt::PointingHandCursor);
    cellsLayout_ = new TableCellsLayout(this);
    cellsLayout_->setCells(std::move(args.cells));
    applyTextStyle(this, TextThemeX::tableHeader(currentTextTheme(), currentColorTheme()));
}

const QList<GlobalTableCell> &GlobalTableHeaderWidget::cells() const { return cellsLayout_->cells(); }

void GlobalTableHeaderWidget::paintEvent(QPaintEvent *) {
    // Top corners rounded, bottom corners square.
    constexpr double radius = 6;
    const QRectF r = rect();
    QPainterPath band;
    // Winding: the square lower half adds to the rounded shape instead of cutting it out.
    band.setFillRule(Qt::WindingFill);
    band.addRoundedRect(r, radius, radius);
    band.addRect(r.adjusted(0, r.height() / 2, 0, 0));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(band.simplified(), currentColorTheme().tableHeaderBackgroundColor());
}

void GlobalTableHeaderWidget::mousePressEvent(QMouseEvent *event) {
    pressed_ = onTap_ && event->button() == Qt::LeftButton;
    if (pressed_) event->accept();
    else QWidget::mousePressEvent(event);
}

void GlobalTableHeaderWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint())) {
        event->accept();
        onTap_();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace palvik
