// NotificationOpenDialog: the read-only details of one SMS or e-mail notification: its state
// chip, an error if there is one, the recipient, the time, the subject and the message, and an
// optional footer action that closes the dialog before it runs.
#pragma once

#include "core/ui/global_button_options_item.h"
#include "data/models/notification/notification.h"

#include <QColor>
#include <QTimeZone>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

struct NotificationOpenDialogOptions {
    // The time is shown in this zone; in local time without one.
    std::optional<QTimeZone> timeZone;
    // The label of the time row; "Sent" without one.
    std::optional<QString> timeLabel;
    // An in-progress notification with an error text then reads as uncertain delivery.
    bool showsDeliveryUncertainty = false;
    std::optional<GlobalButtonOptionsItem> footerAction;
};

class NotificationOpenDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 800;
    static QColor errorBackground();

    NotificationOpenDialog(Notification notification, NotificationOpenDialogOptions options, QWidget *parent = nullptr);

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, Notification notification, NotificationOpenDialogOptions options = {});
    static QString routeName() { return QStringLiteral("NotificationOpenDialog"); }

    static bool readsAsUncertainDelivery(const Notification &notification, bool showsDeliveryUncertainty);
    static QString createdAtText(const DateTime &createdAt, const std::optional<QTimeZone> &zone);

    // Null where the section is left out.
    QLabel *errorHeading() const { return errorHeading_; }
    QWidget *errorBox() const { return errorBox_; }
    QLabel *errorText() const { return errorText_; }
    QLabel *timeValue() const { return time_; }
    QWidget *footer() const { return footer_; }

private:
    QWidget *textBox(const QString &text, bool error, QLabel **label = nullptr);

    QLabel *errorHeading_ = nullptr;
    QWidget *errorBox_ = nullptr;
    QLabel *errorText_ = nullptr;
    QLabel *time_ = nullptr;
    QWidget *footer_ = nullptr;
};

} // namespace palvik
