// The order handling calls.
#include "data/repository/order_handling_repository.h"

#include "api/core_api.h"
#include "api/gen/order_handling_create_request_schema.h"
#include "api/gen/order_handling_response_schema.h"
#include "api/gen/order_handling_update_request_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<OrderHandling> OrderHandlingRepository::createOrderHandling(OrderHandlingCreate request,
                                                                        QString orderUid, QString storeUid,
                                                                        QString tenantUid) {
    return guardedModel<OrderHandling>(
        api_.createOrderHandling(tenantUid, storeUid, orderUid, request.toTeskalCore()));
}

QCoro::Task<OrderHandling> OrderHandlingRepository::updateOrderHandling(OrderHandlingUpdateRequest request,
                                                                        QString orderHandlingUid,
                                                                        QString orderUid, QString storeUid,
                                                                        QString tenantUid) {
    return guardedModel<OrderHandling>(
        api_.updateOrderHandling(tenantUid, storeUid, orderUid, orderHandlingUid, request.toTeskalCore()));
}

QCoro::Task<> OrderHandlingRepository::deleteOrderHandling(QString orderHandlingUid, QString orderUid,
                                                           QString storeUid, QString tenantUid) {
    return guardedCall(api_.deleteOrderHandling(tenantUid, storeUid, orderUid, orderHandlingUid));
}

} // namespace palvik
