// The update check's set-up and the recording updater of this platform.
#include "init_auto_updater.h"

#include "core/package_info_config.h"
#include "http/developer_log.h"

namespace palvik {

namespace {
const QString logName = QStringLiteral("AutoUpdater");
}

QCoro::Task<> RecordingAutoUpdater::setFeedURL(QString feedUrl) {
    calls_ << QStringLiteral("setFeedURL ") + feedUrl;
    developerLog(calls_.last(), logName);
    co_return;
}

QCoro::Task<> RecordingAutoUpdater::checkForUpdates(bool inBackground) {
    calls_ << QStringLiteral("checkForUpdates inBackground=") +
                  (inBackground ? QStringLiteral("true") : QStringLiteral("false"));
    developerLog(calls_.last(), logName);
    co_return;
}

QCoro::Task<> RecordingAutoUpdater::setScheduledCheckInterval(int seconds) {
    calls_ << QStringLiteral("setScheduledCheckInterval ") + QString::number(seconds);
    developerLog(calls_.last(), logName);
    co_return;
}

QString autoUpdateFeedUrl(const QString &updateHost, BuildStageENUM stage) {
    return updateHost + QStringLiteral("/dist/palvik/") + enumValue(stage).value_or(QString()).toLower() +
           QStringLiteral("/appcast.xml");
}

QString configuredUpdateHost() { return QStringLiteral(PALVIK_UPDATE_HOST); }

QCoro::Task<> initAutoUpdater(AutoUpdater &updater, BuildStageENUM stage, bool autoUpdateDisabled,
                              QString updateHost) {
    if (stage == BuildStageENUM::developer || autoUpdateDisabled) co_return;
    co_await updater.setFeedURL(autoUpdateFeedUrl(updateHost, stage));
    co_await updater.checkForUpdates(true);
    co_await updater.setScheduledCheckInterval(autoUpdateCheckIntervalSeconds);
}

} // namespace palvik
