// The hold hint: chip or revealed text in one place, and holding it with the pointer.
#include "core/shortcuts/global_hold_shortcut_hint.h"

#include "core/shortcuts/global_shortcut_hint_text_widget.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>

namespace palvik {

GlobalHoldShortcutHint::GlobalHoldShortcutHint(ShortcutConfig shortcut, const QString &description,
                                               std::function<void(bool)> onHoldChanged,
                                               std::optional<QString> revealedText, QWidget *parent)
    : QWidget(parent), onHoldChanged_(std::move(onHoldChanged)),
      chip_(new GlobalShortcutHintTextWidget(shortcut.label(), description, std::nullopt, this)),
      stack_(new QStackedLayout(this)) {
    // A stacked layout keeps the size of the larger of the two, so nothing jumps while held.
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(chip_);
    if (revealedText) {
        revealed_ = new QLabel(*revealedText, this);
        revealed_->setTextFormat(Qt::PlainText);
        revealed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        stack_->addWidget(revealed_);
    }
}

void GlobalHoldShortcutHint::setHeld(bool held) {
    held_ = held;
    if (revealed_) stack_->setCurrentWidget(held ? static_cast<QWidget *>(revealed_) : chip_);
}

void GlobalHoldShortcutHint::mousePressEvent(QMouseEvent *event) {
    pressed_ = true;
    event->accept();
    if (onHoldChanged_) onHoldChanged_(true);
}

void GlobalHoldShortcutHint::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    release();
}

bool GlobalHoldShortcutHint::event(QEvent *event) {
    // A press that ends without a release (grab lost, hidden, touch cancelled) ends the hold.
    switch (event->type()) {
    case QEvent::UngrabMouse:
    case QEvent::Hide:
    case QEvent::TouchCancel:
        release();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void GlobalHoldShortcutHint::release() {
    if (!pressed_) return;
    pressed_ = false;
    if (onHoldChanged_) onHoldChanged_(false);
}

} // namespace palvik
