// The sections' frame and divider.
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"

#include "core/color_theme.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_key_value_widget.h"

#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

CustomerInfoSectionContainer::CustomerInfoSectionContainer(QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("customerInfoSectionContainer"));
    auto *column = new QVBoxLayout(this);
    const int inset = padding + borderWidth;
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    column->addWidget(child);
}

void CustomerInfoSectionContainer::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(currentColorTheme().enabledBorder);
    pen.setWidth(borderWidth);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal half = borderWidth / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}

CustomerInfoDivider::CustomerInfoDivider(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customerInfoDivider"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, gap, 0, gap);
    column->setSpacing(0);
    column->addWidget(new GlobalHDividerWidget);
}

CustomerInfoFullWidthColumn::CustomerInfoFullWidthColumn(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize CustomerInfoFullWidthColumn::sizeHint() const {
    // Wider than any dialog: an aligned layout then gives it all it has.
    return {4096, QWidget::sizeHint().height()};
}

GlobalFlexKeyValueWidget *customerInfoKeyValue(const QString &label, const QString &value, bool copyable,
                                               const TextStyle &style) {
    GlobalFlexKeyValueArgs args;
    args.label = label;
    args.value = value;
    args.labelFlex = 2;
    args.valueFlex = 3;
    args.emphasizeLabel = true;
    args.copyable = copyable;
    args.style = style;
    return new GlobalFlexKeyValueWidget(std::move(args));
}

} // namespace palvik
