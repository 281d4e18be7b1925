// The filter entry's panel: its header with the arrow keys, the open panels and the focus
// handed on after a rebuild.
#include "core/ui/list/filter_entry_panel_widget.h"

#include "core/focus/focus_search.h"
#include "core/ui/global_expansion_panel_list.h"
#include "core/ui/global_filter_list_item.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

FilterEntryPanelWidget::FilterEntryPanelWidget(QWidget *parent) : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

void FilterEntryPanelWidget::setExpanded(bool expanded) {
    expandedPanels_.removeAll(panelIndex);
    if (expanded) expandedPanels_.append(panelIndex);
}

bool FilterEntryPanelWidget::headerHasFocus() const {
    return header_ && QApplication::focusWidget() == header_->row();
}

void FilterEntryPanelWidget::showPanel(const QString &title, qint64 activeCount, bool autofocus,
                                       QWidget *body) {
    const bool first = panels_ == nullptr;
    GlobalExpansionPanel panel{
        .headerBuilder = [this, title, activeCount, autofocus = autofocus && first](
                             QWidget *arrow, std::function<void()> toggle, bool) -> QWidget * {
            header_ = new GlobalFilterListItem({.title = title,
                                                .activeCount = int(activeCount),
                                                .autofocus = autofocus,
                                                .onArrowDown =
                                                    [] {
                                                        if (QWidget *focused = QApplication::focusWidget())
                                                            moveFocusInOrder(focused, true);
                                                    },
                                                .trailing = arrow,
                                                .onTap = std::move(toggle)});
            return header_;
        },
        .body = body,
        .isExpanded = isExpanded()};
    if (first) {
        panels_ = new GlobalExpansionPanelList(
            {panel},
            [this](int index, bool wasExpanded) {
                if (wasExpanded)
                    expandedPanels_.removeAll(index);
                else if (!expandedPanels_.contains(index))
                    expandedPanels_.append(index);
                rebuild();
            },
            this);
        layout()->addWidget(panels_);
    } else {
        panels_->setChildren({panel});
    }
}

void FilterEntryPanelWidget::focusWhenShown(QWidget *target) {
    if (!target) return;
    QMetaObject::invokeMethod(
        this,
        [target = QPointer<QWidget>(target)] {
            if (target && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace palvik
