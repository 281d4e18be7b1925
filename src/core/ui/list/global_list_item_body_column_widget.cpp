// Row and header columns.
#include "core/ui/list/global_list_item_body_column_widget.h"

#include <QHBoxLayout>

namespace palvik {

GlobalListItemBodyColumnWidget::GlobalListItemBodyColumnWidget(GlobalListItemBodyColumnArgs args, QWidget *parent)
    : QWidget(parent), args_(args) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (args_.child) layout->addWidget(args_.child, 0, args_.alignment);
    if (args_.fixedWidth) {
        setFixedWidth(*args_.fixedWidth);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    } else if (args_.flex) {
        // A share of the free width, whatever the child would like.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHorizontalStretch(*args_.flex);
        setSizePolicy(policy);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
}

GlobalListItemBodyColumnWidget *GlobalListItemBodyColumnWidget::of(const ListColumnConfig &config, QWidget *child) {
    return new GlobalListItemBodyColumnWidget(
        {.child = child, .fixedWidth = config.width, .flex = config.flex, .alignment = config.alignment});
}

GlobalTouchListItemBodyColumnsWidget::GlobalTouchListItemBodyColumnsWidget(QList<QWidget *> columns, bool noGaps,
                                                                           QWidget *parent)
    : QWidget(parent), columns_(std::move(columns)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < columns_.size(); ++i) {
        if (i > 0 && !noGaps) row->addSpacing(gap);
        row->addWidget(columns_[i]);
    }
    // Without flexible columns the leftover width stays at the end.
    row->addStretch(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace palvik
