// DeviceApi: the backend calls made with the device token: device information, user login,
// health and the device's users.
#pragma once

#include "api/gen/account_login_response.h"
#include "api/gen/device_info_response_schema.h"
#include "api/gen/device_user_list_response.h"
#include "api/gen/health_status_response.h"
#include "api/gen/sort_direction_enum.h"
#include "api/gen/tenant_account_type_enum.h"
#include "http/abort_trigger.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class ApiConfig;
class HttpClientWithMiddleware;

class DeviceApi {
public:
    DeviceApi(ApiConfig &apiConfig, HttpClientWithMiddleware &client)
        : apiConfig_(apiConfig), client_(client) {}

    QCoro::Task<api::DeviceInfoResponseSchema> getDeviceInfo(RequestOptions options = {});
    // The password is the PIN.
    QCoro::Task<api::AccountLoginResponse> accountLogin(QString password, QString userCode,
                                                        RequestOptions options = {});
    QCoro::Task<api::HealthStatusResponse> getHealth(RequestOptions options = {});
    // Sorted by display name.
    QCoro::Task<api::DeviceUserListResponse>
    listDeviceUsers(QList<api::TenantAccountTypeENUM> accountTypes,
                    std::optional<api::SortDirectionENUM> sortDirection, RequestOptions options = {});

private:
    ApiConfig &apiConfig_;
    HttpClientWithMiddleware &client_;
};

} // namespace palvik
