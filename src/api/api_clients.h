// ApiClients: the three HTTP stacks and their facades, built once at start-up:
// public [connectivity, logger], device [connectivity, logger, device authentication] and
// user [connectivity, logger, user authentication]. Each stack has its own middlewares.
#pragma once

#include "api/core_api.h"
#include "api/core_public_api.h"
#include "api/device_api.h"
#include "http/http_client_with_middleware.h"

#include <functional>
#include <memory>

namespace palvik {

struct ApiClients {
    // Makes the logger of one stack; the exchange log installs its own.
    using LoggerFactory = std::function<std::shared_ptr<MiddlewareContract>()>;

    std::unique_ptr<HttpClientWithMiddleware> publicClient;
    std::unique_ptr<HttpClientWithMiddleware> deviceClient;
    std::unique_ptr<HttpClientWithMiddleware> userClient;
    std::unique_ptr<CorePublicApi> corePublicApi;
    std::unique_ptr<DeviceApi> deviceApi;
    std::unique_ptr<CoreApi> coreApi;

    static std::unique_ptr<ApiClients> create(LoggerFactory makeLogger = {});
};

} // namespace palvik
