// CertificateWarmUp: after a certificate failure, warms the system's view of the backend's
// certificate once per origin and then reloads the trusted roots for all later requests. The
// count of warm-ups under way drives a notice on screen.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <memory>
#include <qcoro/qcorotask.h>

namespace palvik {

// What warms up one origin. True when the run was made (whatever it found); false or an error
// when it could not be made.
class CertificateWarmUpRunner {
public:
    virtual ~CertificateWarmUpRunner() = default;
    virtual QCoro::Task<bool> warmUp(QString origin) = 0;
};

// Linux keeps no per-user certificate cache to prime: there is nothing to run, and reloading
// the system's trust store is the whole warm-up.
class SystemTrustStoreWarmUpRunner final : public CertificateWarmUpRunner {
public:
    QCoro::Task<bool> warmUp(QString origin) override;
};

class CertificateWarmUp : public QObject {
    Q_OBJECT
public:
    static CertificateWarmUp &instance();

    // The runner in use (the system one unless one was installed). The caller keeps ownership.
    void setRunner(CertificateWarmUpRunner *runner);

    // Scheme, host and port; the port left out when it is the scheme's default.
    static QString originOf(const QUrl &url);

    // True when a warm-up for the address's origin was made now; false at once when one for that
    // origin is running or has succeeded.
    QCoro::Task<bool> warmUpCertificates(QUrl url);
    // Warms up and, when that was made, reloads the trusted roots. Never fails: errors go to
    // crash reporting. Started without being awaited.
    QCoro::Task<> warmUpAndReloadTrustedRoots(QUrl url);

    int certificateRefreshesInProgress() const { return inProgress_; }
    const QSet<QString> &warmedUpOrigins() const { return origins_; }
    // How many times the roots were reloaded.
    int reloadCount() const { return reloads_; }

    // For tests: no origins, nothing in progress, the system runner.
    void resetForTesting();

Q_SIGNALS:
    void certificateRefreshesInProgressChanged(int value);

private:
    CertificateWarmUp() = default;
    void setInProgress(int value);

    SystemTrustStoreWarmUpRunner systemRunner_;
    CertificateWarmUpRunner *runner_ = nullptr;
    QSet<QString> origins_;
    int inProgress_ = 0;
    int reloads_ = 0;
};

} // namespace palvik
