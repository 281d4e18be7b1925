// CorePublicApi: the backend calls made without a token: linking a device and renewing its
// device token.
#pragma once

#include "api/gen/device_authorization_token_response.h"
#include "api/gen/device_link_request_schema.h"
#include "api/gen/device_link_response_schema.h"
#include "api/gen/device_token_request_schema.h"
#include "http/abort_trigger.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class ApiConfig;
class HttpClientWithMiddleware;

class CorePublicApi {
public:
    CorePublicApi(ApiConfig &apiConfig, HttpClientWithMiddleware &client)
        : apiConfig_(apiConfig), client_(client) {}

    // The device code as the user typed it.
    QCoro::Task<api::DeviceLinkResponseSchema>
    linkPhysicalDevice(QString deviceCode, api::DeviceLinkRequestSchema request, RequestOptions options = {});
    QCoro::Task<api::DeviceAuthorizationTokenResponse>
    requestDeviceToken(api::DeviceTokenRequestSchema request, RequestOptions options = {});

private:
    ApiConfig &apiConfig_;
    HttpClientWithMiddleware &client_;
};

} // namespace palvik
