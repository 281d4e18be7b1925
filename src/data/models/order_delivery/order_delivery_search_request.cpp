// The deliveries search request, its rows and the combined packing list request.
#include "data/models/order_delivery/order_delivery_search_request.h"

#include "api/gen/associated_timeslot_schema.h"
#include "api/gen/delivery_provider_search_schema.h"
#include "api/gen/delivery_search_list_response.h"
#include "api/gen/delivery_search_request_schema.h"
#include "api/gen/delivery_search_response_schema.h"
#include "api/gen/post_request_combined_deliveries_packing_list.h"
#include "core/day_boundaries.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

api::DeliveryProviderSearchSchema DeliveryProviderSearchRequest::toTeskalCore() const {
    api::DeliveryProviderSearchSchema schema;
    schema.uid = uid;
    schema.deliveryProviderMethodUids = deliveryProviderMethodUids;
    return schema;
}

api::DeliverySearchRequestSchema OrderDeliverySearchRequest::toTeskalCore() const {
    api::DeliverySearchRequestSchema schema;
    schema.fromDateTime = fromDateTime;
    schema.toDateTime = toDateTime;
    schema.deliveryStates = toApi(deliveryStates);
    schema.storeUids = storeUids;
    schema.deliveryProviders = toTeskalCoreList(deliveryProviders);
    schema.query = query;
    schema.orderOrderStates = toApi(orderOrderStates);
    schema.orderSettleStates = toApi(orderSettleStates.value_or(QList<OrderSettleStateENUM>()));
    return schema;
}

AssociatedTimeslot AssociatedTimeslot::fromTeskalCore(const api::AssociatedTimeslotSchema &schema) {
    return {schema.deliveryProviderMethodTimeslotUid, schema.name};
}

OrderDeliverySearchResponse
OrderDeliverySearchResponse::fromTeskalCore(const api::DeliverySearchResponseSchema &s) {
    return {s.createdAt,
            s.createdBy,
            s.deliveryUid,
            s.lastModifiedAt,
            s.lastModifiedBy,
            s.signature,
            OrderDeliveryAddress::fromTeskalCore(s.deliveryAddress),
            fromApi(s.deliveryState),
            nullIfApiMinDate(s.deliveryDate),
            s.externalDeliveryReference,
            s.trackingNumber,
            s.deliveryProviderUid,
            s.deliveryProviderMethodUid,
            fromTeskalCoreList<OrderItemDeliver>(s.items),
            AssociatedOrder::fromTeskalCore(s.order),
            s.note,
            AssociatedTimeslot::fromTeskalCore(s.timeslot)};
}

OrderDeliverySearchResponse
OrderDeliverySearchResponse::copyWith(const std::optional<AssociatedTimeslot> &newTimeslot,
                                      const std::optional<DateTime> &newDeliveryDate,
                                      const std::optional<QString> &newDeliveryProviderUid,
                                      const std::optional<QString> &newDeliveryProviderMethodUid) const {
    OrderDeliverySearchResponse copy = *this;
    copy.timeslot = newTimeslot.value_or(AssociatedTimeslot{});
    if (newDeliveryDate) copy.deliveryDate = newDeliveryDate;
    if (newDeliveryProviderUid) copy.deliveryProviderUid = *newDeliveryProviderUid;
    if (newDeliveryProviderMethodUid) copy.deliveryProviderMethodUid = *newDeliveryProviderMethodUid;
    return copy;
}

OrderDeliverySearchListResponse
OrderDeliverySearchListResponse::fromTeskalCore(const api::DeliverySearchListResponse &schema) {
    return {{fromTeskalCoreList<OrderDeliverySearchResponse>(schema.items),
             appPagingFromTeskalCore(schema.paging)}};
}

api::PostRequestCombinedDeliveriesPackingList
DeliveryDownloadCombinedPackingListRequest::toTeskalCore() const {
    api::PostRequestCombinedDeliveriesPackingList schema;
    schema.deliveryUids = deliveryUids;
    return schema;
}

} // namespace palvik
