// The public calls.
#include "api/core_public_api.h"

#include "api/api_config.h"
#include "api/api_frame_json.h"
#include "http/http_client_with_middleware.h"

namespace palvik {

QCoro::Task<api::DeviceLinkResponseSchema>
CorePublicApi::linkPhysicalDevice(QString deviceCode, api::DeviceLinkRequestSchema request,
                                  RequestOptions options) {
    // Typed by the user: one path segment, whatever it holds.
    const QUrl url =
        apiUrl(QStringLiteral("/device/") + encodePathSegment(deviceCode) + QStringLiteral("/link"));
    const HttpResponse response = co_await client_.post(url, defaultPostHeaders(apiConfig_.getUserAgent()),
                                                        recordBody(request), options);
    checkResponse(response);
    co_return readRecord<api::DeviceLinkResponseSchema>(response);
}

QCoro::Task<api::DeviceAuthorizationTokenResponse>
CorePublicApi::requestDeviceToken(api::DeviceTokenRequestSchema request, RequestOptions options) {
    const HttpResponse response =
        co_await client_.post(apiUrl(QStringLiteral("/device/token")),
                              defaultPostHeaders(apiConfig_.getUserAgent()), recordBody(request), options);
    checkResponse(response);
    co_return readRecord<api::DeviceAuthorizationTokenResponse>(response);
}

} // namespace palvik
