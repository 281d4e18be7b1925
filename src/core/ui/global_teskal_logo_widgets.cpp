// The two logos.
#include "core/ui/global_teskal_logo_widgets.h"

#include "core/global_assets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace palvik {

namespace {
QRect centred(const QRect &box, QSize size) {
    return {box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
            size.width(), size.height()};
}

// The logo's drawn size at the given height, keeping its proportions.
QSize atHeight(const QSvgRenderer *svg, int height) {
    const QSizeF natural = svg->defaultSize();
    if (natural.height() <= 0) return {height, height};
    return {int(std::lround(natural.width() * height / natural.height())), height};
}
} // namespace

GlobalTeskalLogoMarkWidget::GlobalTeskalLogoMarkWidget(int size, QWidget *parent)
    : QWidget(parent),
      svg_(new QSvgRenderer(GlobalAssets::resourcePath(GlobalAssets::svg().logoMark), this)) {
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Palvik Mark"));
}

QRect GlobalTeskalLogoMarkWidget::logoRect() const { return centred(rect(), size() / 2); }

bool GlobalTeskalLogoMarkWidget::isLoaded() const { return svg_->isValid(); }

void GlobalTeskalLogoMarkWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    svg_->setAspectRatioMode(Qt::KeepAspectRatio);
    svg_->render(&p, logoRect());
}

GlobalTeskalLogoHorizontalWidget::GlobalTeskalLogoHorizontalWidget(int height, QWidget *parent)
    : QWidget(parent),
      svg_(new QSvgRenderer(GlobalAssets::resourcePath(GlobalAssets::svg().horizontalLogo), this)) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Palvik Logo"));
}

QRect GlobalTeskalLogoHorizontalWidget::logoRect() const {
    return centred(rect(), atHeight(svg_, height() / 2));
}

bool GlobalTeskalLogoHorizontalWidget::isLoaded() const { return svg_->isValid(); }

QSize GlobalTeskalLogoHorizontalWidget::sizeHint() const {
    return {atHeight(svg_, height() / 2).width(), height()};
}

void GlobalTeskalLogoHorizontalWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    svg_->render(&p, logoRect());
}

} // namespace palvik
