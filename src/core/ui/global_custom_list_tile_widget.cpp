// The custom tile's frame, focus outline and activation.
#include "core/ui/global_custom_list_tile_widget.h"

#include "core/color_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalCustomListTileWidget::GlobalCustomListTileWidget(GlobalCustomListTileArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)), outline_(outlineMs, [this](double t) {
          focusAmount_ = focusFrom_ + ((focused_ ? 1.0 : 0.0) - focusFrom_) * t;
          update();
      }) {
    setObjectName(QStringLiteral("globalCustomListTile"));
    // Labels inside take WindowText: their role follows this background role, which is Button
    // for a button.
    setBackgroundRole(QPalette::Window);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    if (args_.content) {
        args_.content->setParent(this);
        column->addWidget(args_.content);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!args_.onTap) return;
        const auto tap = args_.onTap;
        tap();
    });
}

QColor GlobalCustomListTileWidget::outlineColor() const {
    const ColorTheme &colors = currentColorTheme();
    return focusAmount_ >= 0.5 ? colors.primary : colors.hint;
}

void GlobalCustomListTileWidget::setFocusFlag(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusFrom_ = focusAmount_;
    outline_.start();
}

void GlobalCustomListTileWidget::focusInEvent(QFocusEvent *event) {
    GlobalPressable::focusInEvent(event);
    setFocusFlag(true);
}

void GlobalCustomListTileWidget::focusOutEvent(QFocusEvent *event) {
    GlobalPressable::focusOutEvent(event);
    setFocusFlag(false);
}

void GlobalCustomListTileWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double line = outlineWidth();
    const QRectF frame = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(QPen(outlineColor(), line));
    p.setBrush(args_.backgroundColor.value_or(currentColorTheme().surface));
    p.drawRoundedRect(frame, radius, radius);
}

} // namespace palvik
