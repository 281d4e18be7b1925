// The purchase order, purchase request and inter-store purchase calls.
#include "data/repository/purchase_repository.h"

#include "api/core_api.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/inter_store_purchase_line_reservation_schema.h"
#include "api/gen/inter_store_purchase_list_response.h"
#include "api/gen/inter_store_purchase_search_schema.h"
#include "api/gen/purchase_order_create_schema.h"
#include "api/gen/purchase_order_email_notification_request_schema.h"
#include "api/gen/purchase_order_item_create_schema.h"
#include "api/gen/purchase_order_item_update_schema.h"
#include "api/gen/purchase_order_list_response.h"
#include "api/gen/purchase_order_response_schema.h"
#include "api/gen/purchase_order_update_schema.h"
#include "api/gen/purchase_request_list_response.h"
#include "api/gen/purchase_request_orders_list_response.h"
#include "api/gen/purchase_request_request.h"
#include "api/gen/tenant_purchase_order_search_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<PurchaseOrderListResponse>
PurchaseRepository::searchForPurchaseOrders(PurchaseOrderTenantSearch search, QString tenantUid,
                                            std::optional<qint64> pageNumber, std::optional<qint64> pageSize,
                                            std::optional<QString> sortBy,
                                            std::optional<SortDirectionENUM> sortDirection,
                                            RequestOptions options) {
    return guardedModel<PurchaseOrderListResponse>(api_.searchPurchaseOrders(
        tenantUid, search.toTeskalCore(), pageNumber, pageSize, sortBy, toApi(sortDirection), std::move(options)));
}

QCoro::Task<PurchaseOrder> PurchaseRepository::getPurchaseOrder(QString purchaseOrderUid, QString storeUid,
                                                                QString tenantUid) {
    return guardedModel<PurchaseOrder>(api_.getPurchaseOrder(tenantUid, storeUid, purchaseOrderUid));
}

QCoro::Task<PurchaseOrder> PurchaseRepository::createPurchaseOrder(PurchaseOrderCreate create,
                                                                   QString storeUid, QString tenantUid) {
    return guardedModel<PurchaseOrder>(api_.createPurchaseOrder(tenantUid, storeUid, create.toTeskalCore()));
}

QCoro::Task<PurchaseOrder> PurchaseRepository::updatePurchaseOrder(QString purchaseOrderUid,
                                                                   PurchaseOrderUpdate update,
                                                                   QString storeUid, QString tenantUid) {
    return guardedModel<PurchaseOrder>(
        api_.updatePurchaseOrder(tenantUid, storeUid, purchaseOrderUid, update.toTeskalCore()));
}

QCoro::Task<> PurchaseRepository::deletePurchaseOrder(QString purchaseOrderUid, QString storeUid,
                                                      QString tenantUid) {
    return guardedCall(api_.deletePurchaseOrder(tenantUid, storeUid, purchaseOrderUid));
}

QCoro::Task<PurchaseOrder> PurchaseRepository::addPurchaseOrderItem(PurchaseOrderItemCreate create,
                                                                    QString purchaseOrderUid,
                                                                    QString storeUid, QString tenantUid) {
    return guardedModel<PurchaseOrder>(
        api_.addPurchaseOrderItem(tenantUid, storeUid, purchaseOrderUid, create.toTeskalCore()));
}

QCoro::Task<PurchaseOrder> PurchaseRepository::updatePurchaseOrderItem(QString purchaseOrderItemUid,
                                                                       PurchaseOrderItemUpdate update,
                                                                       QString purchaseOrderUid,
                                                                       QString storeUid, QString tenantUid) {
    return guardedModel<PurchaseOrder>(api_.updatePurchaseOrderItem(
        tenantUid, storeUid, purchaseOrderUid, purchaseOrderItemUid, update.toTeskalCore()));
}

QCoro::Task<PurchaseOrder> PurchaseRepository::removePurchaseOrderItem(QString purchaseOrderItemUid,
                                                                       QString purchaseOrderUid,
                                                                       QString storeUid, QString tenantUid) {
    return guardedModel<PurchaseOrder>(
        api_.removePurchaseOrderItem(tenantUid, storeUid, purchaseOrderUid, purchaseOrderItemUid));
}

QCoro::Task<PurchaseOrder> PurchaseRepository::sourcePurchaseOrderItemFromAnotherStorePurchaseOrder(
    InterStorePurchaseItemReservation reservation, QString purchaseOrderItemUid, QString purchaseOrderUid,
    QString storeUid, QString tenantUid) {
    return guardedModel<PurchaseOrder>(api_.sourcePurchaseOrderItemFromAnotherStoresPurchaseOrder(
        tenantUid, storeUid, purchaseOrderUid, purchaseOrderItemUid, reservation.toTeskalCore()));
}

QCoro::Task<QList<InterStorePurchaseAvailability>>
PurchaseRepository::listInterStorePurchaseAvailability(InterStorePurchaseSearch search, QString tenantUid) {
    return guardedItems<InterStorePurchaseAvailability>(
        api_.listInterStorePurchaseAvailability(tenantUid, search.toTeskalCore()));
}

QCoro::Task<PurchaseRequestListResponse>
PurchaseRepository::listPurchaseRequests(ListPurchaseRequestsBody body, qint64 pageNumber,
                                         QString tenantUid, RequestOptions options) {
    return guardedModel<PurchaseRequestListResponse>(
        api_.listPurchaseRequests(tenantUid, body.toTeskalCore(), pageNumber, std::move(options)));
}

QCoro::Task<PurchaseRequestOrdersListResponse>
PurchaseRepository::listPurchaseRequestsByOrders(ListPurchaseRequestsBody body, qint64 pageNumber,
                                                 QString tenantUid, RequestOptions options) {
    return guardedModel<PurchaseRequestOrdersListResponse>(
        api_.listPurchaseRequestsByOrders(tenantUid, body.toTeskalCore(), pageNumber, std::move(options)));
}

QCoro::Task<Base64EncodedFile>
PurchaseRepository::getPurchaseOrderAsPdf(QString purchaseOrderUid, QString storeUid, QString tenantUid) {
    return guardedFile(api_.getPurchaseOrderAsPdf(tenantUid, storeUid, purchaseOrderUid));
}

QCoro::Task<> PurchaseRepository::sendPurchaseOrderEmail(QString email, QString purchaseOrderUid,
                                                         QString storeUid, QString tenantUid) {
    api::PurchaseOrderEmailNotificationRequestSchema body;
    body.email = email;
    return guardedCall(api_.sendPurchaseOrderEmail(tenantUid, storeUid, purchaseOrderUid, body));
}

} // namespace palvik
