// The info notice.
#include "core/ui/global_info_widget.h"

#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/rich_text_builder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

QLabel *iconLabel(char32_t symbol, double size, const QColor &color) {
    auto *label = new QLabel;
    setIcon(label, symbol, size, color);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

GlobalInfoWidget::GlobalInfoWidget(GlobalInfoWidgetTypeENUM type, const QString &text, QWidget *parent)
    : QWidget(parent) {
    char32_t icon = Icons::info;
    QColor color(0xFF0F00E3);
    switch (type) {
    case GlobalInfoWidgetTypeENUM::success:
        icon = Icons::checkCircle;
        color = QColor(0xFF089F3F);
        break;
    case GlobalInfoWidgetTypeENUM::info:
        break;
    case GlobalInfoWidgetTypeENUM::warning:
        icon = Icons::warning;
        color = QColor(0xFFF78707);
        break;
    case GlobalInfoWidgetTypeENUM::error:
        icon = Icons::error;
        color = QColor(0xFFD5110F);
        break;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(iconLabel(icon, 48, color), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    QLabel *title = plainLabel(text, currentTextTheme().titleLarge);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
}

} // namespace palvik
