// Enter activation on the key router and the switched-off Space of the pressable base.
#include "core/ui/global_pressable.h"

#include "core/keys/key_router.h"
#include "shortcuts.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTextLayout>

namespace palvik {

QStringList elidedLines(const QString &text, const QFont &font, int width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() >= maxLines - 1) {
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

GlobalPressable::GlobalPressable(QWidget *parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        if (!isEnterAny(*event)) return KeyResult::ignored;
        // Enter with a modifier belongs to the bindings further out (Ctrl+Enter submits).
        if (KeyCombination::of(*event).modifiers != Qt::NoModifier) return KeyResult::ignored;
        if (event->type() != QEvent::KeyPress) return KeyResult::handled;
        // A held Enter presses once.
        if (!event->isAutoRepeat() && isEnabled() && acceptsActivation()) click();
        return KeyResult::handled;
    });
}

void GlobalPressable::keyPressEvent(QKeyEvent *event) {
    // QAbstractButton presses on Space and Select; the kit's controls do not.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void GlobalPressable::keyReleaseEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        event->ignore();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void GlobalPressable::showEvent(QShowEvent *event) {
    QAbstractButton::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (!autofocus_) return;
    // Queued: a route that is being pushed focuses its first stop after showing its content.
    QPointer<GlobalPressable> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->isVisible() && self->isEnabled()) self->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void GlobalPressable::enterEvent(QEnterEvent *event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GlobalPressable::leaveEvent(QEvent *event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GlobalPressable::focusInEvent(QFocusEvent *event) {
    QAbstractButton::focusInEvent(event);
    update();
}

void GlobalPressable::focusOutEvent(QFocusEvent *event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

} // namespace palvik
