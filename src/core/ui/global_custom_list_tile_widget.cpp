// The custom tile's frame, focus outline and activation.
#include "core/ui/global_custom_list_tile_widget.h"

#include "core/color_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalCustomListTileWidget::GlobalCustomListTileWidget(GlobalCustomListTileArgs args, QWidget *parent)
    : GlobalOutlinedPressable(false, parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalCustomListTile"));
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
    return KitCurves::lerpColor(colors.hint, colors.primary, focusAmount());
}

void GlobalCustomListTileWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintFrame(p, outlineColor(), args_.backgroundColor.value_or(currentColorTheme().surface));
}

} // namespace palvik
