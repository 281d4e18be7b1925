// The crash filter's tags, the crash-reporting client on the stand-in, and the update check.
#include "app/before_send_sentry.h"
#include "app/device_manager.h"
#include "app/device_storage_fixture.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "http/http_crash_reporter.h"
#include "init_auto_updater.h"
#include "support/stand_in_server.h"

#include <QTest>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

DeviceInfo deviceInfo(const QString &tillName) {
    DeviceInfo info;
    info.deviceIdentifier = QStringLiteral("identifier-backend");
    info.tenantInfo.tenantUid = QStringLiteral("tenant-uid");
    info.tenantInfo.name = QStringLiteral("Brenmark");
    info.storeInfo.storeUid = QStringLiteral("store-uid");
    info.storeInfo.name = QStringLiteral("Oslo");
    info.tillInfo.tillUid = QStringLiteral("till-uid");
    info.tillInfo.name = tillName;
    info.tillInfo.tillNumber = 3;
    return info;
}

class CrashFilterTest : public DeviceStorageFixture {
protected:
    void SetUp() override { secrets << "identifier-backend"; }
    void TearDown() override {
        UserManager::instance().clearUser();
        DeviceStorageFixture::TearDown();
    }
    std::unique_ptr<DeviceManager> managerAt(const std::string &url) {
        Json current = link("1");
        current["environmentUrl"] = url;
        writeRecord({{"currentOnboardingUid", "1"}, {"deviceOnboardingDataList", Json::array({current})}});
        storage = makeStorage();
        auto manager = std::make_unique<DeviceManager>(*storage);
        runTask(manager->init());
        return manager;
    }
    std::unique_ptr<DeviceStorage> storage;
};

TEST_F(CrashFilterTest, TagsTheReportWithTheLinkDeviceAndUser) {
    struct Case {
        const char *name;
        std::string url;
        std::optional<QString> tillName; // device information read, with this till name
        bool signedIn;
        QMap<QString, QString> ownTags;
        std::optional<QMap<QString, QString>> expected; // nothing: dropped
    };
    const QMap<QString, QString> nullDevice = {{"environmentUrl", "https://backend.example"},
                                               {"environmentVersion", "v2"},
                                               {"deviceIdentifier", "null"},
                                               {"tenantName", "null"},
                                               {"tenantUid", "null"},
                                               {"storeName", "null"},
                                               {"storeUid", "null"},
                                               {"tillName", "null"},
                                               {"tillUid", "null"},
                                               {"tillNumber", "null"},
                                               {"tenantUserUid", "null"},
                                               {"tenantUserName", "null"},
                                               {"tenantUserEmail", "null"}};
    QMap<QString, QString> full = {{"environmentUrl", "https://backend.example"},
                                   {"environmentVersion", "v2"},
                                   {"deviceIdentifier", "identifier-backend"},
                                   {"tenantName", "Brenmark"},
                                   {"tenantUid", "tenant-uid"},
                                   {"storeName", "Oslo"},
                                   {"storeUid", "store-uid"},
                                   {"tillName", "empty"},
                                   {"tillUid", "till-uid"},
                                   {"tillNumber", "3"},
                                   {"tenantUserUid", "user-uid"},
                                   {"tenantUserName", "Kari"},
                                   {"tenantUserEmail", "empty"},
                                   {"other", "kept"}};
    QMap<QString, QString> noUser = full;
    noUser["tillName"] = "Front";
    noUser["tenantUserUid"] = noUser["tenantUserName"] = noUser["tenantUserEmail"] = "null";
    noUser.remove("other");
    const Case cases[] = {
        {"a local backend drops everything",
         "http://localhost:3010/vx",
         QString("Front"),
         true,
         {},
         std::nullopt},
        {"before the device information", "https://backend.example", std::nullopt, true, {}, nullDevice},
        {"an empty till name and e-mail; own tags replaced or kept",
         "https://backend.example",
         QString(),
         true,
         {{"tenantUid", "old"}, {"other", "kept"}},
         full},
        {"nobody signed in", "https://backend.example", QString("Front"), false, {}, noUser},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = managerAt(c.url);
        if (c.tillName) runTask(manager->setDeviceInfo(deviceInfo(*c.tillName)));
        UserManager::instance().clearUser();
        if (c.signedIn) {
            auto user = std::make_shared<TenantUser>();
            user->tenantUserUid = "user-uid";
            user->displayName = "Kari";
            UserManager::instance().setUser(
                TeskalUser{user, "tenant-uid", "store-uid", "kari", "1234", "nb"});
        }
        CrashReport report;
        report.message = "boom";
        report.tags = c.ownTags;
        const std::optional<CrashReport> sent = beforeSendSentry(report, *manager, UserManager::instance());
        ASSERT_EQ(sent.has_value(), c.expected.has_value());
        if (!sent) continue;
        EXPECT_EQ(sent->tags, *c.expected);
        EXPECT_EQ(sent->environment, "Palvik");
        EXPECT_EQ(sent->message, "boom");
    }
}

