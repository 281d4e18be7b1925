// The CoreApi operations of the tenant area that send more than one request.
#include "api/core_api.h"
#include "api/paged_reader.h"

namespace palvik {

QCoro::Task<QList<api::OrganizationResponseSchema>> CoreApi::listAllOrganizations(QString tenantUid,
                                                                                 RequestOptions options) {
    auto page = [this, tenantUid, options](qint64 pageNumber) -> QCoro::Task<QList<api::OrganizationResponseSchema>> {
        co_return (co_await listOrganizations(tenantUid, pageNumber, options)).items;
    };
    co_return co_await readAllPages<api::OrganizationResponseSchema>(page, 500, kMaxOrganizationPages);
}

} // namespace palvik
