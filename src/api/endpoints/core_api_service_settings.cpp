// The CoreApi operations of the service settings area that the declarations cannot express:
// a yes/no argument sent with a fixed value, and a search key named like the query itself.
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
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + tenantUid + QStringLiteral("/serviceorders/insurancecompanies"),
                            query);
    const HttpResponse response = co_await client_.get(url, std::nullopt, options);
    checkResponse(response);
    co_return readRecord<api::InsuranceCompanyListResponse>(response);
}

QCoro::Task<api::ServiceAssigneeListResponse> CoreApi::listServiceOrderAssignees(QString tenantUid, QString storeUid,
                                                                                  std::optional<QString> query,
                                                                                  std::optional<QString> serviceOrderUid,
                                                                                  RequestOptions options) {
    QueryBuilder keys;
    keys.addIfGiven(QStringLiteral("query"), query);
    keys.addIfGiven(QStringLiteral("serviceOrderUid"), serviceOrderUid);
    // Always the first page: the picker shows at most 100 people and narrows by the search text.
    keys.add(QStringLiteral("pageNumber"), QStringLiteral("1"));
    keys.add(QStringLiteral("pageSize"), QStringLiteral("100"));
    const QUrl url = apiUrl(QStringLiteral("/tenants/") + tenantUid + QStringLiteral("/stores/") + storeUid +
                                QStringLiteral("/serviceorders/assignees"),
                            keys);
    const HttpResponse response = co_await client_.get(url, std::nullopt, options);
    checkResponse(response);
    co_return readRecord<api::ServiceAssigneeListResponse>(response);
}

} // namespace palvik
