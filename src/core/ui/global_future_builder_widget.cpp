// The frame that swaps the future builder's shown widget.
#include "core/ui/global_future_builder_widget.h"

#include <QVBoxLayout>

namespace palvik {

FutureBuilderFrame::FutureBuilderFrame(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void FutureBuilderFrame::setContent(QWidget *content) {
    if (content == content_) return;
    if (content_) {
        content_->hide();
        layout()->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    if (content) layout()->addWidget(content);
}

} // namespace palvik
