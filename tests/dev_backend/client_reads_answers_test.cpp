// The client's own repositories over the stand-in backend: every scripted answer reads, and the
// device token is renewed the way the client expects once it has expired.
#include "client_fixture.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/handling_repository.h"
#include "data/repository/till_repository.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;
using devbackend::DevBackend;

namespace {

TEST_F(ClientOverDevBackendTest, TheRepositoriesReadEveryScriptedAnswer) {
    linkAndSignIn();
    const QString tenant = backend.script().tenantUid;
    const QString store = backend.script().storeUid;

    DeviceRepository devices(*clients->deviceApi);
    const DeviceInfo info = runTask(devices.getDeviceInformation());
    EXPECT_EQ(info.tenantInfo.languageCode, "en");
    ASSERT_EQ(info.tenantInfo.extensions.size(), 2);
    EXPECT_TRUE(info.hasStoreInfo());
    EXPECT_TRUE(info.hasTenantInfo());
    EXPECT_TRUE(info.hasTillInfo());
    EXPECT_EQ(info.deviceIdentifier, backend.script().deviceIdentifier);
    EXPECT_EQ(info.name, backend.script().deviceName);
    EXPECT_EQ(info.autoLogoutDurationInSeconds(), 0);

    const DeviceHealthStatusResponse health = runTask(devices.getHealth());
    EXPECT_EQ(health.status, HealthStatusENUM::ok);
    EXPECT_EQ(health.environment, EnvironmentENUM::developer);
    EXPECT_FALSE(health.buildDate.isEmpty());

    const DeviceUserListResponse users =
        runTask(devices.listDeviceUsers({TenantAccountTypeENUM::full, TenantAccountTypeENUM::regular}));
    ASSERT_EQ(users.items.size(), 1);
    EXPECT_EQ(users.items[0].userCode, "demo");

    HandlingRepository handlings(*clients->coreApi);
    const HandlingListResponse handlingPage = runTask(handlings.listHandlings(tenant));
    ASSERT_EQ(handlingPage.items.size(), 2);
    EXPECT_NE(handlingPage.items[0].handlingUid, handlingPage.items[1].handlingUid);

    DeliveryRepository deliveries(*clients->coreApi);
    EXPECT_TRUE(runTask(deliveries.listDeliveryProviders(tenant)).items.isEmpty());
    EXPECT_TRUE(runTask(deliveries.listDeliveryProviderMethods("provider-1", tenant)).items.isEmpty());

    TillRepository tills(*clients->coreApi);
    runTask(tills.getTillCashReportByDeviceInToken(store, tenant));
    EXPECT_EQ(backend.requests().last().requestLine(),
              "GET /tenants/dev-tenant-1/stores/dev-store-1/till/status");

    // Device calls with the device token, user calls with the access token.
    for (const auto &request : backend.requests()) {
        const QByteArray bearer = request.header("Authorization").value_or(QByteArray());
        if (request.path.startsWith("/tenants/")) {
            EXPECT_EQ(bearer, "Bearer " + device.access.toLatin1()) << request.requestLine().toStdString();
        } else if (!request.path.endsWith("/link")) {
            EXPECT_EQ(bearer, "Bearer " + device.device.toLatin1()) << request.requestLine().toStdString();
        }
    }
}

TEST_F(ClientOverDevBackendTest, AnExpiredDeviceTokenIsRenewedWithTheDeviceIdentifierBeforeTheCallGoesAgain) {
    linkAndSignIn();
    device.refresh = backend.script().deviceIdentifier;
    const QString first = device.device;
    clock.advance(qint64(backend.script().deviceTokenSeconds) * 1000);
    const qsizetype before = backend.requests().size();

    DeviceRepository devices(*clients->deviceApi);
    EXPECT_EQ(runTask(devices.getDeviceInformation()).name, backend.script().deviceName);
    EXPECT_EQ(requestLines().mid(before), QStringList({"GET /device", "POST /device/token", "GET /device"}));
    EXPECT_NE(device.device, first);
    EXPECT_EQ(device.savedDeviceTokens, QStringList({backend.lastDeviceToken()}));
    EXPECT_NE(backend.requests().last().header("Authorization"), "Bearer " + first.toLatin1());
}

TEST_F(ClientOverDevBackendTest, AWrongPinReachesTheClientAsTheBackendsError) {
    OnboardingRepository onboarding(*clients->corePublicApi);
    device.device =
        runTask(onboarding.linkPhysicalDevice(DeviceLinkRequest::create("demo", "1234", "PC"), "DEVCODE1"))
            .token;
    AuthRepository auth(*clients->deviceApi);
    const std::exception_ptr error = failureOf(auth.login("demo", "0000"));
    ASSERT_TRUE(holds<TeskalCoreApiException>(error));
    try {
        std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorMessage(), DevBackend::wrongPinMessage());
    }
    EXPECT_EQ(requestLines(), QStringList({"POST /device/DEVCODE1/link", "GET /device", "POST /account"}));
}

} // namespace
