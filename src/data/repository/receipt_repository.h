// ReceiptRepository: the receipts of orders: those of one order, the search over every store of
// the tenant, making one for some lines, reading and deleting one, the tasks the backend runs
// after a payment (with waiting and retry), the receipt's settlements, its PDF, printing and
// e-mail.
#pragma once

#include "data/models/enums/screens_enums.h"
#include "data/models/payment/settlement.h"
#include "data/models/payment/settlement_create.h"
#include "data/models/receipt/receipt_create_request.h"
#include "data/models/receipt/receipt_response.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

// The optional paging and order of the receipt search; each goes out only when given (the sort
// key not when empty, the direction not without a backend value).
struct ReceiptSearchOptions {
    std::optional<qint64> pageNumber;
    std::optional<qint64> pageSize;
    std::optional<QString> sortBy;
    std::optional<SortDirectionENUM> sortDirection;
};

class ReceiptRepository {
public:
    explicit ReceiptRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<ReceiptListResponse> listOrderReceiptsOnOrder(QString orderUid, QString tenantUid);
    QCoro::Task<ReceiptListResponse> searchForReceiptsInAllStoresOnTenant(ReceiptTenantSearchRequest search,
                                                                          QString tenantUid,
                                                                          ReceiptSearchOptions options = {});
    QCoro::Task<ReceiptResponse> createReceiptOnOrder(ReceiptCreateRequest request, QString storeUid,
                                                      QString tenantUid);
    QCoro::Task<ReceiptResponse> getReceipt(QString receiptUid, QString storeUid, QString tenantUid);
    QCoro::Task<> deleteReceipt(QString receiptUid, QString storeUid, QString tenantUid);
    // waitSeconds goes out as "waitSeconds" only when given; polling belongs to the callers.
    QCoro::Task<QList<OrderReceiptTask>> listReceiptTasks(QString receiptUid, QString storeUid, QString tenantUid,
                                                          std::optional<qint64> waitSeconds = {});
    // The tasks of the answer.
    QCoro::Task<QList<OrderReceiptTask>> retryFailedReceiptTasks(QString receiptUid, QString storeUid,
                                                                 QString tenantUid);
    // "checkStatus" only when the flag is given; display messages are always asked for.
    QCoro::Task<Settlement> getSettlementOnReceipt(std::optional<bool> checkStatus, QString receiptUid,
                                                   QString settlementUid, QString storeUid, QString tenantUid);
    QCoro::Task<Settlement> createSettlementOnReceipt(SettlementCreate request, QString receiptUid, QString storeUid,
                                                      QString tenantUid);
    // No "forceDelete" unless given.
    QCoro::Task<> deleteSettlementOnReceipt(QString receiptUid, QString settlementUid, QString storeUid,
                                            QString tenantUid, std::optional<bool> forceDelete = {});
    QCoro::Task<QByteArray> getReceiptPdf(QString receiptUid, QString storeUid, QString tenantUid);
    QCoro::Task<> printReceipt(OrderPrintRequest request, QString receiptUid, QString storeUid, QString tenantUid);
    QCoro::Task<> sendReceiptByEmail(QString email, QString receiptUid, QString storeUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
