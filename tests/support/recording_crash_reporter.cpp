// The recording crash reporter of the tests.
#include "support/recording_crash_reporter.h"

#include <stdexcept>

namespace palvik::test {

RecordingCrashReporter::RecordingCrashReporter() : previous_(CrashReporter::current()) {
    CrashReporter::install(this);
}

RecordingCrashReporter::~RecordingCrashReporter() {
    if (CrashReporter::current() == this) CrashReporter::install(previous_);
}

void RecordingCrashReporter::send(const CrashReport &report) {
    if (failing_) throw std::runtime_error("crash report could not be sent");
    reports_.append(report);
}

} // namespace palvik::test
