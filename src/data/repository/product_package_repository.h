// ProductPackageRepository: the slots of a package product, from which the seller picks.
#pragma once

#include "data/models/product_package/product_package_slot.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ProductPackageRepository {
public:
    explicit ProductPackageRepository(CoreApi &api) : api_(api) {}

    // By position ascending.
    QCoro::Task<ProductPackageSlotListResponse> listProductPackageSlots(QString productUid,
                                                                        QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
