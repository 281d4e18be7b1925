// The tenant-wide order search and its counts as the backend takes and gives them.
#include "data/models/order/order_tenant_search.h"

#include "api/gen/order_count_request_list_schema.h"
#include "api/gen/order_count_request_schema.h"
#include "api/gen/order_count_response_list_schema.h"
#include "api/gen/order_count_response_schema.h"
#include "api/gen/tenant_order_search_schema.h"

namespace palvik {

api::TenantOrderSearchSchema OrderTenantSearch::toTeskalCore() const {
    api::TenantOrderSearchSchema schema;
    schema.customerUid = customerUid;
    schema.storeUids = storeUids;
    schema.organizationUids = organizationUids;
    schema.orderNumber = orderNumber;
    schema.serviceNumber = serviceNumber;
    schema.serialnumber = serialnumber;
    schema.createdAtFrom = createdAtFrom;
    schema.createdAtTo = createdAtTo;
    schema.settledAtFrom = settledAtFrom;
    schema.settledAtTo = settledAtTo;
    schema.tenantUserUids = tenantUserUids;
    schema.orderStates = toApi(orderStates);
    schema.settleStates = toApi(settleStates);
    schema.deliveryStates = toApi(deliveryStates);
    schema.orderStatuses = toApi(orderStatuses);
    schema.orderTypes = toApi(orderTypes);
    schema.orderHandlingStates = toApi(orderHandlingStates);
    schema.orderHandlingUids = orderHandlingUids;
    schema.deliverFromStoreUids = deliverFromStoreUids;
    schema.query = query;
    schema.reservationTypes = toApi(reservationTypes);
    schema.productUids = productUids;
    schema.isCustomerOrder = isCustomerOrder;
    schema.hasReservedLines = hasReservedLines;
    schema.hasDeviations = hasDeviations;
    schema.stockStatuses = toApi(stockStatuses);
    schema.includeStockInfo = includeStockInfo;
    return schema;
}

api::OrderCountRequestSchema OrderCountRequest::toTeskalCore() const {
    api::OrderCountRequestSchema schema;
    schema.queryKey = queryKey;
    schema.query = query.toTeskalCore();
    return schema;
}

api::OrderCountRequestListSchema OrderCountsRequest::toTeskalCore() const {
    api::OrderCountRequestListSchema schema;
    schema.queries = toTeskalCoreList(queries);
    return schema;
}

OrderCount OrderCount::fromTeskalCore(const api::OrderCountResponseSchema &schema) {
    return {schema.queryKey, schema.count};
}

OrderCounts OrderCounts::fromTeskalCore(const api::OrderCountResponseListSchema &schema) {
    return {fromTeskalCoreList<OrderCount>(schema.results)};
}

} // namespace palvik
