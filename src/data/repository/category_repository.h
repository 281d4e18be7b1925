// CategoryRepository: one quick-sale category with its products as a store sees them.
#pragma once

#include "data/models/category/category.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class CategoryRepository {
public:
    explicit CategoryRepository(CoreApi &api) : api_(api) {}

    // The products carry that store's details.
    QCoro::Task<Category> getCategory(QString categoryUid, QString storeUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
