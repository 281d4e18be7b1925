// Writing the notification search filter.
#include "data/models/notification/notification_search_schema.h"

#include "api/gen/notification_search_schema.h"

namespace palvik {

api::NotificationSearchSchema NotificationSearchSchema::toTeskalCore() const {
    api::NotificationSearchSchema schema;
    schema.messageType = toApi(messageType);
    schema.organizationUid = organizationUid;
    schema.storeUid = storeUid;
    schema.customerUid = customerUid;
    schema.orderUid = orderUid;
    schema.purchaseOrderUid = purchaseOrderUid;
    schema.fromDateTime = fromDateTime;
    schema.toDateTime = toDateTime;
    schema.query = query;
    return schema;
}

} // namespace palvik
