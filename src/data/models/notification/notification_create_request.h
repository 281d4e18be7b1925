// NotificationCreateRequest: asks the backend to send one SMS or e-mail to one recipient, from a
// message template or as free text. A plain record: nothing compares it.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct GeneralNotificationRequestSchema;
}

struct NotificationCreateRequest {
    MessageTypeENUM messageType = MessageTypeENUM::unknown;
    QString recipient;
    std::optional<QString> subject;
    // The name of a backend message template, "SMS_DELIVERY_CONFIRMATION" for one; a free-text
    // SMS has a message and no template.
    std::optional<QString> templateType;
    std::optional<QString> message;
    // The uids go out only when they hold text.
    std::optional<QString> customerUid;
    std::optional<QString> orderUid;
    std::optional<QString> purchaseOrderUid;
    std::optional<QString> receivementUid;

    api::GeneralNotificationRequestSchema toTeskalCore() const;
};

} // namespace palvik
