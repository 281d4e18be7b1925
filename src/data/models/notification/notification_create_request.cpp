// Writing a notification request.
#include "data/models/notification/notification_create_request.h"

#include "api/gen/general_notification_request_schema.h"

namespace palvik {

namespace {
// An empty uid names nothing, so it is left out like an absent one.
std::optional<QString> uidIfAny(const std::optional<QString> &uid) {
    if (!uid || uid->isEmpty()) return std::nullopt;
    return uid;
}
} // namespace

api::GeneralNotificationRequestSchema NotificationCreateRequest::toTeskalCore() const {
    api::GeneralNotificationRequestSchema schema;
    schema.messageType = toApi(messageType);
    schema.recipient = recipient;
    schema.subject = subject;
    schema.message = message;
    schema.templateType = templateType;
    schema.customerUid = uidIfAny(customerUid);
    schema.orderUid = uidIfAny(orderUid);
    schema.purchaseOrderUid = uidIfAny(purchaseOrderUid);
    schema.receivementUid = uidIfAny(receivementUid);
    return schema;
}

} // namespace palvik
