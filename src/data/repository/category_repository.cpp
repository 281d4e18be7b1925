// The category call.
#include "data/repository/category_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<Category> CategoryRepository::getCategory(QString categoryUid, QString storeUid,
                                                      QString tenantUid) {
    return guardedModel<Category>(api_.getCategory(tenantUid, categoryUid, storeUid));
}

} // namespace palvik
