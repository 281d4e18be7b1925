// TimeslotRepository: the time slots of a delivery method and those still open per day.
#pragma once

#include "core/date_time.h"
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class TimeslotRepository {
public:
    explicit TimeslotRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<DeliveryProviderMethodTimeslotListResponse>
    listDeliveryProviderMethodTimeslots(QString deliveryProviderMethodUid, QString deliveryProviderUid,
                                        QString tenantUid);
    // The period goes to the facade as it is; the facade sends its instants in UTC.
    QCoro::Task<DeliveryProviderMethodTimeslotAvailableListResponse>
    listAvailableDeliveryProviderMethodTimeslots(DateTime from, DateTime to,
                                                 QString deliveryProviderMethodUid,
                                                 QString deliveryProviderUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
