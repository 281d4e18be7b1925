// GlobalListItemBodyNotificationWidget: the row body of one SMS or e-mail notification: type
// chip, recipient, subject and message on one line each (tags and line breaks gone), the sending
// state chip and the creation time. NotificationColumns: the column layouts that notification
// lists share with their headers.
#pragma once

#include "core/app_paging.h"

#include <QWidget>

class QLabel;

namespace palvik {

struct Notification;

namespace NotificationColumns {
inline const ListColumnConfig type = columnWidth(80).centered();
inline const ListColumnConfig recipient = columnWidth(300);
inline const ListColumnConfig message = columnFlex(4);
inline const ListColumnConfig status = columnWidth(110).centered();
inline const ListColumnConfig createdAt = columnWidth(130);
} // namespace NotificationColumns

class GlobalListItemBodyNotificationWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemBodyNotificationWidget(const Notification &notification, bool showType = false,
                                                  QWidget *parent = nullptr);

    // The message as shown: tags removed, every line break a space.
    static QString messageText(const QString &message);

    QWidget *typeChip() const { return type_; }
    QLabel *subjectLabel() const { return subject_; }
    QLabel *messageLabel() const { return message_; }

private:
    QWidget *type_ = nullptr;
    QLabel *subject_ = nullptr;
    QLabel *message_ = nullptr;
};

} // namespace palvik
