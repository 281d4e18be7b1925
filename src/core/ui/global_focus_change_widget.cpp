// Rebuilding content on focus changes of a node.
#include "core/ui/global_focus_change_widget.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

GlobalFocusChangeWidget::GlobalFocusChangeWidget(QWidget *focusNode, Builder builder, QWidget *parent)
    : QWidget(parent), focusNode_(focusNode), builder_(std::move(builder)) {
    Q_ASSERT(focusNode && builder_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *focus = QApplication::focusWidget();
    hasFocus_ = focus && (focus == focusNode || focusNode->isAncestorOf(focus));
    rebuild();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void GlobalFocusChangeWidget::onFocusChanged(QWidget *now) {
    const bool has = focusNode_ && now && (now == focusNode_ || focusNode_->isAncestorOf(now));
    if (has == hasFocus_) return;
    hasFocus_ = has;
    rebuild();
}

void GlobalFocusChangeWidget::rebuild() {
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = builder_(hasFocus_);
    if (content_) layout()->addWidget(content_);
}

} // namespace palvik
