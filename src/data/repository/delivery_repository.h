// DeliveryRepository: the deliveries across the tenant (search, one delivery of an order), the
// tenant's delivery providers and their methods, and packing lists of deliveries.
#pragma once

#include "core/base64_encoded_file.h"
#include "http/abort_trigger.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/order_delivery/order_delivery_search_request.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class DeliveryRepository {
public:
    explicit DeliveryRepository(CoreApi &api) : api_(api) {}

    // Always ascending, 30 a page; no sort field sends no "sortBy".
    QCoro::Task<OrderDeliverySearchListResponse> search(OrderDeliverySearchRequest request, qint64 pageNumber,
                                                        std::optional<QString> sortBy, QString tenantUid,
                                                        RequestOptions options = {});
    QCoro::Task<OrderDelivery> getDelivery(QString deliveryUid, QString orderUid, QString storeUid,
                                           QString tenantUid);
    QCoro::Task<DeliveryProviderListResponse> listDeliveryProviders(QString tenantUid);
    QCoro::Task<DeliveryProviderMethodListResponse> listDeliveryProviderMethods(QString deliveryProviderUid,
                                                                                QString tenantUid);
    // Every method of every provider with its provider, in the providers' order; read afresh on
    // each call, one provider after another. Any failing read fails the whole call.
    QCoro::Task<DeliveryProviderWithMethodListResponse> listDeliveryMethodsWithProvider(QString tenantUid);
    QCoro::Task<Base64EncodedFile> downloadDeliveryPackingListPdf(QString deliveryUid, QString orderUid,
                                                                  QString storeUid, QString tenantUid);
    QCoro::Task<Base64EncodedFile> downloadPackingListForSeveralDeliveries(QList<QString> deliveryUids,
                                                                           QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
