// The device storage: its bytes on disk, the start-up repair and carry-over, failed opens and
// writes, and the machine-bound protection of the tokens.
#include "app/device_storage_fixture.h"
#include "core/app_exception.h"
#include "support/file_size_limit.h"

#include <sys/stat.h>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

std::string emptyRecord(const std::string &uid, const std::string &createdAt) {
    return R"({"currentOnboardingUid":")" + uid + R"(","deviceOnboardingDataList":[{"onboardingUid":")" +
           uid +
           R"(","tenantUid":"","tenantName":"","storeUid":"","storeName":"","tillUid":"","tillName":"",)"
           R"("tillNumber":"","deviceToken":"","deviceRefreshToken":"","deviceName":"","deviceIdentifier":"",)"
           R"("environmentUrl":"","environmentVersion":"","apiVersion":"","environment":"unknown",)"
           R"("touchMode":false,"createdAt":")" +
           createdAt +
           R"(","lastUsed":{"productLabelType":null,"downloadDirectoryPath":null}}],)"
           R"("accessToken":"","labFeaturesEnabled":false,"appVersion":"2.0.0"})";
}

QStringList uidsOf(const DeviceData &data) {
    QStringList uids;
    for (const auto &l : data.deviceOnboardingDataList)
        uids << l.onboardingUid;
    return uids;
}

} // namespace

class DeviceStorageTest : public DeviceStorageFixture {
protected:
    void SetUp() override {
        secrets << "access-plain"
                << "foreign-token"
                << "secret-access"
                << "old-token"
                << "old-access"
                << "id-1";
    }
};

TEST_F(DeviceStorageTest, AFreshFolderGetsAnEmptyRecordAndTheSecondStartANewUid) {
    auto first = open();
    EXPECT_EQ(fileBytes(), fileHolding(emptyRecord(startUid, "2025-12-15T10:00:00.000")));
    EXPECT_FALSE(first->data()->hasOnboardingData());

    // The empty current link is not valid and nothing else is: a fresh record replaces it.
    clock.advanceMicroseconds(5001);
    open();
    EXPECT_EQ(fileBytes(), fileHolding(emptyRecord("1765789200005", "2025-12-15T10:00:00.005001")));
}

TEST_F(DeviceStorageTest, ACurrentLinkWithoutTokenGivesWayToTheFirstValidLink) {
    writeRecord({{"currentOnboardingUid", "1"},
                 {"deviceOnboardingDataList", Json::array({link("1", ""), link("2"), link("3")})},
                 {"appVersion", "1.0.0"}});
    auto storage = open();
    const DeviceData &data = *storage->data();
    EXPECT_EQ(data.currentOnboardingUid, "2");
    EXPECT_EQ(uidsOf(data), QStringList({"2", "3"}));
    EXPECT_EQ(data.appVersion, "2.0.0");
    EXPECT_EQ(data.currentOnboardingData().deviceToken, "token-2");
    EXPECT_EQ(data.currentOnboardingData().createdAt.toIso8601(), "2025-01-02T03:04:05.006");
    EXPECT_EQ(storedRecord()["currentOnboardingUid"], "2");
}

TEST_F(DeviceStorageTest, LinksSharingAUidMergeAtTheFirstPlaceWithTheLastContent) {
    writeRecord({{"currentOnboardingUid", "2"},
                 {"deviceOnboardingDataList",
                  Json::array({link("1", "token-", "Old"), link("2"), link("1", "token-", "New")})}});
    auto storage = open();
    const DeviceData &data = *storage->data();
    EXPECT_EQ(uidsOf(data), QStringList({"1", "2"}));
    EXPECT_EQ(data.deviceOnboardingDataList[0].tenantName, "New");
    EXPECT_EQ(data.currentOnboardingUid, "2");
}

TEST_F(DeviceStorageTest, MissingKeysReadAsTheirDefaults) {
    Json l = link("1");
    l.erase("deviceRefreshToken");
    l.erase("environment");
    l.erase("createdAt");
    l["lastUsed"] = {{"productLabelType", "BARCODE_NAME_SKU_PRICE"}, {"downloadDirectoryPath", "/tmp/x"}};
    writeRecord({{"currentOnboardingUid", "1"}, {"deviceOnboardingDataList", Json::array({l})}});
    auto storage = open();
    const DeviceOnboardingData current = storage->data()->currentOnboardingData();
    EXPECT_EQ(current.deviceRefreshToken, "identifier-1");
    EXPECT_EQ(current.environment, EnvironmentENUM::unknown);
    EXPECT_FALSE(current.touchMode);
    EXPECT_EQ(current.createdAt, clock.now());
    EXPECT_EQ(current.lastUsed.productLabelType, api::LabelTypeENUM::barcodeNameSkuPrice);
    EXPECT_EQ(current.lastUsed.downloadDirectoryPath, "/tmp/x");
    EXPECT_FALSE(storage->data()->labFeaturesEnabled);
}

