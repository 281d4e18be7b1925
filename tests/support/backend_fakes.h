// Fakes for tests against the backend: the device context and network status of start-up, a
// middleware that records every hook it gets, a fixture that installs them around a stand-in
// server, one that adds the API clients, and the answers a stand-in serves.
#pragma once

#include "api/api_clients.h"
#include "api/api_config.h"
#include "api/device_context.h"
#include "core/app_exception.h"
#include "core/token_refresh_notifier.h"
#include "core/user_manager.h"
#include "http/certificate_warm_up.h"
#include "http/middleware_contract.h"
#include "http/network_status.h"
#include "support/recording_crash_reporter.h"
#include "support/stand_in_server.h"

#include <QByteArray>
#include <QStringList>
#include <QUrlQuery>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace palvik::test {

class FakeDeviceContext final : public DeviceContext {
public:
    QString url;
    QString onboardingUid = QStringLiteral("link-1");
    QString version = QStringLiteral("v2");
    QString agent = QStringLiteral("Palvik-Client/1.2.3 b45");
    QString device = QStringLiteral("device-1");
    QString refresh = QStringLiteral("refresh-1");
    bool deviceValid = true;
    QString access = QStringLiteral("access-1");
    bool accessValid = true;
    QStringList savedDeviceTokens;
    // Set: saveAccessToken fails with it and keeps the old token, as a storage without a
    // machine key does.
    std::exception_ptr accessTokenSaveFailure;
    // The device information; while not held, its reads fail as the real context's do.
    bool holdsDeviceInformation = true;
    QString tenant = QStringLiteral("tenant-1");
    QString store = QStringLiteral("store-1");
    QString organization = QStringLiteral("organization-1");
    QString defaultWarehouse = QStringLiteral("warehouse-1");
    QString defaultReturnWarehouse = QStringLiteral("return-warehouse-1");
    QString currency = QStringLiteral("NOK");
    qint64 parkedOrderLifespanDays = 0;
    std::optional<QString> centralWarehouse;

    QString environmentUrl() const override { return url; }
    QString environmentVersion() const override { return version; }
    QString userAgent() const override { return agent; }
    QString deviceToken() const override { return device; }
    QString deviceRefreshToken() const override { return refresh; }
    bool isDeviceTokenValid() const override { return deviceValid; }
    QString accessToken() const override { return access; }
    bool isAccessTokenValid() const override { return accessValid; }
    QString currentOnboardingUid() const override { return onboardingUid; }
    // A token for another link than the current one is recorded, and the current one keeps its own.
    QCoro::Task<> saveDeviceToken(QString linkUid, QString token) override {
        savedDeviceTokens << (linkUid == onboardingUid ? token : linkUid + ":" + token);
        if (linkUid != onboardingUid) co_return;
        device = token;
        deviceValid = true;
        co_return;
    }
    QCoro::Task<> saveAccessToken(QString token) override {
        if (accessTokenSaveFailure) std::rethrow_exception(accessTokenSaveFailure);
        access = token;
        accessValid = true;
        co_return;
    }
    QString tenantUid() const override { return held(tenant); }
    QString storeUid() const override { return held(store); }
    QString organizationUid() const override { return held(organization); }
    QString defaultWarehouseUid() const override { return held(defaultWarehouse); }
    QString defaultReturnWarehouseUid() const override { return held(defaultReturnWarehouse); }
    QString currencyCode() const override { return held(currency); }
    qint64 defaultParkedOrderLifespanDays() const override { return held(parkedOrderLifespanDays); }
    std::optional<QString> centralWarehouseUid() const override { return held(centralWarehouse); }

private:
    template <typename T> const T &held(const T &value) const {
        if (!holdsDeviceInformation) throw noDeviceInformationError();
        return value;
    }
};

class FakeNetworkStatus final : public NetworkStatus {
public:
    bool online = true;
    int failedRequests = 0;
    bool hasInternetConnection() const override { return online; }
    void notifyFailedHttpRequest() override { ++failedRequests; }
};

// Writes "name:request#id", "name:response#id:status", "name:error#id", "name:failure#id" to a
// shared log; can fail in its request or failure hook.
class RecordingMiddleware final : public MiddlewareContract {
public:
    RecordingMiddleware(QString name, std::shared_ptr<QStringList> log)
        : name_(std::move(name)), log_(std::move(log)) {}

