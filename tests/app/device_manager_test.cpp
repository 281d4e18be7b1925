// The device manager: token validity, the device information and touch mode, the names it
// derives, and the device-token renewal through the real stacks with this manager installed.
#include "api/api_clients.h"
#include "api/api_settings.h"
#include "api/device_api.h"
#include "app/device_manager.h"
#include "app/device_storage_fixture.h"
#include "core/app_exception.h"
#include "core/app_sizes.h"
#include "core/form_validator.h"
#include "core/text_utils.h"
#include "core/ui/tenant_country_reader.h"
#include "support/backend_fakes.h"

#include <QSysInfo>
#include <QThread>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

// A token whose payload holds the given claims; signature parts are never checked here.
QString jwt(const QByteArray &payload) {
    const auto url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    return QString::fromLatin1(QByteArray(R"({"alg":"HS256"})").toBase64(url) + '.' + payload.toBase64(url) +
                               ".signature");
}
QString jwtExpiringAt(qint64 seconds) {
    return jwt(QByteArray(R"({"sub":"x","exp":)") + QByteArray::number(seconds) + '}');
}

const qint64 nowSeconds = 1765789200; // the fake clock's start

DeviceInfo deviceInfo(const char *touchMode) {
    DeviceInfo info;
    info.deviceIdentifier = QStringLiteral("identifier-from-backend");
    info.name = QStringLiteral("Till PC");
    info.tenantInfo.tenantUid = QStringLiteral("tenant-uid");
    info.tenantInfo.name = QStringLiteral("Brenmark");
    info.tenantInfo.countryCode = QStringLiteral("NO");
    info.tenantInfo.timezone = QStringLiteral("Europe/Oslo");
    info.storeInfo.storeUid = QStringLiteral("store-uid");
    info.storeInfo.name = QStringLiteral("Brenmark Oslo");
    info.tillInfo.tillUid = QStringLiteral("till-uid");
    info.tillInfo.name = QStringLiteral("Till 1");
    info.tillInfo.tillNumber = 3;
    if (touchMode) {
        GeneralParameterResponse setting;
        setting.key = QStringLiteral("TOUCH_MODE");
        setting.value = QString::fromLatin1(touchMode);
        info.settings << setting;
    }
    return info;
}

} // namespace

class DeviceManagerTest : public DeviceStorageFixture {
protected:
    void TearDown() override {
        DeviceStorageFixture::TearDown();
        AppSizesScaler::instance().setScale(1.0);
    }
    // Opens a manager on a stored current link.
    std::unique_ptr<DeviceManager> managerWith(Json current, Json extra = Json::object()) {
        Json record = {{"currentOnboardingUid", current["onboardingUid"]},
                       {"deviceOnboardingDataList", Json::array({current})}};
        record.update(extra);
        writeRecord(record);
        storage = makeStorage();
        auto manager = std::make_unique<DeviceManager>(*storage);
        runTask(manager->init());
        return manager;
    }

    std::unique_ptr<DeviceStorage> storage;
};

TEST_F(DeviceManagerTest, TokenValidityComparesExpiryWithNow) {
    struct Case {
        QString token;
        bool valid;
    };
    const Case cases[] = {{jwtExpiringAt(nowSeconds), true},
                          {jwtExpiringAt(nowSeconds - 1), false},
                          {jwtExpiringAt(nowSeconds + 3600), true},
                          {QString(), false},
                          {QStringLiteral("only.two"), false},
                          {jwt("[1]"), false},
                          {jwt(R"({"sub":"x"})"), false}};
    for (const Case &c : cases) {
        Json l = link("1");
        l["deviceToken"] = c.token.toStdString();
        auto manager = managerWith(l, {{"accessToken", c.token.toStdString()}});
        EXPECT_EQ(manager->isDeviceTokenValid(), c.valid) << c.token.toStdString();
        EXPECT_EQ(manager->isAccessTokenValid(), c.valid) << c.token.toStdString();
        if (!c.token.isEmpty()) secrets << c.token;
    }
    // Valid up to the expiry itself, expired just after it.
    auto manager = managerWith(link("1"), {{"accessToken", jwtExpiringAt(nowSeconds + 1).toStdString()}});
    clock.advance(1000);
    EXPECT_TRUE(manager->isAccessTokenValid());
    clock.advance(1);
    EXPECT_FALSE(manager->isAccessTokenValid());
    secrets << jwtExpiringAt(nowSeconds + 1);
}