TEST_F(DeviceStorageTest, AnUnreadableRecordIsReplacedByAnEmptyOne) {
    struct Case {
        const char *name;
        Json change;
    };
    const Case cases[] = {{"unknown environment", {{"environment", "test"}}},
                          {"number for a text", {{"tenantName", 5}}},
                          {"no date", {{"createdAt", "yesterday"}}}};
    for (const Case &c : cases) {
        Json l = link("1");
        l.update(c.change);
        writeRecord({{"currentOnboardingUid", "1"}, {"deviceOnboardingDataList", Json::array({l})}});
        logs.lines().clear();
        auto storage = makeStorage();
        runTask(storage->init());
        EXPECT_EQ(fileBytes(), fileHolding(emptyRecord(startUid, "2025-12-15T10:00:00.000"))) << c.name;
        EXPECT_EQ(logs.lines().filter("[DeviceStorage] Error reading onboarding data: ").size(), 1) << c.name;
    }
    // A label type the client does not know is only none.
    Json l = link("1");
    l["lastUsed"] = {{"productLabelType", "SOMETHING_ELSE"}, {"downloadDirectoryPath", nullptr}};
    writeRecord({{"currentOnboardingUid", "1"}, {"deviceOnboardingDataList", Json::array({l})}});
    EXPECT_EQ(open()->data()->currentOnboardingData().lastUsed, LastUsedData{});
}

TEST_F(DeviceStorageTest, LegacyKeysBecomeOneLinkAndLeaveOnlyData) {
    struct Case {
        const char *name;
        Json file;
        bool migrates;
        const char *environmentVersion;
    };
    const Case cases[] = {
        {"with version",
         {{"device_identifier", "id-1"},
          {"environment_url", "https://old.example"},
          {"device_token", "old-token"},
          {"environment_version", "v3"},
          {"access_token", "old-access"},
          {"device_environment", "stage"},
          {"lab_features_enabled", true},
          {"touch_mode", true}},
         true,
         "v3"},
        {"without version",
         {{"device_identifier", "id-1"},
          {"environment_url", "https://old.example"},
          {"device_token", "old-token"}},
         true,
         "v2"},
        {"empty token",
         {{"device_identifier", "id-1"}, {"environment_url", "https://old.example"}, {"device_token", ""}},
         false,
         ""},
    };
    for (const Case &c : cases) {
        writeFileBytes(QByteArray::fromStdString(c.file.dump()));
        auto storage = open();
        const Json file = Json::parse(fileBytes().toStdString());
        const DeviceData &data = *storage->data();
        EXPECT_EQ(data.appVersion, "2.0.0") << c.name;
        if (!c.migrates) {
            // Nothing is carried over, so nothing is cleared: an empty record beside the old keys.
            Json expected = c.file;
            expected["data"] = emptyRecord(startUid, "2025-12-15T10:00:00.000");
            EXPECT_EQ(fileBytes(), QByteArray::fromStdString(expected.dump())) << c.name;
            continue;
        }
        EXPECT_EQ(file.size(), 1u) << c.name;
        ASSERT_TRUE(file.contains("data")) << c.name;
        ASSERT_EQ(data.deviceOnboardingDataList.size(), 1) << c.name;
        const DeviceOnboardingData &l = data.deviceOnboardingDataList[0];
        EXPECT_EQ(data.currentOnboardingUid, l.onboardingUid);
        EXPECT_EQ(l.environmentUrl, "https://old.example");
        EXPECT_EQ(l.environmentVersion, c.environmentVersion) << c.name;
        EXPECT_EQ(l.deviceToken, "old-token");
        // The device information read after start fills these in.
        EXPECT_EQ(l.deviceIdentifier, "");
        EXPECT_EQ(l.deviceRefreshToken, "");
        const bool full = c.file.contains("touch_mode");
        EXPECT_EQ(l.touchMode, full) << c.name;
        EXPECT_EQ(l.environment, full ? EnvironmentENUM::stage : EnvironmentENUM::unknown) << c.name;
        EXPECT_EQ(data.accessToken, full ? "old-access" : "") << c.name;
        EXPECT_EQ(data.labFeaturesEnabled, full) << c.name;
        EXPECT_FALSE(fileBytes().contains("old-token")) << c.name;
    }
}

