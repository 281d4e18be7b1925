// The notification calls.
#include "data/repository/notification_repository.h"

#include "api/core_api.h"
#include "api/gen/general_notification_request_schema.h"
#include "api/gen/notification_list_response.h"
#include "api/gen/notification_response_schema.h"
#include "api/gen/notification_search_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<NotificationListResponse>
NotificationRepository::searchNotifications(NotificationSearchSchema search, qint64 pageNumber,
                                            std::optional<QString> sortBy, QString tenantUid,
                                            RequestOptions options) {
    return guardedModel<NotificationListResponse>(
        api_.searchNotifications(tenantUid, search.toTeskalCore(), pageNumber, sortBy, options));
}

QCoro::Task<Notification> NotificationRepository::sendNotification(NotificationCreateRequest request,
                                                                   QString storeUid, QString tenantUid) {
    return guardedModel<Notification>(api_.sendNotification(tenantUid, storeUid, request.toTeskalCore()));
}

} // namespace palvik
