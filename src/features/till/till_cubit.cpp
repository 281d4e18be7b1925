// The till state holder.
#include "features/till/till_cubit.h"

#include "app/device_manager.h"
#include "core/crash_reporter.h"
#include "core/stack_trace.h"
#include "core/teskal_core_api_exception.h"
#include "core/user_manager.h"
#include "data/repository/till_repository.h"
#include "http/developer_log.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {
const QString logName = QStringLiteral("TillCubit");

bool isTillNotFound(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &e) {
        return e.errorCode() == QStringLiteral("ErrTillNotFound");
    } catch (...) {
    }
    return false;
}
} // namespace

TillCubit::TillCubit(TillRepository &tillRepository, DeviceManager &device, QObject *parent)
    : Cubit(TillState{}, parent), tillRepository_(tillRepository), device_(device) {}

QCoro::Task<> TillCubit::onFetchTill() {
    QPointer self(this);
    if (!state().tillData.data) {
        TillState loading = state().next();
        loading.tillData = AsyncData<TillData>::inProgress();
        emit(std::move(loading));
    }
    developerLog(QStringLiteral("onFetchTill in progress"), logName);
    std::exception_ptr failure;
    QString stackTrace;
    try {
        const TeskalUser &user = UserManager::instance().user();
        TillCashReport report = co_await tillRepository_.getTillCashReportByDeviceInToken(user.storeUid, user.tenantUid);
        if (!self) co_return;
        const DeviceInfo &info = device_.deviceInfo();
        // The device identifier doubles as the device's refresh token: it stays out of the log.
        developerLog(QStringLiteral("onFetchTill complete"), logName);
        TillState done = state().next();
        done.tillData = AsyncData<TillData>::complete(TillData{info.tillInfo, std::move(report)});
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
        stackTrace = currentStackTrace();
    }
    if (!self) co_return;
    TillState failed = state().next();
    if (isTillNotFound(failure)) {
        failed.tillData = AsyncData<TillData>::failed(TillState::tillNotFound);
        emit(std::move(failed));
        co_return;
    }
    QMap<QString, QString> hints{{QStringLiteral("where"), logName}};
    try {
        const DeviceInfo &info = device_.deviceInfo();
        hints.insert(QStringLiteral("tillUid"), info.tillInfo.tillUid);
        hints.insert(QStringLiteral("tlllNumber"), QString::number(info.tillInfo.tillNumber));
    } catch (...) {
        // No device information: the report goes without the till's hints.
    }
    reportError(failure, stackTrace, hints);
    failed.tillData = AsyncData<TillData>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

// The till dialogs that drive these come with the till screens.
QCoro::Task<> TillCubit::onOpenTill(OpenTillParams) { co_return; }
QCoro::Task<> TillCubit::onCloseTill(CloseTillParams, TillStatusENUM) { co_return; }
QCoro::Task<> TillCubit::onCloseTillWithoutCounting() {
    co_await onCloseTill(CloseTillParams{}, TillStatusENUM::closedNotCounted);
}
QCoro::Task<> TillCubit::onOpenCashdrawer() { co_return; }
QCoro::Task<> TillCubit::onUpdateCashReport(QString) { co_return; }

} // namespace palvik
