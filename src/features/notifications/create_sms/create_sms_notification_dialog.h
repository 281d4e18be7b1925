// CreateSmsNotificationDialog: writes a text message and sends it as an SMS to one number or to
// several, each recipient a notification of its own tied to the given customer, order,
// purchase order and receivement.
#pragma once

#include "features/notifications/notification_services.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CreateSmsNotificationCubit;
class CreateSmsRecipientFieldsWidget;
class GlobalTextFieldWidget;
class SmsCounterWidget;
struct CreateSmsNotificationState;

class CreateSmsNotificationDialog : public QWidget {
    Q_OBJECT
public:
    CreateSmsNotificationDialog(CreateSmsNotificationCubit *cubit, CreateSmsNotificationArgs args,
                                QWidget *parent = nullptr);

    // True when the SMS were sent; none when the dialog was closed otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, CreateSmsNotificationArgs args);
    static QString title(const std::optional<QString> &recipientName);
    static QString routeName() { return QStringLiteral("CreateSmsNotificationDialog"); }

    CreateSmsNotificationCubit *cubit() const { return cubit_; }
    CreateSmsRecipientFieldsWidget *recipientFields() const { return recipients_; }
    GlobalTextFieldWidget *messageField() const { return message_; }
    SmsCounterWidget *counter() const { return counter_; }
    const QList<QString> &recipients() const { return recipientList_; }

    void onConfirm();

private:
    void onState(const CreateSmsNotificationState &previous, const CreateSmsNotificationState &current);

    CreateSmsNotificationCubit *cubit_;
    CreateSmsNotificationArgs args_;
    QString messageText_;
    QList<QString> recipientList_;
    CreateSmsRecipientFieldsWidget *recipients_ = nullptr;
    GlobalTextFieldWidget *message_ = nullptr;
    SmsCounterWidget *counter_ = nullptr;
};

} // namespace palvik