TEST_F(DeviceManagerTest, TheDecoderNamesWhatIsWrongWithAToken) {
    const std::pair<QString, const char *> cases[] = {
        {QStringLiteral("a.b"), "Invalid token"},
        {QStringLiteral("a.b.c.d"), "Invalid token"},
        {jwt("[]"), "Invalid payload"},
        {QStringLiteral("a.!!!.c"), "Invalid payload"},
    };
    for (const auto &[token, message] : cases) {
        try {
            jwtExpirationDate(token);
            ADD_FAILURE() << token.toStdString();
        } catch (const FormatException &e) {
            EXPECT_EQ(e.message(), message) << token.toStdString();
        }
    }
    EXPECT_EQ(jwtExpirationDate(jwtExpiringAt(nowSeconds)),
              DateTime::fromMicrosecondsSinceEpoch(nowSeconds * 1000000, true));
}

TEST_F(DeviceManagerTest, SetDeviceInfoStoresTheDeviceAndTouchOffWhileTheScaleStays) {
    Json l = link("1");
    l["touchMode"] = true;
    auto manager = managerWith(l);
    EXPECT_DOUBLE_EQ(AppSizesScaler::instance().scale(), 1.3); // from the stored mode at start
    EXPECT_THROW(manager->tenantUid(), AppException);
    EXPECT_THROW(requireDeviceContext().storeUid(), AppException);
    EXPECT_EQ(tenantCountryCode(), std::nullopt);
    secrets << "identifier-from-backend"
            << "identifier-1"
            << "refresh-1"
            << "token-1";

    runTask(manager->setDeviceInfo(deviceInfo("OPTIONAL_OFF")));
    const DeviceOnboardingData current = manager->currentOnboardingData();
    EXPECT_FALSE(current.touchMode);
    EXPECT_FALSE(isTouchMode());
    EXPECT_DOUBLE_EQ(AppSizesScaler::instance().scale(), 1.3);
    EXPECT_EQ(manager->getDeviceRefreshToken(), "identifier-from-backend");
    EXPECT_EQ(current.deviceIdentifier, "identifier-from-backend");
    EXPECT_EQ(current.tillNumber, "3");
    EXPECT_EQ(current.storeName, "Brenmark Oslo");
    EXPECT_EQ(current.deviceToken, "token-1"); // untouched
    EXPECT_EQ(requireDeviceContext().tenantUid(), "tenant-uid");
    EXPECT_EQ(formatStoreName("Brenmark Oslo"), "Oslo");
    EXPECT_TRUE(manager->isNorwegianTenant());
    EXPECT_EQ(tenantCountryCode(), QStringLiteral("NO"));
    EXPECT_EQ(manager->tenantTimeZone()->id(), "Europe/Oslo");
    EXPECT_FALSE(storedRecord().dump().find("identifier-from-backend") != std::string::npos);

    // The device default switches back on, scale and all, without being awaited.
    DeviceInfo on = deviceInfo("OPTIONAL_ON");
    on.tenantInfo.timezone = QStringLiteral("Mars/Olympus");
    runTask(manager->setDeviceInfo(deviceInfo("OPTIONAL_OFF")));
    manager->setTouchModeDefault(); // off already: nothing
    EXPECT_DOUBLE_EQ(AppSizesScaler::instance().scale(), 1.3);
    runTask(manager->setDeviceInfo(on));
    AppSizesScaler::instance().setScale(1.0);
    runTask(manager->toggleTouchMode());
    EXPECT_FALSE(manager->currentOnboardingData().touchMode);
    EXPECT_DOUBLE_EQ(AppSizesScaler::instance().scale(), 1.0);
    manager->setTouchModeDefault();
    // Its write is done on return, so no later operation can build on the older record.
    EXPECT_EQ(storedRecord()["deviceOnboardingDataList"][0]["touchMode"], true);
    EXPECT_TRUE(manager->currentOnboardingData().touchMode);
    EXPECT_DOUBLE_EQ(AppSizesScaler::instance().scale(), 1.3);
    EXPECT_FALSE(manager->tenantTimeZone());
    // Without the setting nothing changes.
    runTask(manager->setDeviceInfo(deviceInfo(nullptr)));
    const DeviceData before = *storage->data();
    manager->setTouchModeDefault();
    EXPECT_EQ(*storage->data(), before);
}

