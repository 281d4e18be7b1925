// The crash-reporting client: the report as JSON and its fire-and-forget post.
#include "http/http_crash_reporter.h"

#include "core/package_info_config.h"
#include "http/platform_http_client.h"

#include <nlohmann/json.hpp>

namespace palvik {

namespace {

using Json = nlohmann::ordered_json;

Json mapJson(const QMap<QString, QString> &values) {
    Json out = Json::object();
    for (auto it = values.begin(); it != values.end(); ++it)
        out[it.key().toStdString()] = it.value().toStdString();
    return out;
}

// Owns the transfer until its answer is read or it fails; whatever happens stays here.
QCoro::Task<> post(OutgoingRequest request) {
    try {
        std::unique_ptr<PlatformReply> reply = PlatformHttpClient::shared()->start(request);
        co_await reply->readAll();
    } catch (...) {
    }
}

} // namespace

HttpCrashReporter::HttpCrashReporter(QUrl address) : address_(std::move(address)) {}

QUrl HttpCrashReporter::configuredAddress() { return QUrl(QStringLiteral(PALVIK_CRASH_REPORT_URL)); }

QByteArray HttpCrashReporter::toJson(const CrashReport &report) {
    Json breadcrumbs = Json::array();
    for (const CrashBreadcrumb &b : report.breadcrumbs)
        breadcrumbs.push_back({{"timestamp", b.timestamp.microsecondsSinceEpoch()},
                               {"category", b.category.toStdString()},
                               {"message", b.message.toStdString()},
                               {"data", mapJson(b.data)},
                               {"level", crashLevelName(b.level).toStdString()}});
    const Json document = {{"environment", report.environment.toStdString()},
                           {"errorType", report.errorType.toStdString()},
                           {"message", report.message.toStdString()},
                           {"level", crashLevelName(report.level).toStdString()},
                           {"stackTrace", report.stackTrace.toStdString()},
                           {"tags", mapJson(report.tags)},
                           {"extra", mapJson(report.extra)},
                           {"breadcrumbs", breadcrumbs}};
    return QByteArray::fromStdString(document.dump());
}

void HttpCrashReporter::send(const CrashReport &report) {
    if (address_.isEmpty()) return;
    OutgoingRequest request;
    request.methodText = QStringLiteral("POST");
    request.url = address_;
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    request.body = toJson(report);
    post(std::move(request));
}

} // namespace palvik
