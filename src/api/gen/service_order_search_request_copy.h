// Copies of a service order search filter with its free text or ready-time window replaced,
// used to lay the current screen's search over a saved list's stored filter.
#pragma once

#include "api/gen/service_order_search_request_schema.h"
#include "core/wrapped.h"

namespace palvik::api {

// The fields that copyWith can replace; a field left empty keeps the source's value.
struct ServiceOrderSearchRequestChanges {
    std::optional<QString> query;
    std::optional<DateTime> fromReadyAtEstimate;
    std::optional<DateTime> toReadyAtEstimate;
};

// A copy of source with each given field replaced. It can never clear a field: an empty
// argument keeps the old value.
ServiceOrderSearchRequestSchema copyWith(const ServiceOrderSearchRequestSchema &source,
                                         const ServiceOrderSearchRequestChanges &changes = {});

// A copy of source whose query is the holder's value, so a holder of nothing clears it.
ServiceOrderSearchRequestSchema copyWithWrapped(const ServiceOrderSearchRequestSchema &source,
                                                const Wrapped<QString> &query);

} // namespace palvik::api
