// Chips, count bubbles and text icons.
#include "core/ui/global_chip_widget.h"

#include "core/color_theme.h"
#include "core/text_utils.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace palvik {

namespace {
QColor neutral() { return currentColorTheme().secondaryText; }

void applyForeground(QWidget *child, const QColor &color) {
    QPalette p = child->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    child->setPalette(p);
    for (QWidget *w : child->findChildren<QWidget *>())
        w->setPalette(p);
}
} // namespace

GlobalChipWidget::GlobalChipWidget(GlobalChipArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *layout = new QHBoxLayout(this);
    if (args_.dense)
        layout->setContentsMargins(4, 2, 4, 2);
    else
        layout->setContentsMargins(8, 4, 8, 4);
    if (args_.child) {
        QFont font = currentTextTheme().bodyMedium.withWeight(400).toFont();
        args_.child->setFont(font);
        for (QWidget *w : args_.child->findChildren<QWidget *>())
            w->setFont(font);
        if (args_.foregroundColor) applyForeground(args_.child, *args_.foregroundColor);
        layout->addWidget(args_.child);
    }
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

GlobalChipWidget *GlobalChipWidget::colorByNameHash(QWidget *child, const QString &name, bool dense,
                                                    bool disabled) {
    return new GlobalChipWidget({.backgroundColor = calculateColorFromString(name),
                                 .foregroundColor = QColor(Qt::white),
                                 .child = child,
                                 .dense = dense,
                                 .disabled = disabled});
}

QWidget *GlobalChipWidget::textChild(const QString &text) { return plainLabel(text); }

QColor GlobalChipWidget::fillColor() const { return args_.disabled ? neutral() : args_.backgroundColor; }

QColor GlobalChipWidget::borderColor() const {
    if (args_.disabled) return neutral();
    return args_.borderColor.value_or(args_.backgroundColor);
}

void GlobalChipWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(fillColor());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// ---- GlobalCountBubbleWidget ----

GlobalCountBubbleWidget::GlobalCountBubbleWidget(int count, double size,
                                                 std::optional<QColor> backgroundColor,
                                                 std::optional<QColor> textColor, QWidget *parent)
    : QWidget(parent), count_(count), size_(size),
      background_(backgroundColor.value_or(currentColorTheme().primary)),
      textColor_(textColor.value_or(currentColorTheme().white)) {
    setFont(currentTextTheme().bodyMedium.toFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool GlobalCountBubbleWidget::isWide(int count) { return qAbs(qint64(count)) >= 100; }

QString GlobalCountBubbleWidget::countText(int count) {
    return count > 999 ? QStringLiteral("999+") : QString::number(count);
}

QSize GlobalCountBubbleWidget::sizeHint() const {
    const int side = qRound(size_);
    if (!isWide()) return {side, side};
    return {std::max(side, fontMetrics().horizontalAdvance(text()) + 10), side};
}

void GlobalCountBubbleWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    const double radius = std::min(size_, height() / 2.0);
    if (isWide())
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    else
        p.drawEllipse(QRectF(rect()));
    p.setPen(textColor_);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- GlobalTextIconWidget ----

GlobalTextIconWidget::GlobalTextIconWidget(const QString &text, double size, QWidget *parent)
    : QWidget(parent), text_(text.toUpper()), size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(QString());
}

QFont GlobalTextIconWidget::textFont() const {
    QFont f = currentTextTheme().bodyMedium.withWeight(500).toFont();
    f.setPixelSize(std::max(1, int(std::lround(size_ * 0.6))));
    return f;
}

QSize GlobalTextIconWidget::sizeHint() const {
    const int side = qRound(size_);
    const int textWidth = QFontMetrics(textFont()).horizontalAdvance(text_);
    return {std::max(side, int(std::ceil(textWidth + 2 * padding()))), side};
}

void GlobalTextIconWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(neutral());
    p.drawRoundedRect(QRectF(rect()), size_ / 4, size_ / 4);
    p.setClipRect(rect());
    p.setFont(textFont());
    p.setPen(Qt::white);
    p.drawText(QRectF(rect()).adjusted(padding(), 0, -padding(), 0), Qt::AlignCenter | Qt::TextSingleLine,
               text_);
}

} // namespace palvik
