// The notification row body.
#include "core/ui/list/global_list_item_body_notification_widget.h"

#include "core/string_x.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_notification_state_chip_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "data/models/notification/notification.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace palvik {

namespace {
const QColor smsText(0xFF003C66), smsBackground(0xFFCCE0EB);
const QColor emailText(0xFF0D806A), emailBackground(0xFFCCEAE5);
} // namespace

QString GlobalListItemBodyNotificationWidget::messageText(const QString &message) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    return HtmlX::removeHtmlTags(message).replace(lineBreak, QStringLiteral(" "));
}

GlobalListItemBodyNotificationWidget::GlobalListItemBodyNotificationWidget(const Notification &notification,
                                                                           bool showType, QWidget *parent)
    : QWidget(parent) {
    QList<QWidget *> columns;
    if (showType) {
        const bool sms = notification.messageType == MessageTypeENUM::sms;
        const QColor foreground = sms ? smsText : emailText;
        QWidget *text = plainLabel(label(notification.messageType),
                                   currentTextTheme().bodySmall.withColor(foreground));
        type_ = new GlobalChipWidget({.backgroundColor = sms ? smsBackground : emailBackground,
                                      .foregroundColor = foreground,
                                      .child = text,
                                      .dense = true});
        columns << GlobalListItemBodyColumnWidget::of(NotificationColumns::type, type_);
    }
    columns << GlobalListItemBodyColumnWidget::of(NotificationColumns::recipient, new GlobalCellTextWidget(notification.recipient));

    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(0);
    if (!notification.subject.isEmpty()) {
        subject_ = new GlobalCellTextWidget(HtmlX::removeHtmlTags(notification.subject),
                                            currentTextTheme().bodyMedium.withWeight(700), 2);
        textColumn->addWidget(subject_);
    }
    message_ = new GlobalCellTextWidget(messageText(notification.message), std::nullopt, 1);
    textColumn->addWidget(message_);
    columns << GlobalListItemBodyColumnWidget::of(NotificationColumns::message, texts);
    columns << GlobalListItemBodyColumnWidget::of(
        // The state alone: the uncertainty reading does not fit the column and belongs to the details.
        NotificationColumns::status, new GlobalNotificationStateChipWidget(notification.state));
    columns << GlobalListItemBodyColumnWidget::of(NotificationColumns::createdAt,
                                                  new GlobalCellTextWidget(formatDateTime(notification.createdAt)));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalTouchListItemBodyColumnsWidget(columns));
}

} // namespace palvik
