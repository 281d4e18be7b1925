// Coin and banknote tiles.
#include "core/ui/global_denomination_widget.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QPainter>
#include <QPainterPath>

namespace palvik {

GlobalDenominationWidget::GlobalDenominationWidget(CurrencyDenominationMaterialENUM material, QString label,
                                                   double size, std::function<void()> onTap, QWidget *parent)
    : GlobalPressable(parent), material_(material), label_(std::move(label)), size_(size) {
    setObjectName(QStringLiteral("globalDenomination"));
    setCursor(Qt::PointingHandCursor);
    const int width = int(std::ceil(isCoin() ? size_ : size_ * 2));
    setFixedSize(width + 2 * margin, int(std::ceil(size_)) + 2 * margin);
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QRectF GlobalDenominationWidget::shapeRect() const {
    return {double(margin), double(margin), isCoin() ? size_ : size_ * 2, size_};
}

QColor GlobalDenominationWidget::fillColor() const {
    if (isCoin()) return QColor(0xFFFCD7AE);
    return currentColorTheme().isClassic() ? QColor(0xFF089F3F) : QColor(0xFFDAF1E2);
}

QFont GlobalDenominationWidget::labelFont() const {
    QFont font = currentTextTheme().titleMedium.withWeight(500).toFont();
    font.setPixelSize(std::max(1, int(std::lround(size_ * 11 / 30))));
    return font;
}

void GlobalDenominationWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (isCoin())
        shape.addEllipse(shapeRect());
    else
        shape.addRoundedRect(shapeRect(), 2, 2);
    p.fillPath(shape, fillColor());
    // The press feedback stays inside the shape.
    if (isDown() || isHovered()) p.fillPath(shape, QColor(0, 0, 0, isDown() ? 40 : 16));
    p.setPen(currentTextTheme().titleMedium.color);
    p.setFont(labelFont());
    const double padding = size_ / 15;
    p.drawText(shapeRect().adjusted(padding, padding, -padding, -padding), Qt::AlignCenter, label_);
}

} // namespace palvik
