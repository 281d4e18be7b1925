// Notification: the backend's record of one SMS or e-mail sent for the application; and
// NotificationListResponse, one page of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/enums/screens_enums.h"

#include <QString>

namespace palvik {
namespace api {
struct NotificationListResponse;
struct NotificationResponseSchema;
} // namespace api

struct Notification {
    MessageTypeENUM messageType = MessageTypeENUM::unknown;
    // A phone number or an e-mail address.
    QString recipient;
    QString message;
    QString subject;
    NotificationStateENUM state = NotificationStateENUM::unknown;
    // Why sending failed.
    QString errorText;
    QString notificationUid;
    QString serviceEventUid;
    QString tenantUserUid;
    DateTime createdAt;

    static Notification fromTeskalCore(const api::NotificationResponseSchema &schema);
    bool operator==(const Notification &) const = default;
};

struct NotificationListResponse : BaseListResponse<Notification> {
    static NotificationListResponse fromTeskalCore(const api::NotificationListResponse &schema);
};

} // namespace palvik
