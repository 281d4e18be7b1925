// The service cases of a sales order as the backend lists them.
#include "data/models/service/service_order_link.h"

#include "api/gen/service_order_link_list_response.h"
#include "api/gen/service_order_link_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ServiceOrderLink ServiceOrderLink::fromTeskalCore(const api::ServiceOrderLinkSchema &schema) {
    return {schema.serviceOrderUid,
            schema.storeUid,
            schema.createdFromStoreUid,
            schema.serviceNumber,
            schema.title,
            fromApi(schema.serviceState),
            schema.serviceStatusUid,
            schema.serviceStatusName,
            schema.serviceStatusColor,
            fromApi(schema.relation)};
}

ServiceOrderLinkListResponse
ServiceOrderLinkListResponse::fromTeskalCore(const api::ServiceOrderLinkListResponse &schema) {
    return {{fromTeskalCoreList<ServiceOrderLink>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
