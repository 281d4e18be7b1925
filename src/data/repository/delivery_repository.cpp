// The delivery calls.
#include "data/repository/delivery_repository.h"

#include "api/core_api.h"
#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_provider_method_list_response.h"
#include "api/gen/delivery_search_list_response.h"
#include "api/gen/delivery_search_request_schema.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/post_request_combined_deliveries_packing_list.h"
#include "data/models/asset/base64_encoded_file_x.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<OrderDeliverySearchListResponse> DeliveryRepository::search(OrderDeliverySearchRequest request,
                                                                        qint64 pageNumber,
                                                                        std::optional<QString> sortBy,
                                                                        QString tenantUid,
                                                                        RequestOptions options) {
    return guardedModel<OrderDeliverySearchListResponse>(api_.searchForDeliveries(
        tenantUid, request.toTeskalCore(), pageNumber, sortBy, api::SortDirectionENUM::asc, options));
}

QCoro::Task<OrderDelivery> DeliveryRepository::getDelivery(QString deliveryUid, QString orderUid,
                                                           QString storeUid, QString tenantUid) {
    return guardedModel<OrderDelivery>(api_.getOrderDelivery(tenantUid, storeUid, orderUid, deliveryUid));
}

QCoro::Task<DeliveryProviderListResponse> DeliveryRepository::listDeliveryProviders(QString tenantUid) {
    return guardedModel<DeliveryProviderListResponse>(api_.listDeliveryProviders(tenantUid));
}

QCoro::Task<DeliveryProviderMethodListResponse>
DeliveryRepository::listDeliveryProviderMethods(QString deliveryProviderUid, QString tenantUid) {
    return guardedModel<DeliveryProviderMethodListResponse>(
        api_.listDeliveryProviderMethods(tenantUid, deliveryProviderUid));
}

QCoro::Task<DeliveryProviderWithMethodListResponse>
DeliveryRepository::listDeliveryMethodsWithProvider(QString tenantUid) {
    const DeliveryProviderListResponse providers = co_await listDeliveryProviders(tenantUid);
    DeliveryProviderWithMethodListResponse out;
    for (const DeliveryProvider &provider : providers.items) {
        const DeliveryProviderMethodListResponse methods =
            co_await listDeliveryProviderMethods(provider.deliveryProviderUid, tenantUid);
        for (const DeliveryProviderMethod &method : methods.items)
            out.items.append({provider, method});
    }
    out.paging = {out.items.size(), providers.paging.pageSize, 1};
    co_return out;
}

QCoro::Task<Base64EncodedFile> DeliveryRepository::downloadDeliveryPackingListPdf(QString deliveryUid,
                                                                                  QString orderUid,
                                                                                  QString storeUid,
                                                                                  QString tenantUid) {
    return guardedFile(api_.downloadPackingListForDelivery(tenantUid, storeUid, orderUid, deliveryUid));
}

QCoro::Task<Base64EncodedFile>
DeliveryRepository::downloadPackingListForSeveralDeliveries(QList<QString> deliveryUids, QString tenantUid) {
    return guardedFile(api_.downloadPackingListForSeveralDeliveries(
        tenantUid, DeliveryDownloadCombinedPackingListRequest{deliveryUids}.toTeskalCore()));
}

} // namespace palvik
