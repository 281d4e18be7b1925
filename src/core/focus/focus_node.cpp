// The focus handle and its application-wide focus watch.
#include "core/focus/focus_node.h"

#include "core/time_source.h"

#include <QApplication>
#include <QWidget>

namespace palvik {

FocusNode::FocusNode(QObject *parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &FocusNode::onApplicationFocusChanged);
}

void FocusNode::attach(QWidget *widget) {
    widget_ = widget;
    hadFocus_ = hasFocus();
}

void FocusNode::detach(QWidget *widget) {
    if (widget_ == widget) attach(nullptr);
}

bool FocusNode::hasFocus() const { return widget_ && QApplication::focusWidget() == widget_; }

void FocusNode::requestFocus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void FocusNode::requestFocusDelayed(int msDelay) {
    QPointer<FocusNode> self(this);
    TimeSource::current().schedule(msDelay, [self] {
        if (self) self->requestFocus();
    });
}

void FocusNode::onApplicationFocusChanged(QWidget *, QWidget *) {
    const bool now = hasFocus();
    if (now == hadFocus_) return;
    hadFocus_ = now;
    Q_EMIT focusChanged(now);
}

} // namespace palvik
