// The internal purchase order calls.
#include "data/repository/internal_purchase_repository.h"

#include "api/core_api.h"
#include "api/gen/internal_purchase_order_create_schema.h"
#include "api/gen/internal_purchase_order_item_create_schema.h"
#include "api/gen/internal_purchase_order_item_receive_schema.h"
#include "api/gen/internal_purchase_order_item_response_schema.h"
#include "api/gen/internal_purchase_order_item_send_schema.h"
#include "api/gen/internal_purchase_order_item_update_schema.h"
#include "api/gen/internal_purchase_order_list_response.h"
#include "api/gen/internal_purchase_order_response_schema.h"
#include "api/gen/internal_purchase_order_update_schema.h"
#include "core/string_x.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<InternalPurchaseOrderListResponse> InternalPurchaseRepository::listInternalPurchaseOrders(
    std::optional<DateTime> fromDate, std::optional<QList<InternalPurchaseOrderStatusENUM>> statuses,
    std::optional<DateTime> toDate, QString organizationUid, qint64 pageNumber,
    std::optional<QString> receivingStoreUid, std::optional<QString> sendingStoreUid, QString tenantUid) {
    // Statuses without a wire value are dropped first, so that a list of only those is no
    // filter rather than an empty one.
    std::optional<QList<api::InternalPurchaseOrderStatusENUM>> apiStatuses;
    if (statuses) apiStatuses = toApiKnown(*statuses);
    return guardedModel<InternalPurchaseOrderListResponse>(api_.listInternalPurchaseOrders(
        tenantUid, organizationUid, ListNullX::nullIfEmpty(apiStatuses), fromDate, toDate, receivingStoreUid,
        sendingStoreUid, pageNumber, api::SortDirectionENUM::desc));
}

QCoro::Task<InternalPurchaseOrder>
InternalPurchaseRepository::getInternalPurchaseOrderDetails(QString internalPurchaseOrderUid,
                                                            QString organizationUid, QString tenantUid) {
    return guardedModel<InternalPurchaseOrder>(
        api_.getInternalPurchaseOrderDetails(tenantUid, organizationUid, internalPurchaseOrderUid));
}

QCoro::Task<InternalPurchaseOrder>
InternalPurchaseRepository::createInternalPurchaseOrder(InternalPurchaseOrderCreate create,
                                                        QString organizationUid, QString tenantUid) {
    return guardedModel<InternalPurchaseOrder>(
        api_.createInternalPurchaseOrder(tenantUid, organizationUid, create.toTeskalCore()));
}

QCoro::Task<InternalPurchaseOrder>
InternalPurchaseRepository::updateInternalPurchaseOrderDetails(InternalPurchaseOrderUpdate update,
                                                               QString internalPurchaseOrderUid,
                                                               QString organizationUid, QString tenantUid) {
    return guardedModel<InternalPurchaseOrder>(api_.updateInternalPurchaseOrderDetails(
        tenantUid, organizationUid, internalPurchaseOrderUid, update.toTeskalCore()));
}

QCoro::Task<> InternalPurchaseRepository::deleteInternalPurchaseOrder(QString internalPurchaseOrderUid,
                                                                      QString organizationUid,
                                                                      QString tenantUid) {
    return guardedCall(
        api_.deleteInternalPurchaseOrder(tenantUid, organizationUid, internalPurchaseOrderUid));
}

QCoro::Task<Base64EncodedFile>
InternalPurchaseRepository::downloadInternalPurchaseOrderPDF(QString internalPurchaseOrderUid,
                                                             QString organizationUid, QString tenantUid) {
    return guardedFile(
        api_.downloadInternalPurchaseOrderReceipt(tenantUid, organizationUid, internalPurchaseOrderUid));
}

QCoro::Task<InternalPurchaseOrderItem>
InternalPurchaseRepository::createInternalPurchaseOrderItem(InternalPurchaseOrderItemCreate create,
                                                            QString internalPurchaseOrderUid,
                                                            QString organizationUid, QString tenantUid) {
    return guardedModel<InternalPurchaseOrderItem>(api_.createInternalPurchaseOrderItem(
        tenantUid, organizationUid, internalPurchaseOrderUid, create.toTeskalCore()));
}

QCoro::Task<InternalPurchaseOrderItem> InternalPurchaseRepository::updateInternalPurchaseOrderItemDetails(
    InternalPurchaseOrderItemUpdate update, QString itemUid, QString internalPurchaseOrderUid,
    QString organizationUid, QString tenantUid) {
    return guardedModel<InternalPurchaseOrderItem>(api_.updateInternalPurchaseOrderItemDetails(
        tenantUid, organizationUid, internalPurchaseOrderUid, itemUid, update.toTeskalCore()));
}

QCoro::Task<InternalPurchaseOrderItem>
InternalPurchaseRepository::sendInternalPurchaseOrderItem(InternalPurchaseOrderItemSend send, QString itemUid,
                                                          QString internalPurchaseOrderUid,
                                                          QString organizationUid, QString tenantUid) {
    return guardedModel<InternalPurchaseOrderItem>(
        api_.updateInternalPurchaseOrderItemDetailsWithSendQuantity(
            tenantUid, organizationUid, internalPurchaseOrderUid, itemUid, send.toTeskalCore()));
}

QCoro::Task<InternalPurchaseOrderItem> InternalPurchaseRepository::receiveInternalPurchaseOrderItem(
    InternalPurchaseOrderItemReceive receive, QString itemUid, QString internalPurchaseOrderUid,
    QString organizationUid, QString tenantUid) {
    return guardedModel<InternalPurchaseOrderItem>(
        api_.updateInternalPurchaseOrderItemDetailsWithReceiveQuantity(
            tenantUid, organizationUid, internalPurchaseOrderUid, itemUid, receive.toTeskalCore()));
}

QCoro::Task<> InternalPurchaseRepository::deleteInternalPurchaseOrderItem(QString itemUid,
                                                                          QString internalPurchaseOrderUid,
                                                                          QString organizationUid,
                                                                          QString tenantUid) {
    return guardedCall(
        api_.deleteInternalPurchaseOrderItem(tenantUid, organizationUid, internalPurchaseOrderUid, itemUid));
}

} // namespace palvik
