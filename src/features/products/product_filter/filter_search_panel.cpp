// The searchable filter panel shell: header, body and the field's focus rule.
#include "features/products/product_filter/filter_search_panel.h"

#include "core/focus/focus_search.h"
#include "core/ui/global_expansion_panel_list.h"
#include "core/ui/global_filter_list_item.h"
#include "core/ui/global_text_field_search_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

FilterSearchPanel::FilterSearchPanel(FilterSearchPanelArgs args, QWidget *content, qint64 activeCount, bool expanded,
                                     QWidget *parent)
    : QWidget(parent), args_(std::move(args)), activeCount_(activeCount), expanded_(expanded) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    body_ = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(16, 8, 16, 16);
    bodyColumn->setSpacing(8);
    GlobalTextFieldSearchArgs fieldArgs;
    fieldArgs.hintText = args_.searchHint;
    fieldArgs.dense = true;
    fieldArgs.onChanged = [this](const QString &text) {
        if (args_.onSearchTextChanged) args_.onSearchTextChanged(text);
    };
    fieldArgs.onSubmitted = [this](const QString &) { moveFocusInOrder(field_->lineEdit(), true); };
    field_ = new GlobalTextFieldSearchWidget(std::move(fieldArgs));
    field_->lineEdit()->installEventFilter(this);
    bodyColumn->addWidget(field_);
    bodyColumn->addWidget(content);
    rebuild();
}

bool FilterSearchPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == field_->lineEdit()) {
        if (event->type() == QEvent::FocusIn && !restoringFocus_ && !field_->text().isEmpty()) field_->setText(QString());
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down &&
            static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            moveFocusInOrder(field_->lineEdit(), true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FilterSearchPanel::setActiveCount(qint64 count) {
    if (count == activeCount_) return;
    activeCount_ = count;
    rebuild();
}

void FilterSearchPanel::setExpanded(bool expanded) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    rebuild();
}

void FilterSearchPanel::refreshBody() {
    applyBodyHeight();
    // New rows show only once the event loop runs; measure again then.
    QMetaObject::invokeMethod(this, [self = QPointer<FilterSearchPanel>(this)] {
        if (self) self->applyBodyHeight();
    }, Qt::QueuedConnection);
}

void FilterSearchPanel::applyBodyHeight() {
    QWidget *slot = panels_ ? panels_->bodySlot(0) : nullptr;
    if (!expanded_ || !slot) return;
    // The wrapping brand row knows its height only for a width.
    int height = body_->sizeHint().height();
    if (body_->hasHeightForWidth() && body_->width() > 0) height = qMax(height, body_->heightForWidth(body_->width()));
    slot->setFixedHeight(height);
}

void FilterSearchPanel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    refreshBody();
}

void FilterSearchPanel::rebuild() {
    const bool headerFocused = header_ && QApplication::focusWidget() == header_->row();
    // Re-homing the body takes the focus from it; it goes back where it was.
    QPointer<QWidget> bodyFocus = body_->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    GlobalExpansionPanel panel{
        .headerBuilder = [this](QWidget *arrow, std::function<void()> toggle, bool) -> QWidget * {
            header_ = new GlobalFilterListItem({.title = args_.title,
                                                .activeCount = int(activeCount_),
                                                .onArrowDown =
                                                    [] {
                                                        if (QWidget *focused = QApplication::focusWidget())
                                                            moveFocusInOrder(focused, true);
                                                    },
                                                .trailing = arrow,
                                                .onTap = std::move(toggle)});
            return header_;
        },
        // The same body each time: the list re-homes it before the old sheet goes.
        .body = body_,
        .isExpanded = expanded_};
    if (!panels_) {
        panels_ = new GlobalExpansionPanelList({panel}, [this](int, bool) {
            if (args_.onToggle) args_.onToggle();
        }, this);
        layout()->addWidget(panels_);
    } else {
        panels_->setChildren({panel});
    }
    if (headerFocused && header_) header_->row()->setFocus(Qt::OtherFocusReason);
    if (bodyFocus && expanded_) {
        // Not through FocusIn's clearing of the field: the visit goes on.
        restoringFocus_ = true;
        bodyFocus->setFocus(Qt::OtherFocusReason);
        restoringFocus_ = false;
    }
    refreshBody();
}

} // namespace palvik
