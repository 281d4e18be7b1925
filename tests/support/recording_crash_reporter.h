// RecordingCrashReporter: keeps every report it is given, and can fail on demand. Installed for
// its lifetime.
#pragma once

#include "core/crash_reporter.h"

namespace palvik::test {

class RecordingCrashReporter final : public CrashReporter {
public:
    RecordingCrashReporter();
    ~RecordingCrashReporter() override;

    const QList<CrashReport> &reports() const { return reports_; }
    // While set, send() throws, as a broken client would.
    void setFailing(bool failing) { failing_ = failing; }

protected:
    void send(const CrashReport &report) override;

private:
    CrashReporter *previous_;
    QList<CrashReport> reports_;
    bool failing_ = false;
};

} // namespace palvik::test
