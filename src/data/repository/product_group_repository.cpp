// The product group tree call.
#include "data/repository/product_group_repository.h"

#include "api/core_api.h"

namespace palvik {

QCoro::Task<QList<ProductGroup>> ProductGroupRepository::listAllProductGroups(QString tenantUid) {
    co_return fromTeskalCoreList<ProductGroup>(co_await api_.listAllProductGroups(tenantUid));
}

} // namespace palvik
