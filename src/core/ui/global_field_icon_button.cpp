// The field's icon button: icon, focus ring, disabled grey.
#include "core/ui/global_field_icon_button.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_border_when_focused_widget.h"

#include <QPainter>

namespace palvik {

GlobalFieldIconButton::GlobalFieldIconButton(GlobalFieldIconButtonArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    setFocusPolicy(args_.focusPolicy);
    setFixedSize(args_.size, args_.size);
    if (args_.tooltip) setToolTip(*args_.tooltip);
    if (args_.onPressed) connect(this, &QAbstractButton::clicked, this, [this] { args_.onPressed(); });
}

void GlobalFieldIconButton::setIcon(char32_t icon, const QString &tooltip) {
    args_.icon = icon;
    setToolTip(tooltip);
    update();
}

void GlobalFieldIconButton::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) GlobalBorderWhenFocusedWidget::paintBorder(p, rect(), colors.focusedBorder());
    p.setFont(iconFont(args_.iconSize));
    p.setPen(isEnabled() ? colors.mainText : colors.hint);
    p.drawText(rect(), Qt::AlignCenter, iconText(args_.icon));
}

} // namespace palvik
