// The device calls.
#include "api/device_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

QCoro::Task<api::DeviceInfoResponseSchema> DeviceApi::getDeviceInfo(RequestOptions options) {
    const HttpResponse response = co_await client_.get(
        apiUrl(QStringLiteral("/device")), defaultPostHeaders(apiConfig_.getUserAgent()), options);
    checkResponse(response);
    co_return readRecord<api::DeviceInfoResponseSchema>(response);
}

QCoro::Task<api::AccountLoginResponse> DeviceApi::accountLogin(QString password, QString userCode,
                                                               RequestOptions options) {
    api::Json body = api::Json::object();
    body["userCode"] = userCode.toStdString();
    body["password"] = password.toStdString();
    const HttpResponse response =
        co_await client_.post(apiUrl(QStringLiteral("/account")),
                              defaultPostHeaders(apiConfig_.getUserAgent()), jsonText(body), options);
    checkResponse(response);
    co_return readRecord<api::AccountLoginResponse>(response);
}

QCoro::Task<api::HealthStatusResponse> DeviceApi::getHealth(RequestOptions options) {
    const HttpResponse response = co_await client_.get(
        apiUrl(QStringLiteral("/health")), defaultPostHeaders(apiConfig_.getUserAgent()), options);
    checkResponse(response);
    co_return readRecord<api::HealthStatusResponse>(response);
}

QCoro::Task<api::DeviceUserListResponse>
DeviceApi::listDeviceUsers(QList<api::TenantAccountTypeENUM> accountTypes,
                           std::optional<api::SortDirectionENUM> sortDirection, RequestOptions options) {
    QStringList types;
    for (const auto type : accountTypes)
        if (const auto wire = api::enumJsonValue(type)) types << *wire;
    QueryBuilder query;
    query.add(QStringLiteral("sortBy"), QStringLiteral("displayName"));
    if (sortDirection)
        query.addWireValue(QStringLiteral("sortDirection"), api::enumJsonValue(*sortDirection));
    query.addList(QStringLiteral("accountType"), types);
    const HttpResponse response =
        co_await client_.get(apiUrl(QStringLiteral("/device/users"), query), {}, options);
    checkResponse(response);
    co_return readRecord<api::DeviceUserListResponse>(response);
}

} // namespace palvik
