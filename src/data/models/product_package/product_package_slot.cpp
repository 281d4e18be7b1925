// Reading package slots and the page of them.
#include "data/models/product_package/product_package_slot.h"

#include "api/gen/product_package_slot_list_response.h"
#include "api/gen/product_package_slot_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ProductPackageSlot ProductPackageSlot::fromTeskalCore(const api::ProductPackageSlotResponseSchema &s) {
    return {s.productPackageSlotUid,
            s.name,
            s.position,
            s.minComponentsAllowed,
            s.maxComponentsAllowed,
            s.normPrice,
            fromTeskalCoreList<ProductPackageComponent>(s.components),
            s.createdBy,
            s.createdAt,
            s.lastModifiedBy,
            s.lastModifiedAt};
}

ProductPackageSlotListResponse
ProductPackageSlotListResponse::fromTeskalCore(const api::ProductPackageSlotListResponse &schema) {
    return {{fromTeskalCoreList<ProductPackageSlot>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
