// Reading customer groups and writing their requests.
#include "data/models/customer_group/customer_group.h"

#include "api/gen/customer_group_create_request.h"
#include "api/gen/customer_group_customers_update_request.h"
#include "api/gen/customer_group_list_response.h"
#include "api/gen/customer_group_response_schema.h"
#include "api/gen/customer_group_update_request.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

CustomerGroup CustomerGroup::fromTeskalCore(const api::CustomerGroupResponseSchema &s) {
    return {s.customerGroupUid, s.name, s.createdBy, s.createdAt, s.lastModifiedBy, s.lastModifiedAt};
}

CustomerGroupListResponse
CustomerGroupListResponse::fromTeskalCore(const api::CustomerGroupListResponse &schema) {
    return {{fromTeskalCoreList<CustomerGroup>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::CustomerGroupCreateRequest CustomerGroupCreate::toTeskalCore() const {
    api::CustomerGroupCreateRequest schema;
    schema.name = name;
    return schema;
}

api::CustomerGroupUpdateRequest CustomerGroupUpdate::toTeskalCore() const {
    api::CustomerGroupUpdateRequest schema;
    schema.name = name;
    return schema;
}

api::CustomerGroupCustomersUpdateRequest CustomerGroupCustomersUpdate::toTeskalCore() const {
    api::CustomerGroupCustomersUpdateRequest schema;
    // A list that is not given is left out of the body.
    if (!addCustomerUids.isEmpty()) schema.addCustomerUids = addCustomerUids;
    if (!removeCustomerUids.isEmpty()) schema.removeCustomerUids = removeCustomerUids;
    return schema;
}

} // namespace palvik