TEST(HttpCrashReporter, PostsOneFilteredReportAndNoneWithoutAnAddress) {
    StandInServer server;
    HttpCrashReporter silent{QUrl()};
    HttpCrashReporter client{QUrl(server.baseUrl() + "/reports")};
    for (CrashReporter *reporter :
         {static_cast<CrashReporter *>(&silent), static_cast<CrashReporter *>(&client)}) {
        reporter->setBeforeSend([](CrashReport report) {
            report.environment = "Palvik (Stage)";
            report.tags.insert("deviceIdentifier", "the-refresh-token");
            report.tags.insert("tenantUid", "tenant-uid");
            return std::optional<CrashReport>(report);
        });
        reporter->report(std::make_exception_ptr(AppException("StateError", "token=abc went wrong")),
                         "#0 here");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }));
    EXPECT_FALSE(QTest::qWaitFor([&] { return server.requests().size() > 1; }, 50));
    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest &request = server.requests().first();
    EXPECT_EQ(request.requestLine(), "POST /reports");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    const Json body = Json::parse(request.body.toStdString());
    EXPECT_EQ(body["environment"], "Palvik (Stage)");
    EXPECT_EQ(body["errorType"], "StateError");
    EXPECT_EQ(body["message"], "token=[Filtered] went wrong");
    EXPECT_EQ(body["tags"], Json({{"deviceIdentifier", "[Filtered]"}, {"tenantUid", "tenant-uid"}}));
    EXPECT_EQ(body["stackTrace"], "#0 here");
}

TEST(CrashReporterFilter, AGiftCardCvcLeavesFiltered) {
    CrashReport report;
    report.message = "GET /giftcards/N?extensionCode=PAYEX_GIFTCARD&cvc=123 failed";
    report.extra.insert("cvc", "123");
    report.extra.insert("PAYEX_GIFTCARD_CVC", "456");
    report.extra.insert("cardNumber", "N");
    const CrashReport sent = CrashReporter::withoutSecrets(report);
    EXPECT_EQ(sent.message, "GET /giftcards/N?extensionCode=PAYEX_GIFTCARD&cvc=[Filtered] failed");
    EXPECT_EQ(sent.extra.value("cvc"), "[Filtered]");
    EXPECT_EQ(sent.extra.value("PAYEX_GIFTCARD_CVC"), "[Filtered]");
    EXPECT_EQ(sent.extra.value("cardNumber"), "N");
}

TEST(HttpCrashReporter, AnUnreachableAddressIsDroppedWithoutDisturbingTheCaller) {
    HttpCrashReporter client{QUrl("http://127.0.0.1:1/reports")};
    client.report(std::make_exception_ptr(std::runtime_error("boom")), {});
    QTest::qWait(100); // the failed post ends inside the client
    SUCCEED();
}

TEST(AutoUpdater, SetsTheFeedChecksAndSchedulesOnlyWhereUpdatesApply) {
    struct Case {
        BuildStageENUM stage;
        bool disabled;
        QStringList calls;
    };
    const QStringList development = {"setFeedURL https://updates.example/dist/palvik/development/appcast.xml",
                                     "checkForUpdates inBackground=true", "setScheduledCheckInterval 3600"};
    const Case cases[] = {
        {BuildStageENUM::development, false, development},
        {BuildStageENUM::beta,
         false,
         {"setFeedURL https://updates.example/dist/palvik/beta/appcast.xml",
          "checkForUpdates inBackground=true", "setScheduledCheckInterval 3600"}},
        {BuildStageENUM::developer, false, {}},
        {BuildStageENUM::development, true, {}},
        {BuildStageENUM::production, true, {}},
    };
    for (const Case &c : cases) {
        RecordingAutoUpdater updater;
        runTask(initAutoUpdater(updater, c.stage, c.disabled, "https://updates.example"));
        EXPECT_EQ(updater.calls(), c.calls)
            << enumValue(c.stage)->toStdString() << " disabled=" << c.disabled;
    }
}

} // namespace
