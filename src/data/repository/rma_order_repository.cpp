// The RMA order calls.
#include "data/repository/rma_order_repository.h"

#include "api/core_api.h"
#include "api/gen/email_notification_request_schema.h"
#include "api/gen/rma_order_create_request_schema.h"
#include "api/gen/rma_order_item_create_request_schema.h"
#include "api/gen/rma_order_item_update_request_schema.h"
#include "api/gen/rma_order_list_response.h"
#include "api/gen/rma_order_response_schema.h"
#include "api/gen/rma_order_update_request_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<RMAOrderListResponse>
RMAOrderRepository::listRMAOrders(qint64 pageNumber, std::optional<DateTime> fromDate, QString storeUid,
                                  std::optional<QString> supplierUid, std::optional<DateTime> toDate,
                                  QString tenantUid) {
    return guardedModel<RMAOrderListResponse>(api_.listRMAOrders(
        tenantUid, pageNumber, api::SortDirectionENUM::desc, fromDate, toDate, storeUid, supplierUid));
}

QCoro::Task<RMAOrder> RMAOrderRepository::getRMAOrder(QString rmaOrderUid, QString tenantUid) {
    return guardedModel<RMAOrder>(api_.getRMAOrder(tenantUid, rmaOrderUid));
}

QCoro::Task<RMAOrder> RMAOrderRepository::createRMAOrder(RMAOrderCreate request, QString tenantUid) {
    return guardedModel<RMAOrder>(api_.createRMAOrder(tenantUid, request.toTeskalCore()));
}

QCoro::Task<RMAOrder> RMAOrderRepository::updateRMAOrder(RMAOrderUpdate request, QString rmaOrderUid,
                                                         QString tenantUid) {
    return guardedModel<RMAOrder>(api_.updateRMAOrder(tenantUid, rmaOrderUid, request.toTeskalCore()));
}

QCoro::Task<> RMAOrderRepository::deleteRMAOrder(QString rmaOrderUid, QString tenantUid) {
    return guardedCall(api_.deleteRMAOrder(tenantUid, rmaOrderUid));
}

QCoro::Task<RMAOrder> RMAOrderRepository::createRMAOrderItem(RMAOrderItemCreate request, QString rmaOrderUid,
                                                             QString tenantUid) {
    return guardedModel<RMAOrder>(api_.createRMAOrderItem(tenantUid, rmaOrderUid, request.toTeskalCore()));
}

QCoro::Task<RMAOrder> RMAOrderRepository::updateRMAOrderItem(RMAOrderItemUpdate request,
                                                             QString rmaOrderItemUid, QString rmaOrderUid,
                                                             QString tenantUid) {
    return guardedModel<RMAOrder>(
        api_.updateRMAOrderItem(tenantUid, rmaOrderUid, rmaOrderItemUid, request.toTeskalCore()));
}

QCoro::Task<> RMAOrderRepository::deleteRMAOrderItem(QString rmaOrderItemUid, QString rmaOrderUid,
                                                     QString tenantUid) {
    return guardedCall(api_.deleteRMAOrderItem(tenantUid, rmaOrderUid, rmaOrderItemUid));
}

QCoro::Task<QByteArray> RMAOrderRepository::finalizeRMAOrder(QString rmaOrderUid, QString tenantUid) {
    return guardedCall(api_.finalizeRMAOrder(tenantUid, rmaOrderUid));
}

QCoro::Task<Base64EncodedFile> RMAOrderRepository::downloadRMAOrderPDF(QString rmaOrderUid,
                                                                       QString tenantUid) {
    return guardedFile(api_.downloadRMAOrder(tenantUid, rmaOrderUid));
}

QCoro::Task<> RMAOrderRepository::sendRMAOrderToSupplierByEmail(EmailNotificationRequest request,
                                                                QString rmaOrderUid, QString tenantUid) {
    return guardedCall(api_.sendRMAOrderToSupplierByEmail(tenantUid, rmaOrderUid, request.toTeskalCore()));
}

} // namespace palvik
