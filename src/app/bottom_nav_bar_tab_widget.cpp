// BottomNavBarTabWidget.
#include "app/bottom_nav_bar_tab_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace palvik {

BottomNavBarTabWidget::BottomNavBarTabWidget(const QString &label, bool isActive, std::function<void()> onTap,
                                             QWidget *trailing, QWidget *parent)
    : QWidget(parent), isActive_(isActive), focusFlag_(isActive), onTap_(std::move(onTap)) {
    setFixedSize(tabWidth, tabHeight);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addStretch();
    auto *text = new QLabel(label, this);
    text->setTextFormat(Qt::PlainText);
    QFont bold = text->font();
    bold.setWeight(QFont::Bold);
    text->setFont(bold);
    layout->addWidget(text);
    if (trailing) layout->addWidget(trailing);
    layout->addStretch();

    // 1 to 0 in 600 ms and back, over and over while shown.
    pulse_ = new QVariantAnimation(this);
    pulse_->setStartValue(1.0);
    pulse_->setKeyValueAt(0.5, 0.0);
    pulse_->setEndValue(1.0);
    pulse_->setDuration(1200);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });

    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        const KeyCombination key = KeyCombination::of(*event);
        if (key.modifiers != Qt::NoModifier) return KeyResult::ignored;
        if (key.key == Qt::Key_Left || key.key == Qt::Key_Right) {
            // The release is taken too, but only a press moves.
            if (event->type() == QEvent::KeyPress) moveFocusInOrder(this, key.key == Qt::Key_Right);
            return KeyResult::handled;
        }
        // The activation keys of a focused tab: Enter and Space, on the press only.
        if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.key == Qt::Key_Space) {
            if (event->type() == QEvent::KeyPress && !event->isAutoRepeat() && onTap_) onTap_();
            return KeyResult::handled;
        }
        return KeyResult::ignored;
    });
}

void BottomNavBarTabWidget::setActive(bool active) {
    if (active == isActive_) return;
    isActive_ = active;
    setFocusFlag(active);
    if (active) setFocus(Qt::OtherFocusReason);
}

void BottomNavBarTabWidget::setFocusFlag(bool flag) {
    if (flag == focusFlag_) return;
    focusFlag_ = flag;
    if (flag) pulse_->start();
    else pulse_->stop();
    update();
}

double BottomNavBarTabWidget::indicatorOpacity() const {
    return focusFlag_ ? (pulse_->state() == QAbstractAnimation::Running ? pulse_->currentValue().toDouble() : 1.0)
                      : 0.0;
}

void BottomNavBarTabWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (focusFlag_ && pulse_->state() != QAbstractAnimation::Running) pulse_->start();
    if (isActive_) setFocus(Qt::OtherFocusReason);
}

void BottomNavBarTabWidget::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    setFocusFlag(true);
}

void BottomNavBarTabWidget::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    setFocusFlag(false);
}

void BottomNavBarTabWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
    QWidget::mouseReleaseEvent(event);
}

void BottomNavBarTabWidget::paintEvent(QPaintEvent *) {
    const ColorTheme &theme = currentColorTheme();
    QPainter painter(this);
    if (focusFlag_) {
        QColor highlight = theme.backgroundHighlight;
        highlight.setAlphaF(0.5);
        painter.fillRect(rect(), highlight);
        QColor bar = theme.setting == RetailThemeSetting::quelanClassic ? theme.accent : theme.primary;
        bar.setAlphaF(indicatorOpacity());
        painter.fillRect(QRect(0, height() - focusIndicatorHeight, width(), focusIndicatorHeight), bar);
    }
}

} // namespace palvik
