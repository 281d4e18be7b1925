// InternalPurchaseRepository: the internal purchase orders between the stores of one
// organisation, their lines, sending and receiving a line, and the order's PDF. Every call is
// made under the organisation the caller passes.
#pragma once

#include "core/base64_encoded_file.h"
#include "core/date_time.h"
#include "data/models/internal_purchase/internal_purchase_order.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class InternalPurchaseRepository {
public:
    explicit InternalPurchaseRepository(CoreApi &api) : api_(api) {}

    // Thirty a page, newest first, always. No status (or only unknown ones) sends no status
    // filter; the dates go as their local wall-clock time marked UTC.
    QCoro::Task<InternalPurchaseOrderListResponse> listInternalPurchaseOrders(
        std::optional<DateTime> fromDate, std::optional<QList<InternalPurchaseOrderStatusENUM>> statuses,
        std::optional<DateTime> toDate, QString organizationUid, qint64 pageNumber,
        std::optional<QString> receivingStoreUid, std::optional<QString> sendingStoreUid, QString tenantUid);
    QCoro::Task<InternalPurchaseOrder> getInternalPurchaseOrderDetails(QString internalPurchaseOrderUid,
                                                                       QString organizationUid,
                                                                       QString tenantUid);
    // The new, empty order.
    QCoro::Task<InternalPurchaseOrder> createInternalPurchaseOrder(InternalPurchaseOrderCreate create,
                                                                   QString organizationUid,
                                                                   QString tenantUid);
    QCoro::Task<InternalPurchaseOrder> updateInternalPurchaseOrderDetails(InternalPurchaseOrderUpdate update,
                                                                          QString internalPurchaseOrderUid,
                                                                          QString organizationUid,
                                                                          QString tenantUid);
    QCoro::Task<> deleteInternalPurchaseOrder(QString internalPurchaseOrderUid, QString organizationUid,
                                              QString tenantUid);
    QCoro::Task<Base64EncodedFile> downloadInternalPurchaseOrderPDF(QString internalPurchaseOrderUid,
                                                                    QString organizationUid,
                                                                    QString tenantUid);

    // Line operations answer the line alone, never the whole order. Sending or receiving a
    // whole order is one call per line, made by the caller.
    QCoro::Task<InternalPurchaseOrderItem>
    createInternalPurchaseOrderItem(InternalPurchaseOrderItemCreate create, QString internalPurchaseOrderUid,
                                    QString organizationUid, QString tenantUid);
    QCoro::Task<InternalPurchaseOrderItem>
    updateInternalPurchaseOrderItemDetails(InternalPurchaseOrderItemUpdate update, QString itemUid,
                                           QString internalPurchaseOrderUid, QString organizationUid,
                                           QString tenantUid);
    QCoro::Task<InternalPurchaseOrderItem> sendInternalPurchaseOrderItem(InternalPurchaseOrderItemSend send,
                                                                         QString itemUid,
                                                                         QString internalPurchaseOrderUid,
                                                                         QString organizationUid,
                                                                         QString tenantUid);
    QCoro::Task<InternalPurchaseOrderItem>
    receiveInternalPurchaseOrderItem(InternalPurchaseOrderItemReceive receive, QString itemUid,
                                     QString internalPurchaseOrderUid, QString organizationUid,
                                     QString tenantUid);
    QCoro::Task<> deleteInternalPurchaseOrderItem(QString itemUid, QString internalPurchaseOrderUid,
                                                  QString organizationUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
