// A device storage over a temporary folder, a fake clock, a fixed machine key and recorded
// platform preferences, with helpers for the file's bytes and stored records.
#pragma once

#include "app/device_storage.h"
#include "app/platform_preferences.h"
#include "app/token_protection.h"
#include "support/developer_log_capture.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace palvik::test {

class FakePlatformPreferences final : public PlatformPreferences {
public:
    QMap<QString, QString> values;
    std::optional<QString> getString(const QString &key) const override {
        if (!values.contains(key)) return std::nullopt;
        return values.value(key);
    }
    QCoro::Task<> remove(QString key) override {
        values.remove(key);
        co_return;
    }
};

class DeviceStorageFixture : public ::testing::Test {
protected:
    // 2025-12-15 09:00:00 UTC, 10:00 in Oslo.
    static constexpr const char *startUid = "1765789200000";

    QString filePath() const { return QDir(tmp.path()).filePath(QStringLiteral("local_storage.json")); }
    QByteArray fileBytes() const {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFileBytes(const QByteArray &bytes) {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The file as the storage writes it: one key, "data", whose text is the record.
    static QByteArray fileHolding(const std::string &recordText) {
        return QByteArray::fromStdString(nlohmann::ordered_json{{"data", recordText}}.dump());
    }
    void writeRecord(const nlohmann::ordered_json &record) { writeFileBytes(fileHolding(record.dump())); }
    // The record text in the file.
    nlohmann::ordered_json storedRecord() const {
        const auto file = nlohmann::ordered_json::parse(fileBytes().toStdString());
        return nlohmann::ordered_json::parse(file.at("data").get<std::string>());
    }

    std::unique_ptr<DeviceStorage> makeStorage(TokenProtection &with) {
        return std::make_unique<DeviceStorage>(tmp.path(), platform, with, package);
    }
    std::unique_ptr<DeviceStorage> makeStorage() { return makeStorage(protection); }
    std::unique_ptr<DeviceStorage> open() {
        auto storage = makeStorage();
        runTask(storage->init());
        return storage;
    }

    // A valid link's stored form with plain tokens.
    static nlohmann::ordered_json link(const std::string &uid, const std::string &token = "token-",
                                       const std::string &tenant = "Tenant") {
        return {{"onboardingUid", uid},
                {"tenantName", tenant},
                {"storeName", "Store " + uid},
                {"deviceToken", token.empty() ? "" : token + uid},
                {"deviceRefreshToken", "refresh-" + uid},
                {"deviceIdentifier", "identifier-" + uid},
                {"environmentUrl", "https://backend.example"},
                {"environmentVersion", "v2"},
                {"environment", "production"},
                {"createdAt", "2025-01-02T03:04:05.006"}};
    }

    // Run at the end of every test: no token and no device identifier reached the development log.
    void TearDown() override {
        for (const QString &line : logs.lines())
            for (const QString &secret : secrets)
                EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }

    // What the development log must never hold; tests add their own.
    QStringList secrets{"token-", "refresh-", "identifier-"};
    QTemporaryDir tmp;
    FakeTimeSource clock;
    DeveloperLogCapture logs;
    FakePlatformPreferences platform;
    MachineTokenProtection protection{QByteArray("machine-a")};
    PackageInfo package{QStringLiteral("2.0.0"), QStringLiteral("7"), QStringLiteral("DEVELOPMENT")};
};

} // namespace palvik::test
