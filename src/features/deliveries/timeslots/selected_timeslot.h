// SelectedTimeslot: a delivery time slot chosen on a given day.
#pragma once

#include "core/date_time.h"
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"

namespace palvik {

struct SelectedTimeslot {
    DateTime date;
    DeliveryProviderMethodTimeslotResponseSchema timeslot;

    bool operator==(const SelectedTimeslot &) const = default;
};

} // namespace palvik
