// RMAOrderRepository: the tenant's RMA (return to supplier) orders: the page of a store's
// orders, newest first, one order, its changes and lines, its completion with the PDF, the PDF
// download and the e-mail to the supplier. RMA orders lie under the tenant, not a store.
#pragma once

#include "core/base64_encoded_file.h"
#include "core/date_time.h"
#include "data/models/notification/email_notification_request.h"
#include "data/models/rma/rma_order.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class RMAOrderRepository {
public:
    explicit RMAOrderRepository(CoreApi &api) : api_(api) {}

    // Thirty a page by "createdAt", newest first, always; no supplier or dates unless given.
    QCoro::Task<RMAOrderListResponse> listRMAOrders(qint64 pageNumber, std::optional<DateTime> fromDate,
                                                    QString storeUid, std::optional<QString> supplierUid,
                                                    std::optional<DateTime> toDate, QString tenantUid);
    QCoro::Task<RMAOrder> getRMAOrder(QString rmaOrderUid, QString tenantUid);
    QCoro::Task<RMAOrder> createRMAOrder(RMAOrderCreate request, QString tenantUid);
    QCoro::Task<RMAOrder> updateRMAOrder(RMAOrderUpdate request, QString rmaOrderUid, QString tenantUid);
    QCoro::Task<> deleteRMAOrder(QString rmaOrderUid, QString tenantUid);
    // The line operations answer the whole order after the change.
    QCoro::Task<RMAOrder> createRMAOrderItem(RMAOrderItemCreate request, QString rmaOrderUid,
                                             QString tenantUid);
    QCoro::Task<RMAOrder> updateRMAOrderItem(RMAOrderItemUpdate request, QString rmaOrderItemUid,
                                             QString rmaOrderUid, QString tenantUid);
    QCoro::Task<> deleteRMAOrderItem(QString rmaOrderItemUid, QString rmaOrderUid, QString tenantUid);
    // Completes the order; the PDF's bytes as the backend sent them.
    QCoro::Task<QByteArray> finalizeRMAOrder(QString rmaOrderUid, QString tenantUid);
    QCoro::Task<Base64EncodedFile> downloadRMAOrderPDF(QString rmaOrderUid, QString tenantUid);
    QCoro::Task<> sendRMAOrderToSupplierByEmail(EmailNotificationRequest request, QString rmaOrderUid,
                                                QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
