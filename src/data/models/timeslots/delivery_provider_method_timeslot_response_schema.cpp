// Reading the time slots of delivery methods.
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"

#include "api/gen/delivery_provider_method_timeslot_available_list_response.h"
#include "api/gen/delivery_provider_method_timeslot_available_response_schema.h"
#include "api/gen/delivery_provider_method_timeslot_list_response.h"
#include "api/gen/delivery_provider_method_timeslot_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

DeliveryProviderMethodTimeslotResponseSchema
DeliveryProviderMethodTimeslotResponseSchema::fromTeskalCore(const api::DeliveryProviderMethodTimeslotResponseSchema &schema) {
    return {schema.deliveryProviderMethodTimeslotUid,
            schema.name,
            schema.startTime,
            schema.endTime,
            fromApi(schema.applicableDays),
            schema.excludedDates,
            schema.deliveryCount};
}

DeliveryProviderMethodTimeslotAvailableResponseSchema DeliveryProviderMethodTimeslotAvailableResponseSchema::fromTeskalCore(
    const api::DeliveryProviderMethodTimeslotAvailableResponseSchema &schema) {
    return {schema.date, fromTeskalCoreList<DeliveryProviderMethodTimeslotResponseSchema>(schema.timeslots)};
}

DeliveryProviderMethodTimeslotListResponse
DeliveryProviderMethodTimeslotListResponse::fromTeskalCore(const api::DeliveryProviderMethodTimeslotListResponse &schema) {
    return {{fromTeskalCoreList<DeliveryProviderMethodTimeslotResponseSchema>(schema.items),
             appPagingFromTeskalCore(schema.paging)}};
}

DeliveryProviderMethodTimeslotAvailableListResponse DeliveryProviderMethodTimeslotAvailableListResponse::fromTeskalCore(
    const api::DeliveryProviderMethodTimeslotAvailableListResponse &schema) {
    return {{fromTeskalCoreList<DeliveryProviderMethodTimeslotAvailableResponseSchema>(schema.items),
             appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
