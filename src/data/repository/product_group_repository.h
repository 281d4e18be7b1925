// ProductGroupRepository: the tenant's whole product group tree.
#pragma once

#include "data/models/product_group/product_group.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ProductGroupRepository {
public:
    explicit ProductGroupRepository(CoreApi &api) : api_(api) {}

    // Every page of 500, in the order received. Failures are not converted: a failed page
    // arrives as the facade's own error (ApiException and the like).
    QCoro::Task<QList<ProductGroup>> listAllProductGroups(QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
