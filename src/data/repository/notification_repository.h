// NotificationRepository: asks the backend to send an SMS or e-mail, one recipient a call, and
// searches the records of sent messages, 30 a page, newest sort key first.
#pragma once

#include "data/models/notification/notification.h"
#include "data/models/notification/notification_create_request.h"
#include "data/models/notification/notification_search_schema.h"
#include "http/abort_trigger.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class NotificationRepository {
public:
    explicit NotificationRepository(CoreApi &api) : api_(api) {}

    // "sortBy" only when given; the direction is always descending.
    QCoro::Task<NotificationListResponse> searchNotifications(NotificationSearchSchema search,
                                                              qint64 pageNumber,
                                                              std::optional<QString> sortBy,
                                                              QString tenantUid, RequestOptions options = {});
    QCoro::Task<Notification> sendNotification(NotificationCreateRequest request, QString storeUid,
                                               QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
