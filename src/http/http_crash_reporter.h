// HttpCrashReporter: the crash-reporting client of this platform. Posts each report, stripped of
// secrets, as one JSON document to the configured address through the shared HTTP client;
// never waits for the answer and drops its own failures. An empty address sends nothing.
#pragma once

#include "core/crash_reporter.h"

#include <QByteArray>
#include <QUrl>

namespace palvik {

class HttpCrashReporter final : public CrashReporter {
public:
    explicit HttpCrashReporter(QUrl address);

    // The address of this build's settings (empty unless the build names one).
    static QUrl configuredAddress();
    // The document posted for a report.
    static QByteArray toJson(const CrashReport &report);

    const QUrl &address() const { return address_; }

protected:
    void send(const CrashReport &report) override;

private:
    QUrl address_;
};

} // namespace palvik
