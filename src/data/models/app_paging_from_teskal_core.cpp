// Conversion of the backend's paging record.
#include "data/models/app_paging_from_teskal_core.h"

#include "api/gen/paging.h"

namespace palvik {

AppPaging appPagingFromTeskalCore(const api::Paging &paging) {
    return {paging.totalCount, paging.pageSize, paging.pageNumber};
}

} // namespace palvik