    std::exception_ptr failInRequest;
    bool failInFailure = false;
    QList<std::exception_ptr> failures;
    QList<HttpHeaders> seenHeaders;
    QList<Method> seenMethods;

    QCoro::Task<> interceptRequest(RequestData &request) override {
        log_->append(QStringLiteral("%1:request#%2").arg(name_).arg(request.id));
        seenHeaders << request.headers;
        seenMethods << request.method;
        if (failInRequest) std::rethrow_exception(failInRequest);
        co_return;
    }
    QCoro::Task<> interceptResponse(const RequestData &request, const ResponseData &response) override {
        log_->append(QStringLiteral("%1:response#%2:%3").arg(name_).arg(request.id).arg(response.statusCode));
        co_return;
    }
    QCoro::Task<bool> interceptError(RequestData &request) override {
        log_->append(QStringLiteral("%1:error#%2").arg(name_).arg(request.id));
        co_return false;
    }
    QCoro::Task<> interceptFailure(const RequestData &request, std::exception_ptr error) override {
        log_->append(QStringLiteral("%1:failure#%2").arg(name_).arg(request.id));
        failures << error;
        if (failInFailure) throw std::runtime_error("logger broke");
        co_return;
    }

private:
    QString name_;
    std::shared_ptr<QStringList> log_;
};

// A stand-in backend behind "/v2", with the device and network seams installed, the refusal
// flags fresh and a recording crash reporter.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.url = server.baseUrl();
        DeviceContext::install(&device);
        NetworkStatus::install(&network);
        TokenRefreshNotifier::instance().resetForTesting();
        TokenRefreshNotifier::instance().init();
        CertificateWarmUp::instance().resetForTesting();
        UserManager::instance().clearUser();
    }
    void TearDown() override {
        DeviceContext::install(nullptr);
        NetworkStatus::install(nullptr);
        TokenRefreshNotifier::instance().resetForTesting();
        UserManager::instance().clearUser();
    }

    StandInServer server;
    FakeDeviceContext device;
    FakeNetworkStatus network;
    RecordingCrashReporter crashes;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
};

// A record's own writing as the answer: the reader must take back exactly the same record.
template <typename Record> QByteArray answerOf(const Record &record = {}) {
    return QByteArray::fromStdString(record.toJson().dump());
}
// A list answer of count items, each its record's own writing with the uid member set to
// prefix + its number (from first on).
template <typename Page, typename Item>
nlohmann::json pageAnswer(int count, const char *uidKey, const std::string &prefix, int first = 0) {
    nlohmann::json page = nlohmann::json::parse(answerOf<Page>().toStdString());
    page["items"] = nlohmann::json::array();
    const nlohmann::json item = nlohmann::json::parse(answerOf<Item>().toStdString());
    for (int i = 0; i < count; ++i) {
        page["items"].push_back(item);
        page["items"].back()[uidKey] = prefix + std::to_string(first + i);
    }
    return page;
}

// The same with the paging's total count set.
template <typename Page, typename Item>
QByteArray pageAnswerOf(int count, qint64 totalCount, const char *uidKey, const std::string &prefix,
                        int first = 0) {
    nlohmann::json page = pageAnswer<Page, Item>(count, uidKey, prefix, first);
    page["paging"]["totalCount"] = totalCount;
    return QByteArray::fromStdString(page.dump());
}

// A backend that holds total items and serves at most maxPerPage a page whatever page size is
// asked for, by the request's pageNumber; page(count, first) writes one answer.
inline std::function<ScriptedAnswer(const RecordedRequest &)>
cappedPages(int total, int maxPerPage, std::function<QByteArray(int count, int first)> page) {
    return [=](const RecordedRequest &request) {
        const int number = QUrlQuery(request.query).queryItemValue(QStringLiteral("pageNumber")).toInt();
        const int first = (number - 1) * maxPerPage;
        return ScriptedAnswer::json(200, page(std::clamp(total - first, 0, maxPerPage), first));
    };
}

// BackendTest with the API clients over the stand-in, each with a recording middleware.
class CoreApiEndpointsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create([this] { return std::make_shared<RecordingMiddleware>("log", log); });
    }
    std::unique_ptr<ApiClients> clients;
};

} // namespace palvik::test