TEST_F(DeviceManagerTest, NamesAndTheUserAgent) {
    const std::pair<const char *, const char *> cases[] = {{"production", "Palvik"},
                                                           {"stage", "Palvik (Stage)"},
                                                           {"unknown", "Palvik (Unknown)"},
                                                           {"developer", "Palvik (Developer)"}};
    for (const auto &[environment, name] : cases) {
        Json l = link("1");
        l["environment"] = environment;
        EXPECT_EQ(managerWith(l)->environmentName(), name);
    }
    auto manager = managerWith(link("1"));
    EXPECT_EQ(manager->userAgent(), "Palvik-Client-Development/2.0.0 b7");
    EXPECT_EQ(ApiConfig::instance().getUserAgent(), "Palvik-Client-Development/2.0.0 b7");
    const QString system = manager->systemInfo().text;
    EXPECT_TRUE(system.startsWith(QSysInfo::prettyProductName() + ", " + QSysInfo::productVersion() + ", "))
        << system.toStdString();
    EXPECT_TRUE(system.endsWith(QStringLiteral(" MB memory, %1 cores").arg(QThread::idealThreadCount())));
    package = {QStringLiteral("1.2.3"), QStringLiteral("45"), QStringLiteral("PRODUCTION")};
    EXPECT_EQ(managerWith(link("1"))->userAgent(), "Palvik-Client/1.2.3 b45");
    package.buildStage = QStringLiteral("NIGHTLY");
    writeRecord(Json::object());
    storage = makeStorage();
    DeviceManager unknownStage(*storage);
    EXPECT_THROW(runTask(unknownStage.init()), AppException);
}

TEST_F(DeviceManagerTest, CentralWarehouseTakesTheFirstParameterAndGiftcardsTheirOrder) {
    auto manager = managerWith(link("1"));
    EXPECT_EQ(manager->centralWarehouseUid(), std::nullopt);
    TenantExtensionResponse details;
    for (const char *value : {"first", "second"}) {
        GeneralParameterResponse p;
        p.key = QStringLiteral("CENTRAL_WAREHOUSE_WAREHOUSE_UID");
        p.value = QString::fromLatin1(value);
        details.tenantParameters << p;
    }
    manager->setCentralWarehouse(details);
    EXPECT_EQ(manager->centralWarehouseUid(), "first");
    manager->setCentralWarehouse(std::nullopt);
    EXPECT_EQ(manager->centralWarehouseUid(), std::nullopt);

    DeviceInfo info = deviceInfo(nullptr);
    runTask(manager->setDeviceInfo(info));
    EXPECT_FALSE(manager->tenantHasAnyGiftcardExtension());
    for (auto code : {ExtensionCodeENUM::payexGiftcard, ExtensionCodeENUM::hollin}) {
        TenantExtension e;
        e.code = code;
        e.active = true;
        info.tenantInfo.extensions << e;
    }
    runTask(manager->setDeviceInfo(info));
    EXPECT_EQ(manager->defaultGiftcardExtensionCode(), ExtendedGiftcardExtensionCodeENUM::hollin);
    secrets << "identifier-from-backend";
}

TEST_F(DeviceManagerTest, LinkOperationsAndLastUsedChoicesWriteThrough) {
    auto manager = managerWith(link("1"));
    runTask(manager->setLastUsedDownloadDirectoryPath("/home/till"));
    runTask(manager->setLastUsedProductLabelType(api::LabelTypeENUM::barcodeNameSku));
    EXPECT_EQ(storedRecord()["deviceOnboardingDataList"][0]["lastUsed"].dump(),
              R"({"productLabelType":"BARCODE_NAME_SKU","downloadDirectoryPath":"/home/till"})");
    EXPECT_EQ(DownloadDirectoryStore::current()->lastUsedDownloadDirectoryPath(), "/home/till");

    runTask(manager->createOnboardingData(DeviceOnboardingData::create("2")));
    runTask(manager->setCurrentOnboardingUid("2"));
    EXPECT_EQ(manager->currentOnboardingUid(), "2");
    EXPECT_TRUE(manager->hasOnboardingData()); // link 1 is still valid
    runTask(manager->saveLabFeaturesEnabled(true));
    EXPECT_EQ(storedRecord()["labFeaturesEnabled"], true);
    runTask(manager->clearStorage());
    EXPECT_FALSE(manager->hasOnboardingData());
    EXPECT_EQ(logs.lines().filter("[DeviceManager] setCurrentOnboardingUid(2)").size(), 1);
    secrets << "token-1"
            << "refresh-1"
            << "identifier-1";
}

