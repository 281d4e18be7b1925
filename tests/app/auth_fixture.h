// A device manager over a temporary storage whose links point at a stand-in backend, the real
// HTTP stacks and repositories over it, a counting terminal link factory, and the answers the
// device calls get.
#pragma once

#include "api/api_clients.h"
#include "api/gen/device_info_response_schema.h"
#include "app/device_manager.h"
#include "app/device_storage_fixture.h"
#include "auth/auth_cubit.h"
#include "core/token_refresh_notifier.h"
#include "core/user_manager.h"
#include "data/models/client_model_seams.h"
#include "data/repository/repositories.h"
#include "data/repository/pay_ex.h"
#include "http/certificate_warm_up.h"
#include "l10n/localization_scope.h"
#include "support/backend_fakes.h"
#include "support/stand_in_server.h"

namespace palvik::test {

// A JWT that expires an hour after the fake clock's start.
inline QString validToken(const QByteArray &subject) {
    const auto url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray payload = R"({"sub":")" + subject + R"(","exp":1765792800})";
    return QString::fromLatin1(QByteArray(R"({"alg":"HS256"})").toBase64(url) + '.' + payload.toBase64(url) +
                               ".sig");
}

class CountingPayExFactory final : public PayExFactory {
public:
    int creates = 0;
    bool connectFails = true;
    // Of every link made.
    std::shared_ptr<int> disconnects = std::make_shared<int>(0);
    std::unique_ptr<PayEx> create(CoreApi &, ErrorHandler, HeartbeatFailureHandler,
                                  PayExConfig config) override {
        ++creates;
        lastConfig = config;
        return std::make_unique<Link>(connectFails, disconnects);
    }
    PayExConfig lastConfig;

private:
    struct Link final : PayEx {
        Link(bool fails, std::shared_ptr<int> disconnects) : fails_(fails), disconnects_(std::move(disconnects)) {}
        QCoro::Task<> connect() override {
            if (fails_) throw AppException("SocketException", "terminal unreachable");
            co_return;
        }
        QCoro::Task<> reconnection() override { co_return; }
        QCoro::Task<> disconnect() override {
            ++*disconnects_;
            co_return;
        }
        bool fails_;
        std::shared_ptr<int> disconnects_;
    };
};

struct DeviceAnswer {
    bool payexTill = false;
    QString terminalPort = "8080";
    QString terminalIp = "10.0.0.9";
    bool centralWarehouse = false;
    QString deviceName = "Till PC";
};

inline QByteArray deviceInfoAnswer(const DeviceAnswer &a = {}) {
    api::DeviceInfoResponseSchema device;
    device.name = a.deviceName;
    device.tenantInfo.tenantUid = "tenant-uid";
    device.tenantInfo.name = "Brenmark";
    device.storeInfo.emplace();
    device.storeInfo->storeUid = "store-uid";
    device.storeInfo->name = "Oslo";
    device.tillInfo.tillUid = "till-uid";
    device.tillInfo.name = "Front";
    device.tillInfo.tillNumber = 3;
    if (a.payexTill) {
        device.tillInfo.paymentTerminal = api::TillPaymentTerminalENUM::payex;
        const auto setting = [](api::TillSettingKeyENUM key, QString value) {
            api::TillSettingSchema s;
            s.key = key;
            s.value = std::move(value);
            return s;
        };
        device.tillInfo.settings = {
            setting(api::TillSettingKeyENUM::payexCommandQueue, "amqps://user:pw@broker.example/vhost"),
            setting(api::TillSettingKeyENUM::payexTerminalIp, a.terminalIp),
            setting(api::TillSettingKeyENUM::payexTerminalPort, a.terminalPort)};
    }
    if (a.centralWarehouse) {
        api::TenantExtensionSchema extension;
        extension.extensionCode = api::ExtensionCodeENUM::centralWarehouse;
        extension.active = true;
        extension.tenantExtensionUid = "ext-1";
        device.tenantInfo.extensions = {extension};
    }
    return answerOf(device);
}

class AuthFixture : public DeviceStorageFixture {
protected:
    void SetUp() override {
        NetworkStatus::install(&network);
        TokenRefreshNotifier::instance().resetForTesting();
        TokenRefreshNotifier::instance().init();
        CertificateWarmUp::instance().resetForTesting();
        UserManager::instance().clearUser();
        installClientModelSeams();
        secrets << validToken("device-1") << validToken("device-2") << validToken("access");
    }
    void TearDown() override {
        cubit.reset();
        repositories.reset();
        clients.reset();
        manager.reset();
        NetworkStatus::install(nullptr);
        TokenRefreshNotifier::instance().resetForTesting();
        UserManager::instance().clearUser();
        DeviceStorageFixture::TearDown();
    }

    nlohmann::ordered_json standInLink(const std::string &uid) const {
        nlohmann::ordered_json l = link(uid);
        l["deviceToken"] = validToken(QByteArray::fromStdString("device-" + uid)).toStdString();
        l["environmentUrl"] = server.baseUrl().toStdString();
        return l;
    }
    // Opens the manager on the links given (the first current) and builds the stacks over them.
    void open(const nlohmann::ordered_json &links) {
        nlohmann::ordered_json record = {{"deviceOnboardingDataList", links}};
        if (!links.empty()) record["currentOnboardingUid"] = links[0]["onboardingUid"];
        writeRecord(record);
        storage = makeStorage();
        manager = std::make_unique<DeviceManager>(*storage);
        runTask(manager->init());
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients, payEx);
    }
    // Creates the holder (which starts onInit) and records every status it enters.
    AuthCubit &makeCubit() {
        cubit =
            std::make_unique<AuthCubit>(*manager, repositories->deviceRepository(),
                                        repositories->payexRepository(), repositories->extensionRepository());
        cubit->listen(nullptr, [this](const AuthState &, const AuthState &s) { statuses << s.status; });
        return *cubit;
    }
    bool waitForStatus(AuthStatus status) {
        return QTest::qWaitFor([&] { return cubit->state().status == status; }, 5000);
    }
    QStringList requestLines() const {
        QStringList out;
        for (const RecordedRequest &r : server.requests())
            out << r.requestLine();
        return out;
    }

    LocalizationScope english{Locale("en")};
    StandInServer server;
    FakeNetworkStatus network;
    RecordingCrashReporter crashes;
    std::shared_ptr<CountingPayExFactory> payEx = std::make_shared<CountingPayExFactory>();
    std::unique_ptr<DeviceStorage> storage;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
    std::unique_ptr<AuthCubit> cubit;
    QList<AuthStatus> statuses;
};

} // namespace palvik::test
