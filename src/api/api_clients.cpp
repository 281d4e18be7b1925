// The three stacks.
#include "api/api_clients.h"

#include "api/api_config.h"
#include "api/global_device_auth_http_middleware.h"
#include "api/global_user_auth_http_middleware.h"
#include "http/ensure_internet_connection_http_middleware.h"
#include "http/http_logger_middleware.h"

namespace palvik {

std::unique_ptr<ApiClients> ApiClients::create(LoggerFactory makeLogger) {
    if (!makeLogger) makeLogger = [] { return std::make_shared<HTTPLoggerMiddleware>(); };
    ApiConfig &config = ApiConfig::instance();
    auto clients = std::make_unique<ApiClients>();

    clients->publicClient = HttpClientWithMiddleware::build(
        {std::make_shared<EnsureInternetConnectionHTTPMiddleware>(), makeLogger()});
    clients->corePublicApi = std::make_unique<CorePublicApi>(config, *clients->publicClient);

    clients->deviceClient = HttpClientWithMiddleware::build(
        {std::make_shared<EnsureInternetConnectionHTTPMiddleware>(), makeLogger(),
         std::make_shared<GlobalDeviceAuthHTTPMiddleware>(*clients->corePublicApi)});
    clients->deviceApi = std::make_unique<DeviceApi>(config, *clients->deviceClient);

    clients->userClient = HttpClientWithMiddleware::build(
        {std::make_shared<EnsureInternetConnectionHTTPMiddleware>(), makeLogger(),
         std::make_shared<GlobalUserAuthHTTPMiddleware>(*clients->deviceApi)});
    clients->coreApi = std::make_unique<CoreApi>(config, *clients->userClient);
    return clients;
}

} // namespace palvik