class DeviceManagerStackTest : public DeviceManagerTest {
protected:
    void SetUp() override {
        DeviceManagerTest::SetUp();
        NetworkStatus::install(&network);
        CertificateWarmUp::instance().resetForTesting();
        TokenRefreshNotifier::instance().resetForTesting();
        TokenRefreshNotifier::instance().init();
    }
    void TearDown() override {
        NetworkStatus::install(nullptr);
        TokenRefreshNotifier::instance().resetForTesting();
        DeviceManagerTest::TearDown();
    }
    StandInServer server;
    FakeNetworkStatus network;
    RecordingCrashReporter crashes;
};

TEST_F(DeviceManagerStackTest, AnExpiredDeviceTokenIsRenewedWithTheIdentifierAndStoredSealed) {
    const QString expired = jwtExpiringAt(nowSeconds - 1);
    const QString renewed = jwtExpiringAt(nowSeconds + 3600);
    Json l = link("1");
    l["environmentUrl"] = server.baseUrl().toStdString();
    l["deviceToken"] = expired.toStdString();
    auto manager = managerWith(l);
    runTask(manager->setDeviceInfo(deviceInfo(nullptr)));
    secrets << expired << renewed << "identifier-from-backend"
            << "identifier-1"
            << "refresh-1";
    ASSERT_EQ(DeviceContext::current(), manager.get());

    auto clients = ApiClients::create();
    server.enqueue(ScriptedAnswer::json(200, QByteArray(R"({"expires":3600,"token":")") + renewed.toLatin1() +
                                                 R"(","token_type":"Bearer"})"));
    server.enqueue(ScriptedAnswer::json(
        200,
        R"({"status":"OK","message":"fine","environment":"STAGE","version":"9","buildNumber":"1","buildDate":"d"})"));
    runTask(clients->deviceApi->getHealth());

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].requestLine(), "POST /v2/device/token");
    EXPECT_EQ(server.requests()[0].body, "{\"appId\":\"" + ApiSettings::current().applicationId.toUtf8() +
                                             "\",\"refreshToken\":\"identifier-from-backend\"}");
    EXPECT_EQ(server.requests()[1].requestLine(), "GET /v2/health");
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer " + renewed.toLatin1());
    EXPECT_EQ(manager->getDeviceToken(), renewed);
    const QByteArray bytes = fileBytes();
    EXPECT_FALSE(bytes.contains(renewed.toLatin1()));
    EXPECT_TRUE(TokenProtection::isProtected(QString::fromStdString(
        storedRecord()["deviceOnboardingDataList"][0]["deviceToken"].get<std::string>())));
}

TEST_F(DeviceManagerStackTest, ATokenThatIsNoJwtIsRenewedBeforeTheDeviceCall) {
    Json l = link("1");
    l["environmentUrl"] = server.baseUrl().toStdString();
    l["deviceToken"] = "two.parts";
    auto manager = managerWith(l);
    secrets << "two.parts"
            << "identifier-1"
            << "refresh-1";
    auto clients = ApiClients::create();
    server.enqueue(
        ScriptedAnswer::json(200, R"({"expires":3600,"token":"fresh-device","token_type":"Bearer"})"));
    server.enqueue(ScriptedAnswer::json(
        200,
        R"({"status":"OK","message":"fine","environment":"STAGE","version":"9","buildNumber":"1","buildDate":"d"})"));
    runTask(clients->deviceApi->getHealth());
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].requestLine(), "POST /v2/device/token");
    EXPECT_TRUE(server.requests()[0].body.contains("\"refreshToken\":\"refresh-1\""));
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer fresh-device");
    secrets << "fresh-device";
}
