// The time slot calls.
#include "data/repository/timeslot_repository.h"

#include "api/core_api.h"
#include "api/gen/delivery_provider_method_timeslot_available_list_response.h"
#include "api/gen/delivery_provider_method_timeslot_list_response.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<DeliveryProviderMethodTimeslotListResponse>
TimeslotRepository::listDeliveryProviderMethodTimeslots(QString deliveryProviderMethodUid,
                                                        QString deliveryProviderUid, QString tenantUid) {
    return guardedModel<DeliveryProviderMethodTimeslotListResponse>(
        api_.listDeliveryProviderMethodTimeslots(tenantUid, deliveryProviderUid, deliveryProviderMethodUid));
}

QCoro::Task<DeliveryProviderMethodTimeslotAvailableListResponse>
TimeslotRepository::listAvailableDeliveryProviderMethodTimeslots(DateTime from, DateTime to,
                                                                 QString deliveryProviderMethodUid,
                                                                 QString deliveryProviderUid,
                                                                 QString tenantUid) {
    return guardedModel<DeliveryProviderMethodTimeslotAvailableListResponse>(
        api_.listAvailableDeliveryProviderMethodTimeslots(tenantUid, deliveryProviderUid,
                                                          deliveryProviderMethodUid, from, to));
}

} // namespace palvik
