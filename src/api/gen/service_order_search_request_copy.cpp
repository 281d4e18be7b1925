// Copies of a service order search filter; every field not named is copied unchanged, the
// lists included, so unknown enumeration members stay as they were read.
#include "api/gen/service_order_search_request_copy.h"

namespace palvik::api {

ServiceOrderSearchRequestSchema copyWith(const ServiceOrderSearchRequestSchema &source,
                                         const ServiceOrderSearchRequestChanges &changes) {
    ServiceOrderSearchRequestSchema copy = source;
    if (changes.query) copy.query = changes.query;
    if (changes.fromReadyAtEstimate) copy.fromReadyAtEstimate = changes.fromReadyAtEstimate;
    if (changes.toReadyAtEstimate) copy.toReadyAtEstimate = changes.toReadyAtEstimate;
    return copy;
}

ServiceOrderSearchRequestSchema copyWithWrapped(const ServiceOrderSearchRequestSchema &source,
                                                const Wrapped<QString> &query) {
    ServiceOrderSearchRequestSchema copy = source;
    copy.query = query.value;
    return copy;
}

} // namespace palvik::api
