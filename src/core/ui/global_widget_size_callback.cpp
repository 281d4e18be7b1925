// Size reports, keep-place hiding and optional expansion of one child.
#include "core/ui/global_widget_size_callback.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
QVBoxLayout *holdOnly(QWidget *owner, QWidget *child) {
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    return layout;
}
} // namespace

GlobalWidgetSizeCallback::GlobalWidgetSizeCallback(std::function<void(QSize)> onSize, QWidget *child,
                                                   QWidget *parent)
    : QWidget(parent), onSize_(std::move(onSize)), child_(child) {
    Q_ASSERT(child);
    holdOnly(this, child);
    child->installEventFilter(this);
    measureLater();
}

bool GlobalWidgetSizeCallback::eventFilter(QObject *watched, QEvent *event) {
    if (watched == child_) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::Polish:
            measureLater();
            break;
        default:
            break;
        }
    }
    return false;
}

void GlobalWidgetSizeCallback::measureLater() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &GlobalWidgetSizeCallback::measure, Qt::QueuedConnection);
}

void GlobalWidgetSizeCallback::measure() {
    pending_ = false;
    const QSize size = child_->size();
    if (last_ == size) return;
    last_ = size;
    if (onSize_) onSize_(size);
}

GlobalVisibilityWidget::GlobalVisibilityWidget(bool visible, QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child), visible_(visible) {
    Q_ASSERT(child);
    QSizePolicy policy = child->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    child->setSizePolicy(policy);
    holdOnly(this, child);
    child->setVisible(visible);
}

void GlobalVisibilityWidget::setChildVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    child_->setVisible(visible);
}

GlobalMaybeExpandedWidget::GlobalMaybeExpandedWidget(bool expanded, QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child) {
    Q_ASSERT(child);
    holdOnly(this, child);
    setSizePolicy(child->sizePolicy());
    setExpanded(expanded);
}

void GlobalMaybeExpandedWidget::setExpanded(bool expanded) {
    expanded_ = expanded;
    applyPolicy();
}

bool GlobalMaybeExpandedWidget::event(QEvent *event) {
    // The main axis is the one of the box layout this widget ends up in.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish) applyPolicy();
    return QWidget::event(event);
}

void GlobalMaybeExpandedWidget::applyPolicy() {
    QSizePolicy policy = child_->sizePolicy();
    if (expanded_) {
        const auto *box = parentWidget() ? qobject_cast<const QBoxLayout *>(parentWidget()->layout()) : nullptr;
        const bool row = box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft);
        const bool column = box && !row;
        if (row || !box) {
            policy.setHorizontalPolicy(QSizePolicy::Expanding);
            policy.setHorizontalStretch(1);
        }
        if (column || !box) {
            policy.setVerticalPolicy(QSizePolicy::Expanding);
            policy.setVerticalStretch(1);
        }
    }
    setSizePolicy(policy);
}

} // namespace palvik
