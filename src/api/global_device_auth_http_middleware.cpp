// Device authentication and the device-token renewal.
#include "api/global_device_auth_http_middleware.h"

#include "api/api_settings.h"
#include "api/core_public_api.h"
#include "api/device_context.h"
#include "api/onboarding_required_exception.h"
#include "core/api_exception.h"
#include "core/crash_reporter.h"
#include "core/network_exceptions.h"
#include "core/stack_trace.h"
#include "core/token_refresh_notifier.h"
#include "http/developer_log.h"
#include "http/http_exceptions.h"

namespace palvik {

namespace {

const QString refreshLogName = QStringLiteral("_verifyDeviceTokenValid");

void setBearer(RequestData &request, const QString &token) {
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
}

} // namespace

std::optional<QString> refreshErrorMessage(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (const auto apiError = e.apiError()) return apiError->message;
        return e.message();
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<> tryRefreshDeviceToken(const RequestData &request, CorePublicApi &publicApi) {
    developerLog(QStringLiteral("Refreshing device token..."), refreshLogName);
    std::exception_ptr failure;
    QString linkUid;
    try {
        DeviceContext &device = requireDeviceContext();
        // The token is renewed for this link, whichever is current when the answer comes.
        linkUid = device.currentOnboardingUid();
        api::DeviceTokenRequestSchema body;
        body.appId = ApiSettings::current().applicationId;
        body.refreshToken = device.deviceRefreshToken();
        const auto answer = co_await publicApi.requestDeviceToken(body, RequestOptions::shielded());
        developerLog(QStringLiteral("Device token was successfully refreshed"), refreshLogName);
        co_await device.saveDeviceToken(linkUid, answer.token);
    } catch (...) {
        failure = std::current_exception();
    }
    // The call was made for that link's backend: the current link's token never goes with it,
    // and a refusal for the old link is none of the current one's.
    if (!linkUid.isEmpty() && requireDeviceContext().currentOnboardingUid() != linkUid)
        throw NetworkRequestException(QNetworkReply::RemoteHostClosedError,
                                      QStringLiteral("The device link changed while its token was renewed; "
                                                     "the request is not sent"));
    if (!failure) co_return;
    // An abort (its stack went away) is no refusal either.
    if (isNetworkFailureError(failure) || isRequestAborted(failure)) std::rethrow_exception(failure);

    TokenRefreshNotifier::instance().deviceTokenRefreshFailed().setValue(true);
    QMap<QString, QString> extra{{QStringLiteral("where"), refreshLogName}};
    if (const auto message = refreshErrorMessage(failure))
        extra.insert(QStringLiteral("errorMessage"), *message);
    reportError(failure, currentStackTrace(), extra);
    throw OnboardingRequiredException(QStringLiteral("Unable to refresh device token"),
                                      methodName(request.method), request.url.toString(QUrl::FullyEncoded));
}

QCoro::Task<> GlobalDeviceAuthHTTPMiddleware::interceptRequest(RequestData &request) {
    if (!requireDeviceContext().isDeviceTokenValid()) co_await tryRefreshDeviceToken(request, publicApi_);
    setBearer(request, requireDeviceContext().deviceToken());
}

QCoro::Task<bool> GlobalDeviceAuthHTTPMiddleware::interceptError(RequestData &request) {
    co_await tryRefreshDeviceToken(request, publicApi_);
    setBearer(request, requireDeviceContext().deviceToken());
    co_return true;
}

} // namespace palvik
