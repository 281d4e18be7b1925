// The CoreApi operations of the tenant area that send more than one request.
#include "api/core_api.h"

namespace palvik {

QCoro::Task<QList<api::OrganizationResponseSchema>> CoreApi::listAllOrganizations(QString tenantUid,
                                                                                 RequestOptions options) {
    constexpr int pageSize = 500;
    QList<api::OrganizationResponseSchema> all;
    // Bounded, so a backend that keeps answering full pages cannot hold the caller forever.
    for (qint64 page = 1; page <= kMaxOrganizationPages; ++page) {
        const api::OrganizationListResponse answer = co_await listOrganizations(tenantUid, page, options);
        all.append(answer.items);
        if (answer.items.size() < pageSize) break;
    }
    co_return all;
}

} // namespace palvik
