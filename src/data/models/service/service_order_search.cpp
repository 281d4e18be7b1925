// The service order search, its counts and the saved lists as the backend takes and gives them.
#include "data/models/service/service_order_search.h"

#include "api/gen/service_order_count_request_list_schema.h"
#include "api/gen/service_order_count_request_schema.h"
#include "api/gen/service_order_count_response_list_schema.h"
#include "api/gen/service_order_count_response_schema.h"
#include "api/gen/service_order_form_value_filter_schema.h"
#include "api/gen/service_order_search_request_copy.h"
#include "api/gen/service_saved_list_create_request_schema.h"
#include "api/gen/service_saved_list_list_response.h"
#include "api/gen/service_saved_list_response_schema.h"
#include "api/gen/service_saved_list_update_request_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

namespace {

// The members the backend knows, by name and in order; unknown ones are dropped, so a list of
// only unknown members goes out empty. An absent list stays empty, which the record writes as [].
template <ClientEnumWithTwin E>
QList<typename ClientEnumInfo<E>::Api> knownToApi(const std::optional<QList<E>> &values) {
    QList<typename ClientEnumInfo<E>::Api> out;
    if (!values) return out;
    for (const E value : *values)
        if (value != E::unknown) out.append(toApi(value));
    return out;
}

std::optional<DateTime> inUtc(const std::optional<DateTime> &value) {
    if (!value) return std::nullopt;
    return value->toUtc();
}

std::optional<bool> onlyWhenTrue(bool flag) {
    if (!flag) return std::nullopt;
    return true;
}

std::optional<api::SortDirectionENUM> knownDirection(const std::optional<SortDirectionENUM> &direction) {
    if (!direction || *direction == SortDirectionENUM::unknown) return std::nullopt;
    return toApi(*direction);
}

} // namespace

ServiceOrderFormValueFilter
ServiceOrderFormValueFilter::fromTeskalCore(const api::ServiceOrderFormValueFilterSchema &schema) {
    return {schema.fieldKey, schema.value};
}

api::ServiceOrderFormValueFilterSchema ServiceOrderFormValueFilter::toTeskalCore() const {
    api::ServiceOrderFormValueFilterSchema schema;
    schema.fieldKey = fieldKey;
    schema.value = value;
    return schema;
}

api::ServiceOrderSearchRequestSchema ServiceOrderSearch::toTeskalCore() const {
    // A saved list's filter goes out as it was stored; only the query and the ready-at window
    // of this search are laid over it (the week view shows a saved list within a week).
    if (savedListFilters) {
        return api::copyWith(*savedListFilters,
                             {query, inUtc(fromReadyAtEstimate), inUtc(toReadyAtEstimate)});
    }
    api::ServiceOrderSearchRequestSchema schema;
    schema.query = query;
    schema.open = onlyWhenTrue(open);
    schema.storeUids = storeUids;
    schema.caseStoreUids = caseStoreUids;
    schema.workshopStoreUids = workshopStoreUids;
    schema.locationStoreUids = locationStoreUids;
    schema.inTransit = inTransit;
    schema.createdFromStoreUids = createdFromStoreUids;
    schema.serviceStatusUids = serviceStatusUids;
    schema.serviceStates = knownToApi(serviceStates);
    schema.serviceTypeUids = serviceTypeUids;
    schema.serviceJobTypeUids = serviceJobTypeUids;
    schema.priorities = knownToApi(priorities);
    schema.coverages = knownToApi(coverages);
    schema.paymentStates = knownToApi(paymentStates);
    schema.assignedUserUids = assignedUserUids;
    schema.fromCreatedDate = fromCreatedDate;
    schema.toCreatedDate = toCreatedDate;
    schema.fromReadyAtEstimate = inUtc(fromReadyAtEstimate);
    schema.toReadyAtEstimate = inUtc(toReadyAtEstimate);
    schema.overdue = onlyWhenTrue(overdue);
    schema.serial = serial;
    if (formValueFilters) schema.formValueFilters = toTeskalCoreList(*formValueFilters);
    schema.customerUids = customerUids;
    schema.fromFinishedDate = fromFinishedDate;
    schema.toFinishedDate = toFinishedDate;
    schema.claimNumber = claimNumber;
    schema.externalSalesOrderNumber = externalSalesOrderNumber;
    schema.externalServiceNumber = externalServiceNumber;
    schema.productUids = productUids;
    return schema;
}

api::ServiceOrderCountRequestSchema ServiceOrderCountRequest::toTeskalCore() const {
    api::ServiceOrderCountRequestSchema schema;
    schema.queryKey = queryKey;
    schema.query = query.toTeskalCore();
    return schema;
}

api::ServiceOrderCountRequestListSchema ServiceOrderCountsRequest::toTeskalCore() const {
    api::ServiceOrderCountRequestListSchema schema;
    schema.queries = toTeskalCoreList(queries);
    return schema;
}

ServiceOrderCount ServiceOrderCount::fromTeskalCore(const api::ServiceOrderCountResponseSchema &schema) {
    return {schema.queryKey, schema.count};
}

ServiceOrderCounts
ServiceOrderCounts::fromTeskalCore(const api::ServiceOrderCountResponseListSchema &schema) {
    return {fromTeskalCoreList<ServiceOrderCount>(schema.results)};
}

ServiceSavedList ServiceSavedList::fromTeskalCore(const api::ServiceSavedListResponseSchema &schema) {
    return {schema.savedListUid,           schema.name,    schema.position,  schema.sortBy,
            fromApi(schema.sortDirection), schema.filters, schema.showAsCard};
}

ServiceSavedListListResponse
ServiceSavedListListResponse::fromTeskalCore(const api::ServiceSavedListListResponse &schema) {
    return {{fromTeskalCoreList<ServiceSavedList>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::ServiceSavedListCreateRequestSchema ServiceSavedListCreate::toTeskalCore() const {
    api::ServiceSavedListCreateRequestSchema schema;
    schema.savedListUid = savedListUid;
    schema.name = name;
    schema.filters = filters;
    schema.sortBy = sortBy;
    // The backend's unknown member is written as null and so left out.
    schema.sortDirection = toApi(sortDirection);
    schema.position = position;
    schema.showAsCard = false;
    return schema;
}

ServiceSavedListUpdate ServiceSavedListUpdate::fromSavedList(const ServiceSavedList &list) {
    return {list.name, list.filters, list.sortBy, list.sortDirection, list.position, list.showAsCard};
}

ServiceSavedListUpdate
ServiceSavedListUpdate::copyWith(std::optional<api::ServiceOrderSearchRequestSchema> filters,
                                 std::optional<QString> sortBy,
                                 std::optional<SortDirectionENUM> sortDirection) const {
    ServiceSavedListUpdate copy = *this;
    copy.filters = std::move(filters);
    copy.sortBy = std::move(sortBy);
    copy.sortDirection = sortDirection;
    return copy;
}

api::ServiceSavedListUpdateRequestSchema ServiceSavedListUpdate::toTeskalCore() const {
    api::ServiceSavedListUpdateRequestSchema schema;
    schema.name = name;
    schema.filters = filters;
    schema.sortBy = sortBy;
    schema.sortDirection = knownDirection(sortDirection);
    schema.position = position;
    schema.showAsCard = showAsCard;
    return schema;
}

} // namespace palvik
