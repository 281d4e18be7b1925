// Reading sent notifications.
#include "data/models/notification/notification.h"

#include "api/gen/notification_list_response.h"
#include "api/gen/notification_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/model_value.h"

namespace palvik {

Notification Notification::fromTeskalCore(const api::NotificationResponseSchema &schema) {
    return {fromApi(schema.messageType), schema.recipient, schema.message,         schema.subject,
            fromApi(schema.state),       schema.errorText, schema.notificationUid, schema.serviceEventUid,
            schema.tenantUserUid,        schema.createdAt};
}

NotificationListResponse
NotificationListResponse::fromTeskalCore(const api::NotificationListResponse &schema) {
    return {{fromTeskalCoreList<Notification>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
