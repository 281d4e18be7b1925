// The start-up probe: quits the program once the first real screen has been painted and tells
// which screen it was and the resident memory at that moment. scripts/startup-probe times whole
// runs of the program with it.
#pragma once

#include <QStringList>
#include <optional>

namespace palvik::probe {

// The screens the probe waits for when the command line holds "--startup-probe"; with
// "--startup-probe=<name>,<name>" the widgets of those object names instead. Nothing without
// the flag.
std::optional<QStringList> requestedScreens(int argc, char **argv, const QStringList &defaults);

// The resident memory of this process in kB (VmRSS of /proc/self/status); -1 when unknown.
qint64 residentMemoryKb();

// Watches the application's paints; once a widget named one of `screens`, or one inside it, has
// been painted, prints "startup-probe screen=<name> rss_kb=<n>" to stdout and quits the loop
// with exit code 0. Call after the QApplication exists.
void install(QStringList screens);

} // namespace palvik::probe
