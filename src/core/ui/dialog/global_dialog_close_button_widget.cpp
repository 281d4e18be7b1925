// The dialog close button: the icon font's close symbol, a light round highlight on hover.
#include "core/ui/dialog/global_dialog_close_button_widget.h"

#include "core/theme/theme_widgets.h"

#include <QPainter>

namespace palvik {

namespace {
constexpr char32_t closeSymbol = 0xE5CD;
}

GlobalDialogCloseButtonWidget::GlobalDialogCloseButtonWidget(std::optional<QColor> color,
                                                             std::function<void()> onPressed, QWidget *parent)
    : QAbstractButton(parent), color_(color.value_or(QColor(0xFF212121))) {
    setObjectName(QStringLiteral("dialogCloseButton"));
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
}

void GlobalDialogCloseButtonWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        QColor highlight = color_;
        highlight.setAlphaF(isDown() ? 0.16 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(highlight);
        p.drawEllipse(QRectF(rect()));
    }
    p.setFont(iconFont(24));
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&closeSymbol, 1));
}

} // namespace palvik
