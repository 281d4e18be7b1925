// The list header.
#include "core/ui/list/global_list_header_widget.h"

#include "core/color_theme.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_selection_box.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>

namespace palvik {

GlobalListHeaderWidget::GlobalListHeaderWidget(GlobalListHeaderArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    applyTextStyle(this, currentTextTheme().bodySmall.withColor(currentColorTheme().secondaryText));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    if (args_.showSelectAll) {
        box_ = new GlobalListSelectionBox([this] { return std::optional<bool>(args_.allSelected); },
                                          [this] {
                                              if (args_.onSelectAllToggle) args_.onSelectAllToggle();
                                          },
                                          this);
        box_->setVisible(!args_.selectAllHidden);
        row->addWidget(box_);
        row->addSpacing(12);
    }
    if (args_.columns) {
        args_.columns->setParent(this);
        row->addWidget(args_.columns, 1);
    } else {
        row->addStretch(1);
    }
    if (!args_.actions.empty()) {
        row->addSpacing(args_.actionsGap);
        // The rows' buttons, zero high: the columns end where the row bodies end.
        auto *copies = new QWidget(this);
        auto *strip = new QHBoxLayout(copies);
        strip->setContentsMargins(0, 0, 0, 0);
        strip->setSpacing(0);
        for (std::size_t i = args_.actions.size(); i-- > 0;) {
            GlobalListItemAction action = args_.actions[i];
            action.focusNode = nullptr;
            strip->addSpacing(GlobalListItem::actionPadding);
            strip->addWidget(GlobalListItemActionWidget::of(action, i == 0));
        }
        for (QWidget *w : copies->findChildren<QWidget *>()) w->setFocusPolicy(Qt::NoFocus);
        copies->setFixedHeight(0);
        copies->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(copies);
    }
}

void GlobalListHeaderWidget::setAllSelected(bool allSelected) {
    args_.allSelected = allSelected;
    if (box_) box_->update();
}

} // namespace palvik
