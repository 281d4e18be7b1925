// Drawing the dividers and the login background.
#include "core/ui/global_divider_widget.h"

#include "core/color_theme.h"

#include <QLinearGradient>
#include <QPainter>

namespace palvik {

namespace {
// The line itself: a box of a colour.
void paintDivider(QWidget *on, const QRect &line, const std::optional<QColor> &color) {
    QPainter(on).fillRect(line, color.value_or(currentColorTheme().hint));
}
} // namespace

GlobalHDividerWidget::GlobalHDividerWidget(QWidget *parent) : GlobalHDividerWidget(Options{}, parent) {}

GlobalHDividerWidget::GlobalHDividerWidget(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(options_.thickness);
    if (options_.length)
        setFixedWidth(*options_.length);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize GlobalHDividerWidget::sizeHint() const { return {options_.length.value_or(0), options_.thickness}; }

QRect GlobalHDividerWidget::lineRect() const {
    return QRect(options_.inset, 0, qMax(0, width() - 2 * options_.inset), options_.thickness);
}

void GlobalHDividerWidget::paintEvent(QPaintEvent *) { paintDivider(this, lineRect(), options_.color); }

GlobalVDividerWidget::GlobalVDividerWidget(QWidget *parent) : GlobalVDividerWidget(Options{}, parent) {}

GlobalVDividerWidget::GlobalVDividerWidget(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(options_.thickness);
    if (options_.height)
        setFixedHeight(*options_.height);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize GlobalVDividerWidget::sizeHint() const { return {options_.thickness, options_.height.value_or(0)}; }

void GlobalVDividerWidget::paintEvent(QPaintEvent *) { paintDivider(this, lineRect(), options_.color); }

GlobalBackgroundWidget::GlobalBackgroundWidget(QWidget *parent) : QWidget(parent) {}

void GlobalBackgroundWidget::paintEvent(QPaintEvent *) {
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0.0, QColor::fromRgba(0xFFF2F2F2));
    gradient.setColorAt(0.25, QColor::fromRgba(0xFFE3E5F0));
    gradient.setColorAt(0.5, QColor::fromRgba(0xFFC8D7EF));
    gradient.setColorAt(0.75, QColor::fromRgba(0xFFD2E1F1));
    gradient.setColorAt(1.0, QColor::fromRgba(0xFFDDE5F1));
    QPainter(this).fillRect(rect(), gradient);
}

} // namespace palvik
