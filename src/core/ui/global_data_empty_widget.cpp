// The empty-result view.
#include "core/ui/global_data_empty_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

GlobalDataEmptyWidget::GlobalDataEmptyWidget(GlobalDataEmptyArgs args, QWidget *parent) : QWidget(parent) {
    const TextTheme text = currentTextTheme();
    const QColor onBackground = currentColorTheme().mainText;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 36, 0, 36);
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch();
    if (args.icon) {
        titleRow->addWidget(iconLabel(*args.icon, 24, onBackground));
        titleRow->addSpacing(8);
    }
    QLabel *title = plainLabel(args.title, text.titleMedium.withColor(onBackground));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    titleRow->addWidget(title);
    titleRow->addStretch();
    column->addLayout(titleRow);
    if (args.subtitle) {
        column->addSpacing(8);
        QLabel *subtitle = plainLabel(*args.subtitle, text.labelMedium.withColor(onBackground));
        subtitle->setAlignment(Qt::AlignCenter);
        subtitle->setWordWrap(true);
        column->addWidget(subtitle);
    }
    if (args.actions.isEmpty()) return;
    column->addSpacing(16);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    for (qsizetype i = 0; i < args.actions.size(); ++i) {
        const DataEmptyAction &action = args.actions.at(i);
        GlobalButtonArgs b{
            .label = action.label, .onPressed = action.onPressed, .shortcutHint = action.shortcutLabel};
        GlobalButtonBody *button = nullptr;
        if (i == 0) {
            b.autofocus = action.autofocus;
            button = new GlobalButtonPrimary(b);
        } else {
            button = new GlobalButtonSecondary(b);
        }
        buttons->addWidget(button);
        buttons_ << button;
    }
    buttons->addStretch();
    column->addLayout(buttons);
}

} // namespace palvik
