// The update check: the host's auto-update plug-in behind AutoUpdater, and initAutoUpdater, which
// points it at this build stage's feed and schedules the hourly check.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace palvik {

class AutoUpdater {
public:
    virtual ~AutoUpdater() = default;
    virtual QCoro::Task<> setFeedURL(QString feedUrl) = 0;
    virtual QCoro::Task<> checkForUpdates(bool inBackground) = 0;
    virtual QCoro::Task<> setScheduledCheckInterval(int seconds) = 0;
};

// This platform's host has no update plug-in: the calls are kept, and written to the
// development log, so that what the application asked for can be seen.
class RecordingAutoUpdater final : public AutoUpdater {
public:
    QCoro::Task<> setFeedURL(QString feedUrl) override;
    QCoro::Task<> checkForUpdates(bool inBackground) override;
    QCoro::Task<> setScheduledCheckInterval(int seconds) override;

    // "setFeedURL <address>", "checkForUpdates inBackground=true", "setScheduledCheckInterval 3600".
    const QStringList &calls() const { return calls_; }

private:
    QStringList calls_;
};

inline constexpr int autoUpdateCheckIntervalSeconds = 3600;

// The feed: the host, "/dist/palvik/", the stage in lower case and "/appcast.xml".
QString autoUpdateFeedUrl(const QString &updateHost, BuildStageENUM stage);
// The update host of this build's settings.
QString configuredUpdateHost();

// Does nothing for the developer stage or while updates are switched off on this device.
QCoro::Task<> initAutoUpdater(AutoUpdater &updater, BuildStageENUM stage, bool autoUpdateDisabled,
                              QString updateHost = configuredUpdateHost());

} // namespace palvik
