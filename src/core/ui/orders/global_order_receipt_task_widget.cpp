// The receipt task row and its status colours.
#include "core/ui/orders/global_order_receipt_task_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

ReceiptTaskChipColors GlobalOrderReceiptTaskWidget::colorsFor(OrderReceiptTaskStatusENUM status) {
    using S = OrderReceiptTaskStatusENUM;
    const ColorTheme &colors = currentColorTheme();
    switch (status) {
    case S::inProgress:
        return {QColor(0xFFB06612), QColor(0xFFF7E8D3)};
    case S::complete:
        return {QColor(0xFF089F3F), colors.isClassic() ? QColor(0xFF089F3F) : QColor(0xFFDAF1E2)};
    case S::failed:
        return {QColor(0xFFD5110F), QColor(0xFFF8DDD7)};
    case S::skipped:
        return {colors.onSurface, colors.backgroundHighlight};
    case S::pending:
    case S::unknown:
        break;
    }
    return {QColor(0xFF0F00E3), QColor(0xFFE5E9FC)};
}

GlobalOrderReceiptTaskWidget::GlobalOrderReceiptTaskWidget(const BasicOrderReceiptTask &task, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalOrderReceiptTask"));
    const TextStyle body = currentTextTheme().bodyMedium;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(iconLabel(0xE5DF, body.size + 4, currentColorTheme().mainText)); // arrow right

    typeLabel_ = new GlobalElidedLabel(task.taskTypeLabel(), 5);
    applyTextStyle(typeLabel_, body);
    typeLabel_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    row->addWidget(typeLabel_, 1);

    const ReceiptTaskChipColors colors = colorsFor(task.status);
    statusLabel_ = plainLabel(label(task.status));
    row->addWidget(new GlobalChipWidget({.backgroundColor = colors.background,
                                         .foregroundColor = colors.text,
                                         .child = statusLabel_,
                                         .dense = true}));
}

} // namespace palvik
