// The device, sign-in and onboarding repositories on the stand-in server: what they send, what
// sign-in stores and when, and how it fails.
#include "api/api_settings.h"
#include "api/gen/account_login_response.h"
#include "api/gen/device_info_response_schema.h"
#include "api/gen/device_link_response_schema.h"
#include "api/gen/device_user_list_response.h"
#include "core/teskal_core_api_exception.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/client_model_seams.h"
#include "data/repository/auth_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/onboarding_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

QByteArray deviceAnswer(bool withStore) {
    api::DeviceInfoResponseSchema device;
    device.tenantInfo.tenantUid = "tenant-7";
    if (withStore) {
        device.storeInfo.emplace();
        device.storeInfo->storeUid = "store-7";
        device.storeInfo->name = "Oslo";
    }
    return answerOf(device);
}

QByteArray loginAnswer(const QString &token) {
    api::AccountLoginResponse login;
    login.accessToken = token;
    login.tenantUser.tenantUserUid = "u1";
    login.tenantUser.languageCode = "sv";
    login.tenantUser.displayName = "Kari";
    return answerOf(login);
}

class DeviceRepositoriesTest : public CoreApiEndpointsTest {
protected:
    QStringList requestLines() const {
        QStringList out;
        for (const RecordedRequest &r : server.requests())
            out << r.requestLine();
        return out;
    }
};

TEST_F(DeviceRepositoriesTest, LoginWithoutAStoreSendsNoAccountCall) {
    AuthRepository auth(*clients->deviceApi);
    server.enqueue(ScriptedAnswer::json(200, deviceAnswer(false)));
    const std::exception_ptr error = failureOf(auth.login("1234", "9876"));
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Device has no store");
    }
    EXPECT_EQ(requestLines(), QStringList({"GET /v2/device"}));
    EXPECT_EQ(device.access, "access-1");
}

TEST_F(DeviceRepositoriesTest, LoginStoresTheTokenFirstAndBuildsTheUserOfTheDevice) {
    installClientModelSeams();
    AuthRepository auth(*clients->deviceApi);
    server.enqueue(ScriptedAnswer::json(200, deviceAnswer(true)));
    server.enqueue(ScriptedAnswer::json(200, loginAnswer("access-2")));
    server.enqueue(ScriptedAnswer::json(200, deviceAnswer(true)));
    server.enqueue(ScriptedAnswer::json(200, loginAnswer("access-3")));

    QString tokenWhenDone;
    auto loginAndLook = [&](QString pin) -> QCoro::Task<LoginResponse> {
        LoginResponse result = co_await auth.login("1234", pin);
        tokenWhenDone = device.access;
        co_return result;
    };
    const LoginResponse first = runTask(loginAndLook("9876"));
    EXPECT_EQ(tokenWhenDone, "access-2");
    EXPECT_EQ(first.accessToken, "access-2");
    EXPECT_EQ(first.user.tenantUid, "tenant-7");
    EXPECT_EQ(first.user.storeUid, "store-7");
    EXPECT_EQ(first.user.userName, "1234");
    EXPECT_EQ(first.user.languageCode, "sv");
    ASSERT_TRUE(first.user.tenantUser);
    EXPECT_EQ(first.user.tenantUser->tenantUserUid, "u1");
    EXPECT_EQ(requestLines(), QStringList({"GET /v2/device", "POST /v2/account"}));
    EXPECT_EQ(server.requests().at(1).body, R"({"userCode":"1234","password":"9876"})");

    // One answer read twice gives equal users; another PIN does not.
    const LoginResponse second = runTask(loginAndLook("9876"));
    EXPECT_EQ(first.user, second.user);
    EXPECT_NE(first.user.tenantUser, second.user.tenantUser);
    EXPECT_NE(first.user, second.user.withPassword("1111"));
}

TEST_F(DeviceRepositoriesTest, AFailedTokenSaveEndsTheLoginWithThatError) {
    AuthRepository auth(*clients->deviceApi);
    device.accessTokenSaveFailure =
        std::make_exception_ptr(AppException("StateError", "No machine key: the token is not kept"));
    server.enqueue(ScriptedAnswer::json(200, deviceAnswer(true)));
    server.enqueue(ScriptedAnswer::json(200, loginAnswer("access-2")));
    const std::exception_ptr error = failureOf(auth.login("1234", "9876"));
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        EXPECT_EQ(e.typeName(), "StateError");
        EXPECT_EQ(e.message(), "No machine key: the token is not kept");
    }
    EXPECT_EQ(device.access, "access-1");
}

TEST_F(DeviceRepositoriesTest, ARefusedPinIsABackendErrorAndConfirmationStoresNothing) {
    AuthRepository auth(*clients->deviceApi);
    server.enqueue(ScriptedAnswer::json(200, deviceAnswer(true)));
    server.enqueue(ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})"));
    EXPECT_TRUE(holds<TeskalCoreApiException>(failureOf(auth.login("1234", "0000"))));

    server.enqueue(ScriptedAnswer::json(200, loginAnswer("access-9")));
    EXPECT_EQ(runTask(auth.confirmPassword("1234", "9876")), "access-9");
    EXPECT_EQ(device.access, "access-1");
    EXPECT_EQ(server.requests().last().requestLine(), "POST /v2/account");
}

TEST_F(DeviceRepositoriesTest, DeviceUsersAskForTheTypesInOrderSortedByDisplayName) {
    DeviceRepository repository(*clients->deviceApi);
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::DeviceUserListResponse>()));
    runTask(repository.listDeviceUsers({TenantAccountTypeENUM::full, TenantAccountTypeENUM::regular}));
    EXPECT_EQ(requestLines(),
              QStringList(
                  {"GET /v2/device/users?sortBy=displayName&sortDirection=ASC&accountType=FULL%2CREGULAR"}));

    server.enqueue(ScriptedAnswer::json(200, deviceAnswer(false)));
    EXPECT_FALSE(holds<TeskalCoreApiException>(failureOf(repository.getDeviceInformation())));
}

TEST_F(DeviceRepositoriesTest, LinkingSendsTheCodeEncodedOnceWithTheApplicationIdentifier) {
    ApiSettings settings = ApiSettings::current();
    settings.applicationId = "0b7c6a52-1111-4222-8333-444455556666";
    ApiSettings::install(settings);
    OnboardingRepository onboarding(*clients->corePublicApi);
    api::DeviceLinkResponseSchema link;
    link.token = "device-9";
    link.refreshToken = "refresh-9";
    link.expires = 3600;
    server.enqueue(ScriptedAnswer::json(200, answerOf(link)));
    const DeviceLinkResponse answer =
        runTask(onboarding.linkPhysicalDevice(DeviceLinkRequest::create("admin", "secret", "PC"), "AB/CD 1"));
    EXPECT_EQ(answer.token, "device-9");
    EXPECT_EQ(answer.refreshToken, "refresh-9");
    EXPECT_EQ(answer.expires, 3600);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().at(0).requestLine(), "POST /v2/device/AB%2FCD%201/link");
    EXPECT_EQ(
        server.requests().at(0).body,
        R"({"appId":"0b7c6a52-1111-4222-8333-444455556666","userCode":"admin","password":"secret","systemInformation":"PC"})");
    ApiSettings::install(ApiSettings::defaults());
}

} // namespace
