// The CoreApi operations of the tenant area that send more than one request.
#include "api/core_api.h"
#include "api/paged_reader.h"

namespace palvik {

QCoro::Task<QList<api::OrganizationResponseSchema>> CoreApi::listAllOrganizations(QString tenantUid,
                                                                                 RequestOptions options) {
    auto page = [this, tenantUid,
                 options](qint64 pageNumber) -> QCoro::Task<FetchedPage<api::OrganizationResponseSchema>> {
        // Awaited outside the braces: GCC mishandles co_await inside a braced initializer.
        const api::OrganizationListResponse answer = co_await listOrganizations(tenantUid, pageNumber, options);
        co_return {answer.items, answer.paging.totalCount};
    };
    co_return co_await readAllPages<api::OrganizationResponseSchema>(page, kMaxOrganizationPages,
                                                                   QStringLiteral("organizations"));
}

} // namespace palvik
