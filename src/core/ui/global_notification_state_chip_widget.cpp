// The notification state chip.
#include "core/ui/global_notification_state_chip_widget.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QLabel>

namespace palvik {

NotificationStateChipLook
GlobalNotificationStateChipWidget::lookFor(NotificationStateENUM state,
                                           const std::optional<QString> &errorText) {
    using S = NotificationStateENUM;
    const ColorTheme &colors = currentColorTheme();
    const QString text = palvik::label(state);
    switch (state) {
    case S::inProgress:
        if (errorText && !errorText->trimmed().isEmpty())
            return {AppLocalizations::current().notificationStateUncertain(), QColor(0xFFF7E8D3),
                    QColor(0xFF8F6600)};
        return {text, QColor(0xFFFCD7AE), QColor(0xFF9C5302)};
    case S::notStarted:
        return {text, QColor(0xFFE5E9FC), QColor(0xFF001B9F)};
    case S::complete:
        return {text, colors.isClassic() ? QColor(0xFF089F3F) : QColor(0xFFDAF1E2), QColor(0xFF066F2C)};
    case S::failed:
        return {text, QColor(0xFFF8DDD7), QColor(0xFFC20A0A)};
    case S::unknown:
        break;
    }
    return {text, colors.backgroundHighlight, colors.onSurface};
}

GlobalNotificationStateChipWidget::GlobalNotificationStateChipWidget(NotificationStateENUM state,
                                                                     std::optional<QString> errorText,
                                                                     QWidget *parent)
    : GlobalChipWidget(
          [&] {
              const NotificationStateChipLook look = lookFor(state, errorText);
              return GlobalChipArgs{.backgroundColor = look.background,
                                    .foregroundColor = look.foreground,
                                    .child = plainLabel(look.text)};
          }(),
          parent) {
    setObjectName(QStringLiteral("globalNotificationStateChip"));
}

QLabel *GlobalNotificationStateChipWidget::label() const { return qobject_cast<QLabel *>(child()); }

} // namespace palvik
