// The once-per-origin certificate warm-up and the reload of the trusted roots.
#include "http/certificate_warm_up.h"

#include "core/crash_reporter.h"
#include "core/stack_trace.h"
#include "http/platform_http_client.h"

namespace palvik {

QCoro::Task<bool> SystemTrustStoreWarmUpRunner::warmUp(QString) { co_return true; }

CertificateWarmUp &CertificateWarmUp::instance() {
    static CertificateWarmUp *warmUp = new CertificateWarmUp();
    return *warmUp;
}

void CertificateWarmUp::setRunner(CertificateWarmUpRunner *runner) { runner_ = runner; }

QString CertificateWarmUp::originOf(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    QString origin = scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded).toLower();
    const int port = url.port();
    const int defaultPort = scheme == QLatin1String("https")  ? 443
                            : scheme == QLatin1String("http") ? 80
                                                              : -1;
    if (port != -1 && port != defaultPort) origin += u':' + QString::number(port);
    return origin;
}

void CertificateWarmUp::setInProgress(int value) {
    if (inProgress_ == value) return;
    inProgress_ = value;
    Q_EMIT certificateRefreshesInProgressChanged(value);
}

QCoro::Task<bool> CertificateWarmUp::warmUpCertificates(QUrl url) {
    const QString origin = originOf(url);
    if (origins_.contains(origin)) co_return false;
    origins_.insert(origin);
    setInProgress(inProgress_ + 1);
    CertificateWarmUpRunner *runner = runner_ ? runner_ : &systemRunner_;
    bool made = false;
    std::exception_ptr failure;
    try {
        made = co_await runner->warmUp(origin);
    } catch (...) {
        failure = std::current_exception();
    }
    setInProgress(inProgress_ - 1);
    // A later certificate failure tries again.
    if (failure || !made) origins_.remove(origin);
    if (failure) std::rethrow_exception(failure);
    co_return made;
}

QCoro::Task<> CertificateWarmUp::warmUpAndReloadTrustedRoots(QUrl url) {
    std::exception_ptr failure;
    try {
        if (co_await warmUpCertificates(url)) {
            PlatformHttpClient::replaceShared(PlatformHttpClient::withReloadedTrustedRoots());
            ++reloads_;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) reportError(failure, currentStackTrace());
}

void CertificateWarmUp::resetForTesting() {
    runner_ = nullptr;
    origins_.clear();
    setInProgress(0);
    reloads_ = 0;
}

} // namespace palvik
