// The amount text and its colour.
#include "core/ui/global_amount_text_widget.h"

#include "core/color_theme.h"
#include "core/price.h"

namespace palvik {

namespace {
const QColor negativeRed = QColor::fromRgba(0xFFD5110F);
}

GlobalAmountTextWidget::GlobalAmountTextWidget(qint64 amount, std::optional<QColor> color, QWidget *parent)
    : QLabel(parent), amount_(amount) {
    setTextFormat(Qt::PlainText);
    setText(Price::fromInt(amount).displayable());
    color_ = amount < 0 ? negativeRed : color.value_or(currentColorTheme().mainText);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color_);
    setPalette(p);
}

} // namespace palvik
