// Writing the status change.
#include "data/models/order/order_status_change.h"

#include "api/gen/order_status_change_schema.h"

namespace palvik {

api::OrderStatusChangeSchema OrderStatusChange::toTeskalCore() const {
    api::OrderStatusChangeSchema schema;
    schema.status = toApi(status);
    return schema;
}

} // namespace palvik
