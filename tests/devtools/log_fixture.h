// A stand-in backend with the three real HTTP stacks over it, feeding the process's HTTP log,
// and helpers that make logged exchanges: real calls, failed ones and entries added directly.
#pragma once

#include "core/time_source.h"
#include "http/http_log_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QTest>

namespace palvik::test {

class LoggedBackend {
public:
    LoggedBackend() {
        device.url = server.baseUrl();
        DeviceContext::install(&device);
        NetworkStatus::install(&network);
        HTTPLogRepository &log = HTTPLogRepository::instance();
        log.setEnabled(true);
        log.clear();
        ApiSpecDetails spec;
        spec.baseAddress = base();
        spec.operations = {
            {.path = QStringLiteral("/tenants/{tenantUid}/orders"),
             .method = QStringLiteral("GET"),
             .summary = QStringLiteral("Search orders")},
            {.path = QStringLiteral("/tenants/{tenantUid}/sales"),
             .method = QStringLiteral("GET"),
             .summary = QStringLiteral("List ORDERS by sale")},
            {.path = QStringLiteral("/tenants/{tenantUid}/receipts"),
             .method = QStringLiteral("POST"),
             .summary = QStringLiteral("Create receipt")},
        };
        log.setApiSpecDetails(spec);
        clients = ApiClients::create();
        flush();
    }
    ~LoggedBackend() {
        HTTPLogRepository &log = HTTPLogRepository::instance();
        log.setEnabled(true);
        log.clear();
        log.setApiSpecDetails(std::nullopt);
        DeviceContext::install(nullptr);
        NetworkStatus::install(nullptr);
        flush();
    }

    QString base() const { return server.baseUrl() + QStringLiteral("/v2"); }

    // A device call of base + path answered with status; false when it failed on the way.
    bool call(Method method, const QString &path, int status = 200, QByteArray body = "{}") {
        apart();
        server.enqueue(ScriptedAnswer::json(status, std::move(body)));
        const QUrl url(base() + path);
        try {
            HttpClientWithMiddleware &client = *clients->deviceClient;
            if (method == Method::POST)
                runTask(client.post(url, {}, QStringLiteral(R"({"pin":"1234","note":"x"})")));
            else
                runTask(client.get(url));
        } catch (...) {
            flush();
            return false;
        }
        flush();
        return true;
    }
    // The same call failing in the connectivity check: logged as an error, no answer.
    void failedCall(Method method, const QString &path) {
        apart();
        network.online = false;
        const QUrl url(base() + path);
        try {
            if (method == Method::POST)
                runTask(clients->deviceClient->post(url, {}, QStringLiteral("{}")));
            else
                runTask(clients->deviceClient->get(url));
        } catch (...) {
        }
        network.online = true;
        flush();
    }
    // count GET entries added straight to the log, a millisecond apart, before now.
    static void addDirectly(int count, const QString &url) {
        const qint64 start = TimeSource::current().nowMicrosecondsSinceEpoch() - qint64(count + 10) * 1000;
        for (int i = 0; i < count; ++i) {
            HTTPLogEntry entry;
            entry.id = QStringLiteral("direct-%1").arg(i);
            entry.timestamp = DateTime::fromMicrosecondsSinceEpoch(start + qint64(i) * 1000, false);
            entry.url = QUrl(url + QStringLiteral("?n=%1").arg(i));
            entry.statusCode = 200;
            entry.durationMs = 3;
            HTTPLogRepository::instance().add(entry);
        }
        flush();
    }
    static const HTTPLogEntry &newest() { return HTTPLogRepository::instance().entries().last(); }
    // The clock counts milliseconds: calls a little apart start at different times.
    static void apart() { QTest::qWait(2); }
    // Delivers the log's queued change events.
    static void flush() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    StandInServer server;
    FakeDeviceContext device;
    FakeNetworkStatus network;
    std::unique_ptr<ApiClients> clients;
};

} // namespace palvik::test
