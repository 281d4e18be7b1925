// The error view.
#include "core/ui/global_error_widget.h"

#include "core/service_type_icons.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

GlobalErrorWidget::GlobalErrorWidget(GlobalErrorArgs args, QWidget *parent) : QWidget(parent) {
    const TextTheme text = currentTextTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    if (args.showIcon) {
        column->addWidget(iconLabel(Icons::error, 48, QColor(0xFFD5110F)), 0, Qt::AlignHCenter);
        column->addSpacing(20);
    }
    QLabel *message = plainLabel(args.message, text.titleLarge);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    if (args.subtitle) {
        column->addSpacing(4);
        QLabel *subtitle = plainLabel(*args.subtitle, text.bodyLarge);
        subtitle->setAlignment(Qt::AlignCenter);
        subtitle->setWordWrap(true);
        column->addWidget(subtitle);
    }
    for (qsizetype i = 0; i < args.actions.size(); ++i) {
        const GlobalErrorActionItem &action = args.actions.at(i);
        GlobalButtonArgs button{.label = action.label,
                                .onPressed = action.onPressed,
                                .destructive = action.destructive,
                                .fixedWidth = 200};
        GlobalButtonBody *b = nullptr;
        if (i == 0) {
            button.autofocus = true;
            button.working = action.working;
            b = new GlobalButtonPrimary(button);
        } else {
            b = new GlobalButtonSecondary(button);
        }
        column->addSpacing(20);
        column->addWidget(b, 0, Qt::AlignHCenter);
        buttons_ << b;
    }
}

GlobalErrorWidget *GlobalErrorWidget::retry(std::function<void()> onRetry, const QString &message,
                                            const std::optional<QString> &subtitle, bool showIcon) {
    return new GlobalErrorWidget(
        {.message = message,
         .subtitle = subtitle,
         .actions = {{.label = AppLocalizations::current().retry(), .onPressed = std::move(onRetry)}},
         .showIcon = showIcon});
}

GlobalDialog *GlobalErrorWidget::asDialog() { return new GlobalDialog({.title = QString(), .child = this}); }

} // namespace palvik
