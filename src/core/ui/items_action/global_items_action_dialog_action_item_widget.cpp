// The row of one line of an items action dialog.
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/ui/list/global_list_item.h"
#include "shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace palvik {

GlobalItemsActionDialogActionItemWidget::GlobalItemsActionDialogActionItemWidget(
    GlobalItemsActionDialogActionItemArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const ColorTheme &colors = currentColorTheme();
    GlobalListItemArgs a;
    a.child = args_.child;
    a.onTap = args_.onTap;
    a.autofocus = args_.autofocus;
    a.disabled = args_.isFinished;
    a.selectable = true;
    a.selected = args_.isSelected;
    a.selectionDisabled = !args_.isAllowed;
    a.onSelectionToggle = [this] { mark(); };
    a.highlighted = args_.isHighlighted;
    a.highlightColor = QColor::fromRgba(highlightColor);
    a.selectedColor = QColor::fromRgba(colors.isClassic() ? selectedColorClassic : selectedColorDefault);
    if (args_.useAlternativeBackground) a.backgroundColor = colors.backgroundLight;
    if (args_.isFinished) a.textColor = colors.onSurfaceDark2();
    row_ = new GlobalListItem(std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_);
    node_ = args_.focusNode;
    if (node_) {
        row_->setFocusPolicy(Qt::StrongFocus);
        node_->attach(row_);
    }

    // Space typed in a field of the row passes the row's bindings by as typing; this handler
    // of the row's frame still sees it.
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        if (event->key() != Qt::Key_Space || KeyCombination::of(*event).modifiers != Qt::NoModifier)
            return KeyResult::ignored;
        if (!args_.isAllowed) return KeyResult::ignored;
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) mark();
        return KeyResult::handled;
    });

    // The focus entering the row or one of its fields counts as focusing the line.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasInside = old && (old == this || isAncestorOf(old));
        const bool isInside = now && (now == this || isAncestorOf(now));
        if (isInside && !wasInside && !args_.isFinished && args_.onFocused) args_.onFocused();
    });
}

GlobalItemsActionDialogActionItemWidget::~GlobalItemsActionDialogActionItemWidget() {
    if (node_) node_->detach(row_);
}

void GlobalItemsActionDialogActionItemWidget::mark() {
    if (!args_.isAllowed) return;
    if (!args_.isSelected && args_.onFocusNext) args_.onFocusNext();
    if (args_.onToggle) args_.onToggle();
}

} // namespace palvik
