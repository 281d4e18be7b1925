// User authentication and the silent re-login.
#include "api/global_user_auth_http_middleware.h"

#include "api/device_api.h"
#include "api/device_context.h"
#include "api/global_device_auth_http_middleware.h"
#include "core/crash_reporter.h"
#include "core/network_exceptions.h"
#include "core/stack_trace.h"
#include "core/token_refresh_notifier.h"
#include "core/user_manager.h"
#include "http/developer_log.h"
#include "http/http_exceptions.h"

namespace palvik {

namespace {

GlobalUserAuthHTTPMiddleware::TenantUserUidReader &uidReader() {
    static GlobalUserAuthHTTPMiddleware::TenantUserUidReader reader;
    return reader;
}

QString tenantUserUidOf(const TeskalUser &user) {
    if (!user.tenantUser || !uidReader()) return {};
    return uidReader()(*user.tenantUser);
}

const QString reloginLogName = QStringLiteral("_verifyAccessTokenValid");

QCoro::Task<> verifyAccessTokenValid(DeviceApi &deviceApi, const RequestData &request) {
    if (requireDeviceContext().isAccessTokenValid()) co_return;
    developerLog(QStringLiteral("Refreshing access token..."), reloginLogName);
    // Taken now: the same user is renewed and, when refused, recorded.
    const TeskalUser user = UserManager::instance().user();
    const QString linkUid = requireDeviceContext().currentOnboardingUid();
    // The answer belongs to this user on this link; after a sign-out (or a switch) it is
    // neither saved nor recorded, and the call waiting for it is not sent.
    const auto stillSignedIn = [&] {
        return UserManager::instance().user().userName == user.userName &&
               requireDeviceContext().currentOnboardingUid() == linkUid;
    };
    std::exception_ptr failure;
    try {
        const auto answer =
            co_await deviceApi.accountLogin(user.password, user.userName, RequestOptions::shielded());
        if (stillSignedIn()) co_await requireDeviceContext().saveAccessToken(answer.accessToken);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!stillSignedIn()) throw SignedOutException(request.url);
    if (!failure) co_return;
    // An abort (its stack went away) is no refusal either.
    if (isNetworkFailureError(failure) || isRequestAborted(failure)) std::rethrow_exception(failure);

    TokenRefreshNotifier &notifier = TokenRefreshNotifier::instance();
    notifier.recordAccessTokenRefusal(tenantUserUidOf(user));
    notifier.accessTokenRefreshFailed().setValue(true);
    QMap<QString, QString> extra{{QStringLiteral("where"), reloginLogName}};
    if (const auto message = refreshErrorMessage(failure))
        extra.insert(QStringLiteral("errorMessage"), *message);
    reportError(failure, currentStackTrace(), extra);
}

} // namespace

SignedOutException::SignedOutException(QUrl url)
    : HttpClientException(QStringLiteral("The user signed out before the call was sent"), std::move(url),
                          QStringLiteral("SignedOutException")) {}

void GlobalUserAuthHTTPMiddleware::setTenantUserUidReader(TenantUserUidReader reader) {
    uidReader() = std::move(reader);
}

QCoro::Task<> GlobalUserAuthHTTPMiddleware::interceptRequest(RequestData &request) {
    co_await verifyAccessTokenValid(deviceApi_, request);
    request.headers.set(QStringLiteral("Authorization"),
                        QStringLiteral("Bearer ") + requireDeviceContext().accessToken());
}

} // namespace palvik
