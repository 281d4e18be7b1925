// CoreApi: the backend calls made with the user's access token. The operations are added by
// endpoint group, each in its own source file, on the frame of api_frame.h.
#pragma once

#include "http/abort_trigger.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class ApiConfig;
class HttpClientWithMiddleware;

class CoreApi {
public:
    CoreApi(ApiConfig &apiConfig, HttpClientWithMiddleware &client)
        : apiConfig_(apiConfig), client_(client) {}

    ApiConfig &apiConfig() const { return apiConfig_; }
    HttpClientWithMiddleware &client() const { return client_; }

private:
    ApiConfig &apiConfig_;
    HttpClientWithMiddleware &client_;
};

} // namespace palvik
