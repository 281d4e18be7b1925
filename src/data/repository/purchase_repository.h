// PurchaseRepository: purchase orders to suppliers and their lines, the purchase requests that
// wait to be bought in, other stores' incoming goods, and a purchase order's document.
#pragma once

#include "core/base64_encoded_file.h"
#include "http/abort_trigger.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/inter_store/inter_store_purchase.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"
#include "data/models/purchase_and_receivement/purchase_request.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class PurchaseRepository {
public:
    explicit PurchaseRepository(CoreApi &api) : api_(api) {}

    // Each paging value goes out only when given.
    QCoro::Task<PurchaseOrderListResponse>
    searchForPurchaseOrders(PurchaseOrderTenantSearch search, QString tenantUid,
                            std::optional<qint64> pageNumber = {}, std::optional<qint64> pageSize = {},
                            std::optional<QString> sortBy = {},
                            std::optional<SortDirectionENUM> sortDirection = {}, RequestOptions options = {});
    QCoro::Task<PurchaseOrder> getPurchaseOrder(QString purchaseOrderUid, QString storeUid,
                                                QString tenantUid);
    QCoro::Task<PurchaseOrder> createPurchaseOrder(PurchaseOrderCreate create, QString storeUid,
                                                   QString tenantUid);
    QCoro::Task<PurchaseOrder> updatePurchaseOrder(QString purchaseOrderUid, PurchaseOrderUpdate update,
                                                   QString storeUid, QString tenantUid);
    QCoro::Task<> deletePurchaseOrder(QString purchaseOrderUid, QString storeUid, QString tenantUid);

    // Lines; each answers with the whole purchase order.
    QCoro::Task<PurchaseOrder> addPurchaseOrderItem(PurchaseOrderItemCreate create, QString purchaseOrderUid,
                                                    QString storeUid, QString tenantUid);
    QCoro::Task<PurchaseOrder> updatePurchaseOrderItem(QString purchaseOrderItemUid,
                                                       PurchaseOrderItemUpdate update,
                                                       QString purchaseOrderUid, QString storeUid,
                                                       QString tenantUid);
    QCoro::Task<PurchaseOrder> removePurchaseOrderItem(QString purchaseOrderItemUid, QString purchaseOrderUid,
                                                       QString storeUid, QString tenantUid);
    QCoro::Task<PurchaseOrder> sourcePurchaseOrderItemFromAnotherStorePurchaseOrder(
        InterStorePurchaseItemReservation reservation, QString purchaseOrderItemUid, QString purchaseOrderUid,
        QString storeUid, QString tenantUid);

    // Other stores' purchase order lines that can serve the product.
    QCoro::Task<QList<InterStorePurchaseAvailability>>
    listInterStorePurchaseAvailability(InterStorePurchaseSearch search, QString tenantUid);

    // Always 30 a page.
    QCoro::Task<PurchaseRequestListResponse> listPurchaseRequests(ListPurchaseRequestsBody body,
                                                                  qint64 pageNumber, QString tenantUid,
                                                                  RequestOptions options = {});
    QCoro::Task<PurchaseRequestOrdersListResponse>
    listPurchaseRequestsByOrders(ListPurchaseRequestsBody body, qint64 pageNumber, QString tenantUid,
                                 RequestOptions options = {});

    QCoro::Task<Base64EncodedFile> getPurchaseOrderAsPdf(QString purchaseOrderUid, QString storeUid,
                                                         QString tenantUid);
    // The backend sends the document to the address.
    QCoro::Task<> sendPurchaseOrderEmail(QString email, QString purchaseOrderUid, QString storeUid,
                                         QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
