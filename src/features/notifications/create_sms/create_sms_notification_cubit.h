// CreateSmsNotificationCubit: sends one SMS per recipient, in list order, stopping at the first
// failure. It remembers who already got the message, so a send after a failure goes only to
// the recipients not reached yet instead of sending the first ones the same text again.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/date_time.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class NotificationRepository;

// What the dialog hands over: the numbers, each already trimmed, and the text as typed.
struct CustomerMessage {
    QList<QString> recipients;
    QString message;
    bool operator==(const CustomerMessage &) const = default;
};

// The uids the notifications belong to; an empty one is sent as none.
struct SmsNotificationLinks {
    std::optional<QString> customerUid;
    std::optional<QString> orderUid;
    std::optional<QString> purchaseOrderUid;
    std::optional<QString> receivementUid;
    bool operator==(const SmsNotificationLinks &) const = default;
};

struct CreateSmsNotificationState {
    AsyncState<> state;
    bool operator==(const CreateSmsNotificationState &) const = default;
};

class CreateSmsNotificationCubit final : public Cubit<CreateSmsNotificationState> {
public:
    explicit CreateSmsNotificationCubit(NotificationRepository &repository, QObject *parent = nullptr);

    // Ignored while a send runs.
    QCoro::Task<> onSendCustomerSMSMessage(CustomerMessage message, SmsNotificationLinks links);

    // The numbers that got this message (same text and links) in an earlier send of this dialog.
    const QList<QString> &reached() const { return reached_; }

private:
    NotificationRepository &repository_;
    QList<QString> reached_;
    // Numbers whose send went out without an answer, with the moment it went out: the earlier
    // send is looked for before such a number is texted again.
    QHash<QString, DateTime> unanswered_;
    QString reachedMessage_;
    SmsNotificationLinks reachedLinks_;
};

} // namespace palvik
