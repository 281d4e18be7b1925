// BrandRepository: the paged brand search of the brand pickers.
#pragma once

#include "data/models/brand/brand.h"
#include "http/abort_trigger.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class BrandRepository {
public:
    explicit BrandRepository(CoreApi &api) : api_(api) {}

    // 30 a page, ascending; the name and the sort key only when given.
    QCoro::Task<BrandListResponse> listBrands(std::optional<QString> brandName, qint64 pageNumber,
                                              std::optional<QString> sortBy, QString tenantUid,
                                              RequestOptions requestOptions = {});

private:
    CoreApi &api_;
};

} // namespace palvik
