// The package slot call.
#include "data/repository/product_package_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<ProductPackageSlotListResponse>
ProductPackageRepository::listProductPackageSlots(QString productUid, QString tenantUid) {
    return guardedModel<ProductPackageSlotListResponse>(
        api_.listProductPackageSlots(tenantUid, productUid, api::SortDirectionENUM::asc));
}

} // namespace palvik
