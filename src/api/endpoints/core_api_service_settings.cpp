// The CoreApi operations of the service settings area that the declarations cannot express:
// a yes/no argument sent with a fixed value.
#include "api/core_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

QCoro::Task<api::InsuranceCompanyListResponse> CoreApi::listInsuranceCompanies(QString tenantUid,
                                                                                std::optional<bool> deprecated,
                                                                                qint64 pageNumber,
                                                                                RequestOptions options) {
    QueryBuilder query;
    // The backend only filters out deprecated companies; a given flag always asks for that.
    if (deprecated) query.add(QStringLiteral("deprecated"), QStringLiteral("false"));
    query.add(QStringLiteral("pageNumber"), pageNumber);
    query.add(QStringLiteral("pageSize"), QStringLiteral("100"));
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/serviceorders/insurancecompanies"),
                            query);
    const HttpResponse response = co_await client_.get(url, std::nullopt, options);
    checkResponse(response);
    co_return readRecord<api::InsuranceCompanyListResponse>(response);
}

} // namespace palvik
