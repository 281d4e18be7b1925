// The sortable column header.
#include "core/ui/global_header_sort_widget.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace palvik {

namespace {

constexpr char32_t arrowUpward = 0xE5D8;
constexpr char32_t arrowDownward = 0xE5DB;
} // namespace

GlobalHeaderSortWidget::GlobalHeaderSortWidget(GlobalHeaderSortArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *label = plainLabel(args_.label);
    arrow_ = new QLabel;
    arrow_->setAlignment(Qt::AlignCenter);
    setIcon(arrow_, arrowPointsUp() ? arrowUpward : arrowDownward, arrowSize, arrowColor());
    arrow_->setFixedSize(arrowSize, arrowSize);
    const Qt::Alignment horizontal = args_.alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignRight | Qt::AlignHCenter)) row->addStretch();
    row->addWidget(label, 0, args_.alignment & Qt::AlignVertical_Mask);
    row->addSpacing(arrowGap);
    row->addWidget(arrow_, 0, Qt::AlignVCenter);
    if (!(horizontal & Qt::AlignRight)) row->addStretch();
}

QColor GlobalHeaderSortWidget::arrowColor() const {
    const ColorTheme &colors = currentColorTheme();
    if (args_.alternativeColors)
        return arrowIsFaded() ? ColorUtils::withOpacity(colors.headerForeground, 0.6) : QColor::fromRgba(0xFF36C2FF);
    return arrowIsFaded() ? ColorUtils::withOpacity(colors.mainText, 0.5) : colors.accent;
}

void GlobalHeaderSortWidget::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void GlobalHeaderSortWidget::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint()) && args_.onTap) args_.onTap();
}

} // namespace palvik