TEST_F(DeviceStorageTest, WithoutAMachineIdTheLegacyKeysStayByteForByte) {
    const QByteArray legacy = R"({"device_identifier":"id-1","environment_url":"https://old.example",)"
                              R"("device_token":"old-token","access_token":"old-access"})";
    writeFileBytes(legacy);
    MachineTokenProtection keyless(std::nullopt);
    auto storage = makeStorage(keyless);
    EXPECT_THROW(runTask(storage->init()), AppException);
    EXPECT_EQ(fileBytes(), legacy);
    EXPECT_FALSE(storage->data());

    // With the key the same file is carried over, its tokens sealed.
    auto carried = open();
    EXPECT_EQ(carried->data()->currentOnboardingData().deviceToken, "old-token");
    EXPECT_EQ(Json::parse(fileBytes().toStdString()).size(), 1u);
    EXPECT_TRUE(TokenProtection::isProtected(
        QString::fromStdString(storedRecord()["accessToken"].get<std::string>())));
}

TEST_F(DeviceStorageTest, AStartNarrowsAFolderAndFileOpenToOtherAccounts) {
    const auto modeOf = [](const QString &path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 07777;
    };
    const mode_t umask = ::umask(022);
    open();
    ASSERT_EQ(::chmod(QFile::encodeName(filePath()).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    logs.lines().clear();
    auto storage = open();
    EXPECT_EQ(modeOf(tmp.path()), 0770u);
    EXPECT_EQ(modeOf(filePath()), 0660u);
    EXPECT_EQ(logs.lines().filter("[DeviceStorage] Storage open to other accounts, narrowed: "),
              QStringList({"[DeviceStorage] Storage open to other accounts, narrowed: " + tmp.path() + ": 0755 -> 0770",
                           "[DeviceStorage] Storage open to other accounts, narrowed: " + filePath() +
                               ": 0644 -> 0660"}));
    runTask(storage->saveAccessToken("short"));
    EXPECT_EQ(modeOf(filePath()), 0660u);
    ::umask(umask);
}

TEST_F(DeviceStorageTest, AFileThatIsNoObjectOrADataThatIsNoTextFailsAndStaysAsItWas) {
    for (const QByteArray &bytes :
         {QByteArray("[]"), QByteArray(R"({"data":{}})"), QByteArray("{\"data\":")}) {
        writeFileBytes(bytes);
        auto storage = makeStorage();
        EXPECT_THROW(runTask(storage->init()), AppException) << bytes.constData();
        EXPECT_EQ(fileBytes(), bytes);
        EXPECT_FALSE(storage->data());
        EXPECT_THROW(runTask(storage->saveAccessToken("x")), AppException);
    }
}

TEST_F(DeviceStorageTest, AFailedWriteKeepsTheRecordAndTheFileAsTheyWere) {
    auto storage = open();
    const QByteArray before = fileBytes();
    const DeviceData record = *storage->data();
    {
        FileSizeLimit limit(before.size() + 100);
        EXPECT_THROW(runTask(storage->saveAccessToken(QString(4000, u'a'))), AppException);
    }
    EXPECT_EQ(*storage->data(), record);
    EXPECT_EQ(fileBytes(), before);
    // The store behind it agrees too: the next write carries no trace of the failed one.
    runTask(storage->saveAccessToken("short"));
    EXPECT_EQ(storedRecord()["labFeaturesEnabled"], false);
    EXPECT_EQ(storage->data()->accessToken, "short");
}

TEST_F(DeviceStorageTest, PlatformRecordIsCarriedToTheFileAndItsKeyGoesAtTheNextStart) {
    Json record = {{"currentOnboardingUid", "9"}, {"deviceOnboardingDataList", Json::array({link("9")})}};
    platform.values["data"] = QString::fromStdString(record.dump());
    open();
    EXPECT_EQ(storedRecord()["currentOnboardingUid"], "9");
    EXPECT_TRUE(platform.values.contains("data"));
    open();
    EXPECT_FALSE(platform.values.contains("data"));
}

TEST_F(DeviceStorageTest, LinkOperationsWriteThroughAndAnUnknownUidWritesNothing) {
    auto storage = open();
    DeviceOnboardingData added = DeviceOnboardingData::create("42");
    runTask(storage->addOnboardingData(added));
    runTask(storage->updateCurrentOnboardingUid("42"));
    EXPECT_EQ(storedRecord()["currentOnboardingUid"], "42");
    EXPECT_EQ(storedRecord()["deviceOnboardingDataList"].size(), 2u);

    const QByteArray before = fileBytes();
    logs.lines().clear();
    runTask(storage->updateOnboardingData("nope", added));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(
        logs.lines(),
        QStringList(
            {"[DeviceStorage] Error: Attempted to update non-existent onboarding data with UID: nope"}));

    // Removing the current link keeps its uid; reading it then gives an empty unsaved link.
    runTask(storage->removeOnboardingData("42"));
    EXPECT_EQ(storage->data()->currentOnboardingUid, "42");
    logs.lines().clear();
    EXPECT_EQ(storage->data()->currentOnboardingData().onboardingUid, "42");
    EXPECT_EQ(logs.lines(),
              QStringList({QStringLiteral("[DeviceData] Error: Could not find onboarding data for UID: "
                                          "42\nAvailable UIDs: [%1]")
                               .arg(startUid)}));

    runTask(storage->clear());
    EXPECT_EQ(storage->data()->deviceOnboardingDataList.size(), 1);
    EXPECT_THROW(runTask(storage->init()), AppException); // once per storage
}

// Protection of the tokens.

TEST_F(DeviceStorageTest, TokensAreStoredSealedAndReadBack) {
    writeRecord({{"currentOnboardingUid", "1"},
                 {"deviceOnboardingDataList", Json::array({link("1")})},
                 {"accessToken", "access-plain"}});
    // A plain token of an older version is used as it is ...
    auto storage = open();
    EXPECT_EQ(storage->data()->accessToken, "access-plain");
    // ... and the write of the start seals it, with the refresh token and the identifier.
    const QByteArray bytes = fileBytes();
    for (const char *secret : {"access-plain", "token-1", "refresh-1", "identifier-1"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    const Json stored = storedRecord();
    EXPECT_TRUE(
        TokenProtection::isProtected(QString::fromStdString(stored["accessToken"].get<std::string>())));
    // Sealing twice never gives the same text: each token gets its own nonce.
    EXPECT_NE(protection.protect("same"), protection.protect("same"));
    EXPECT_EQ(protection.protect(""), "");

    auto reopened = open();
    EXPECT_EQ(*reopened->data(), *storage->data());
    EXPECT_EQ(reopened->data()->currentOnboardingData().deviceRefreshToken, "refresh-1");
}

TEST_F(DeviceStorageTest, ATokenSealedOnAnotherMachineReadsAsEmptyWithoutItsValue) {
    MachineTokenProtection other(QByteArray("machine-b"));
    const QString sealed = other.protect("foreign-token");
    writeRecord({{"currentOnboardingUid", "1"},
                 {"deviceOnboardingDataList", Json::array({link("1")})},
                 {"accessToken", sealed.toStdString()}});
    logs.lines().clear();
    auto storage = open();
    EXPECT_EQ(storage->data()->accessToken, "");
    // The file written by hand is narrowed first, which logs a line of its own.
    QStringList lines = logs.lines().filter("[DeviceStorage]");
    lines.removeIf([](const QString &line) { return line.contains("narrowed"); });
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0].contains(sealed.mid(11, 10)));
    EXPECT_FALSE(lines[0].contains("foreign"));
}

TEST_F(DeviceStorageTest, WithoutAMachineIdSavingATokenFailsAndTheFileHoldsNone) {
    MachineTokenProtection keyless(std::nullopt);
    auto storage = makeStorage(keyless);
    runTask(storage->init()); // an empty record holds no token
    const QByteArray before = fileBytes();
    try {
        runTask(storage->saveAccessToken("secret-access"));
        ADD_FAILURE() << "saving a token without a key succeeded";
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().contains("machine id")) << e.what();
        EXPECT_FALSE(e.message().contains("secret-access"));
    }
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(storage->data()->accessToken, "");
}

TEST(DeviceStorageFolder, KeepsThePalvikNameWithTheStage) {
    qputenv("PALVIK_DATA_FOLDER", "/data");
    EXPECT_EQ(DeviceStorage::folderFor(BuildStageENUM::production), "/data/Palvik/Palvik");
    EXPECT_EQ(DeviceStorage::folderFor(BuildStageENUM::development), "/data/Palvik/Palvik Development");
    EXPECT_EQ(DeviceStorage::folderFor(BuildStageENUM::developer), "/data/Palvik/Palvik Development");
    EXPECT_EQ(DeviceStorage::folderFor(BuildStageENUM::beta), "/data/Palvik/Palvik Beta");
    qunsetenv("PALVIK_DATA_FOLDER");
    EXPECT_EQ(DeviceStorage::folderFor(buildStage()), "/var/lib/Palvik/Palvik Development");
}
