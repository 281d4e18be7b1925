// The CoreApi turnover reports: their bodies carry dates in a form the declarations lack.
#include "api/core_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "api/gen/tenant_user_turnover_request_schema.h"
#include "api/gen/turnover_request_schema.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

namespace {

// The value's own clock reading marked as UTC: local midnight goes out as "T00:00:00.000Z".
// A UTC value keeps its reading, as its offset is zero.
DateTime wallClockAsUtc(const DateTime &value) {
    if (value.isUtc()) return value;
    return DateTime::fromFields(value.fields(), true).value_or(value.toUtc());
}

QString reportsPath(const QString &tenantUid, const QString &storeUid) {
    return QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/reports/turnover/stores/") + encodePathSegment(storeUid);
}

api::TurnoverRequestSchema wallClockRequest(const DateTime &from, const DateTime &to,
                                            api::TurnoverReportBasisENUM basis,
                                            std::optional<QString> tenantUserUid) {
    api::TurnoverRequestSchema request;
    request.fromDateTime = wallClockAsUtc(from);
    request.toDateTime = wallClockAsUtc(to);
    request.reportBasis = basis;
    request.tenantUserUid = std::move(tenantUserUid);
    return request;
}

// Posts a report request and reads its answer; the client outlives the await.
template <typename Result>
QCoro::Task<Result> postReport(HttpClientWithMiddleware &client, QString userAgent, QUrl url, QString body,
                               RequestOptions options) {
    const HttpResponse response =
        co_await client.post(url, defaultPostHeaders(userAgent), RequestBody(std::move(body)), options);
    checkResponse(response);
    co_return readRecord<Result>(response);
}

} // namespace

QCoro::Task<api::StoreTurnoverResponse>
CoreApi::getTurnoverReportForStores(QString tenantUid, DateTime fromDateTime, DateTime toDateTime,
                                    api::TurnoverReportBasisENUM reportBasis, RequestOptions options) {
    const QUrl url =
        apiUrl(QStringLiteral("/tenants/") + encodePathSegment(tenantUid) + QStringLiteral("/reports/turnover/stores"));
    const auto body = wallClockRequest(fromDateTime, toDateTime, reportBasis, std::nullopt);
    co_return co_await postReport<api::StoreTurnoverResponse>(client_, apiConfig_.getUserAgent(), url,
                                                              recordBody(body), options);
}

QCoro::Task<api::TenantUserReportTurnoverResponse>
CoreApi::getTurnoverReportForUsers(QString tenantUid, QString storeUid, DateTime fromDateTime,
                                   DateTime toDateTime, api::TurnoverReportBasisENUM reportBasis,
                                   RequestOptions options) {
    const QUrl url = apiUrl(reportsPath(tenantUid, storeUid) + QStringLiteral("/users"));
    api::TenantUserTurnoverRequestSchema body;
    body.fromDateTime = wallClockAsUtc(fromDateTime);
    body.toDateTime = wallClockAsUtc(toDateTime);
    body.reportBasis = reportBasis;
    co_return co_await postReport<api::TenantUserReportTurnoverResponse>(client_, apiConfig_.getUserAgent(),
                                                                         url, recordBody(body), options);
}

QCoro::Task<api::TurnoverResponseProductGroup>
CoreApi::getTurnoverReportForRootProductGroups(QString tenantUid, QString storeUid, DateTime fromDateTime,
                                               DateTime toDateTime, api::TurnoverReportBasisENUM reportBasis,
                                               std::optional<QString> tenantUserUid, RequestOptions options) {
    const QUrl url = apiUrl(reportsPath(tenantUid, storeUid) + QStringLiteral("/product-groups"));
    const auto body = wallClockRequest(fromDateTime, toDateTime, reportBasis, std::move(tenantUserUid));
    co_return co_await postReport<api::TurnoverResponseProductGroup>(client_, apiConfig_.getUserAgent(), url,
                                                                     recordBody(body), options);
}

QCoro::Task<api::TurnoverResponseProductGroup> CoreApi::getTurnoverReportForProductGroup(
    QString tenantUid, QString storeUid, QString productGroupUid, DateTime fromDateTime, DateTime toDateTime,
    api::TurnoverReportBasisENUM reportBasis, std::optional<QString> tenantUserUid, RequestOptions options) {
    const QUrl url =
        apiUrl(reportsPath(tenantUid, storeUid) + QStringLiteral("/product-groups/") + encodePathSegment(productGroupUid));
    // This report alone takes true UTC instants, in a plain object of this member order.
    api::Json body = api::Json::object();
    body["fromDateTime"] = fromDateTime.toUtc().toIso8601().toStdString();
    body["toDateTime"] = toDateTime.toUtc().toIso8601().toStdString();
    body["tenantUserUid"] = tenantUserUid ? api::Json(tenantUserUid->toStdString()) : api::Json();
    const auto basis = api::enumJsonValue(reportBasis);
    body["reportBasis"] = basis ? api::Json(basis->toStdString()) : api::Json();
    co_return co_await postReport<api::TurnoverResponseProductGroup>(client_, apiConfig_.getUserAgent(), url,
                                                                     jsonText(omitNullValues(body)), options);
}

QCoro::Task<api::TurnoverResponse> CoreApi::getTurnoverReportForProducts(
    QString tenantUid, QString storeUid, QString productGroupUid, DateTime fromDateTime, DateTime toDateTime,
    api::TurnoverReportBasisENUM reportBasis, std::optional<QString> tenantUserUid, RequestOptions options) {
    const QUrl url = apiUrl(reportsPath(tenantUid, storeUid) + QStringLiteral("/product-groups/") +
                            encodePathSegment(productGroupUid) + QStringLiteral("/products"));
    const auto body = wallClockRequest(fromDateTime, toDateTime, reportBasis, std::move(tenantUserUid));
    co_return co_await postReport<api::TurnoverResponse>(client_, apiConfig_.getUserAgent(), url,
                                                         recordBody(body), options);
}

QCoro::Task<api::TurnoverResponse>
CoreApi::getTurnoverReportForOrders(QString tenantUid, QString storeUid, QString productGroupUid,
                                    QString productUid, DateTime fromDateTime, DateTime toDateTime,
                                    api::TurnoverReportBasisENUM reportBasis,
                                    std::optional<QString> tenantUserUid, RequestOptions options) {
    const QUrl url =
        apiUrl(reportsPath(tenantUid, storeUid) + QStringLiteral("/product-groups/") + encodePathSegment(productGroupUid) +
               QStringLiteral("/products/") + encodePathSegment(productUid) + QStringLiteral("/orders"));
    const auto body = wallClockRequest(fromDateTime, toDateTime, reportBasis, std::move(tenantUserUid));
    co_return co_await postReport<api::TurnoverResponse>(client_, apiConfig_.getUserAgent(), url,
                                                         recordBody(body), options);
}

} // namespace palvik
