// The receipt calls.
#include "data/repository/receipt_repository.h"

#include "api/core_api.h"
#include "api/gen/order_print_schema.h"
#include "api/gen/order_receipt_task_list_response.h"
#include "api/gen/receipt_create_request_schema.h"
#include "api/gen/receipt_email_schema.h"
#include "api/gen/receipt_list_response.h"
#include "api/gen/receipt_response_schema.h"
#include "api/gen/settlement_create_request_schema.h"
#include "api/gen/settlement_response_schema.h"
#include "api/gen/tenant_order_receipt_search_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<ReceiptListResponse> ReceiptRepository::listOrderReceiptsOnOrder(QString orderUid, QString tenantUid) {
    return guardedModel<ReceiptListResponse>(api_.listOrderReceiptsOnOrder(tenantUid, orderUid));
}

QCoro::Task<ReceiptListResponse>
ReceiptRepository::searchForReceiptsInAllStoresOnTenant(ReceiptTenantSearchRequest search, QString tenantUid,
                                                        ReceiptSearchOptions options) {
    return guardedModel<ReceiptListResponse>(api_.searchForOrderReceiptsInAllStoresOnTenant(
        tenantUid, search.toTeskalCore(), options.pageNumber, options.pageSize, options.sortBy,
        toApi(options.sortDirection)));
}

QCoro::Task<ReceiptResponse> ReceiptRepository::createReceiptOnOrder(ReceiptCreateRequest request, QString storeUid,
                                                                     QString tenantUid) {
    return guardedModel<ReceiptResponse>(api_.createReceiptOnOrder(tenantUid, storeUid, request.toTeskalCore()));
}

QCoro::Task<ReceiptResponse> ReceiptRepository::getReceipt(QString receiptUid, QString storeUid, QString tenantUid) {
    return guardedModel<ReceiptResponse>(api_.getReceipt(tenantUid, storeUid, receiptUid));
}

QCoro::Task<> ReceiptRepository::deleteReceipt(QString receiptUid, QString storeUid, QString tenantUid) {
    return guardedCall(api_.deleteReceipt(tenantUid, storeUid, receiptUid));
}

QCoro::Task<QList<OrderReceiptTask>> ReceiptRepository::listReceiptTasks(QString receiptUid, QString storeUid,
                                                                         QString tenantUid,
                                                                         std::optional<qint64> waitSeconds) {
    return guardedItems<OrderReceiptTask>(api_.listReceiptTasks(tenantUid, storeUid, receiptUid, waitSeconds));
}

QCoro::Task<QList<OrderReceiptTask>> ReceiptRepository::retryFailedReceiptTasks(QString receiptUid,
                                                                                QString storeUid,
                                                                                QString tenantUid) {
    return guardedItems<OrderReceiptTask>(api_.retryFailedReceiptTasks(tenantUid, storeUid, receiptUid));
}

QCoro::Task<Settlement> ReceiptRepository::getSettlementOnReceipt(std::optional<bool> checkStatus, QString receiptUid,
                                                                  QString settlementUid, QString storeUid,
                                                                  QString tenantUid) {
    return guardedModel<Settlement>(
        api_.getSettlementOnReceipt(tenantUid, storeUid, receiptUid, settlementUid, checkStatus));
}

QCoro::Task<Settlement> ReceiptRepository::createSettlementOnReceipt(SettlementCreate request, QString receiptUid,
                                                                     QString storeUid, QString tenantUid) {
    return guardedModel<Settlement>(
        api_.createSettlementOnReceipt(tenantUid, storeUid, receiptUid, request.toTeskalCore()));
}

QCoro::Task<> ReceiptRepository::deleteSettlementOnReceipt(QString receiptUid, QString settlementUid,
                                                           QString storeUid, QString tenantUid,
                                                           std::optional<bool> forceDelete) {
    return guardedCall(api_.deleteSettlementOnReceipt(tenantUid, storeUid, receiptUid, settlementUid, forceDelete));
}

QCoro::Task<QByteArray> ReceiptRepository::getReceiptPdf(QString receiptUid, QString storeUid, QString tenantUid) {
    return guardedCall(api_.getOrderReceiptPdf(tenantUid, storeUid, receiptUid));
}

QCoro::Task<> ReceiptRepository::printReceipt(OrderPrintRequest request, QString receiptUid, QString storeUid,
                                              QString tenantUid) {
    return guardedCall(api_.printOrderReceipt(tenantUid, storeUid, receiptUid, request.toTeskalCore()));
}

QCoro::Task<> ReceiptRepository::sendReceiptByEmail(QString email, QString receiptUid, QString storeUid,
                                                    QString tenantUid) {
    api::ReceiptEmailSchema body;
    body.type = api::ReceiptEmailTypeENUM::receipt;
    body.email = email;
    return guardedCall(api_.sendOrderReceiptByEmail(tenantUid, storeUid, receiptUid, body));
}

} // namespace palvik
