// The key-value grid, its hidden keys and its dividers.
#include "core/ui/global_intrinsic_key_values_widget.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalWidthOnlyWidget::GlobalWidthOnlyWidget(QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child) {
    child_->setParent(this);
    child_->hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QSize GlobalWidthOnlyWidget::sizeHint() const { return {child_->sizeHint().width(), 0}; }

GlobalIntrinsicKeyValuesWidget::GlobalIntrinsicKeyValuesWidget(GlobalIntrinsicKeyValuesArgs args,
                                                               QWidget *parent)
    : QWidget(parent), args_(std::move(args)), grid_(new QGridLayout(this)) {
    const TextTheme text = currentTextTheme();
    const TextStyle keyStyle =
        args_.keyStyle.value_or(text.bodyMedium.withColor(currentColorTheme().mainText));
    const TextStyle valueStyle = args_.valueStyle.value_or(text.bodyMedium.withWeight(500));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(args_.columnSpacing);
    grid_->setVerticalSpacing(0);
    grid_->setColumnStretch(1, 1);
    QList<QWidget *> hiddenKeys;
    for (const auto &[key, value] : args_.values) {
        applyTextStyle(key, keyStyle);
        if (!value) {
            hiddenKeys << key;
            continue;
        }
        applyTextStyle(value, valueStyle);
        // Rows sit at even grid rows; the odd rows between them are the spacing bands.
        const int row = visibleRows_ * 2;
        if (visibleRows_ > 0) grid_->setRowMinimumHeight(row - 1, args_.rowSpacing);
        grid_->addWidget(key, row, 0, Qt::AlignTop | Qt::AlignLeft);
        visibleKeys_ << key;
        grid_->addWidget(value, row, 1, Qt::AlignTop);
        ++visibleRows_;
    }
    if (!hiddenKeys.isEmpty()) {
        auto *widths = new QWidget;
        auto *stack = new QVBoxLayout(widths);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        for (QWidget *key : hiddenKeys)
            stack->addWidget(new GlobalWidthOnlyWidget(key));
        grid_->addWidget(widths, visibleRows_ * 2, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QList<int> GlobalIntrinsicKeyValuesWidget::dividerPositions() const {
    QList<int> out;
    if (!args_.showDividers || visibleRows_ < 2) return out;
    // Each row's key stands at the top of its row, right below the band of the gap above it.
    for (int i = 1; i < visibleRows_; ++i)
        out << visibleKeys_.at(i)->y() - args_.rowSpacing + args_.rowSpacing / 2;
    return out;
}

int GlobalIntrinsicKeyValuesWidget::keyColumnWidth() const {
    int width = 0;
    for (int i = 0; i < grid_->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid_->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (column == 0) width = std::max(width, grid_->itemAt(i)->sizeHint().width());
    }
    return width;
}

void GlobalIntrinsicKeyValuesWidget::paintEvent(QPaintEvent *) {
    const QList<int> lines = dividerPositions();
    if (lines.isEmpty()) return;
    QPainter p(this);
    p.setPen(QPen(currentColorTheme().outlineFaint, 1));
    for (int y : lines)
        p.drawLine(0, y, width(), y);
}

} // namespace palvik
