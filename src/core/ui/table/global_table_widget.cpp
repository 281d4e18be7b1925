// The table and its header cells.
#include "core/ui/table/global_table_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/table/global_table_header_widget.h"

#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalTableHeaderCellWidget::GlobalTableHeaderCellWidget(GlobalTableHeaderCellArgs args, QWidget *parent)
    : QWidget(parent), filled_(args.filled), content_(args.content ? args.content : new QWidget) {
    setFixedHeight(height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_, 0, args.alignment);
}

GlobalTableHeaderCellWidget *GlobalTableHeaderCellWidget::empty() {
    auto *blank = new QWidget;
    blank->setFixedSize(0, 0);
    return new GlobalTableHeaderCellWidget({.alignment = Qt::AlignCenter, .filled = true, .content = blank});
}

void GlobalTableHeaderCellWidget::paintEvent(QPaintEvent *) {
    if (!filled_) return;
    QPainter p(this);
    p.fillRect(rect(), currentColorTheme().backgroundHighlight);
}

GlobalTableWidget::GlobalTableWidget(GlobalTableArgs args, QWidget *parent)
    : QWidget(parent), header_(args.header), footer_(args.footer) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (header_) column->addWidget(header_);

    auto *body = new QWidget;
    rowsLayout_ = new QVBoxLayout(body);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch();
    scroll_ = new GlobalSingleChildScrollViewWidget(body);
    column->addWidget(scroll_, 1);
    if (footer_) column->addWidget(footer_);
    setRows(std::move(args.rows));
}

void GlobalTableWidget::setRows(QList<QWidget *> rows) {
    for (QWidget *row : std::exchange(rows_, {})) {
        row->hide();
        row->deleteLater();
    }
    rows_ = std::move(rows);
    // Before the closing stretch, in the given order.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        rowsLayout_->insertWidget(int(i), rows_[i]);
}

} // namespace palvik
