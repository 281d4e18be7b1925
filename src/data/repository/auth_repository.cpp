// Signing in.
#include "data/repository/auth_repository.h"

#include "api/device_api.h"
#include "api/device_context.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/exceptions.h"

namespace palvik {

QCoro::Task<LoginResponse> AuthRepository::login(QString userCode, QString password) {
    return guarded([api = &api_, userCode, password]() -> QCoro::Task<LoginResponse> {
        const api::DeviceInfoResponseSchema device = co_await api->getDeviceInfo();
        if (!device.storeInfo) throw deviceHasNoStoreError();
        const api::AccountLoginResponse answer = co_await api->accountLogin(password, userCode);
        co_await requireDeviceContext().saveAccessToken(answer.accessToken);

        auto tenantUser = std::make_shared<const TenantUser>(TenantUser::fromTeskalCore(answer.tenantUser));
        TeskalUser user;
        user.tenantUid = device.tenantInfo.tenantUid;
        user.storeUid = device.storeInfo->storeUid;
        user.userName = userCode;
        user.password = password;
        user.languageCode = tenantUser->languageCode;
        user.tenantUser = std::move(tenantUser);
        co_return LoginResponse{answer.accessToken, std::move(user)};
    });
}

QCoro::Task<QString> AuthRepository::confirmPassword(QString userCode, QString password) {
    return guarded([api = &api_, userCode, password]() -> QCoro::Task<QString> {
        const api::AccountLoginResponse answer = co_await api->accountLogin(password, userCode);
        co_return answer.accessToken;
    });
}

} // namespace palvik
