// The till state holder.
#include "features/till/till_cubit.h"

#include "app/device_manager.h"
#include "core/api_exception.h"
#include "core/invalid_device_token_exception.h"
#include "core/crash_reporter.h"
#include "core/stack_trace.h"
#include "core/teskal_core_api_exception.h"
#include "core/user_manager.h"
#include "core/write_outcome.h"
#include "data/repository/till_repository.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"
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

QString withoutTrailingSpace(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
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
    const quint64 ticket = ++lastTicket_;
    std::exception_ptr failure;
    QString stackTrace;
    std::optional<TillCashReport> report;
    try {
        const TeskalUser &user = UserManager::instance().user();
        report = co_await tillRepository_.getTillCashReportByDeviceInToken(user.storeUid, user.tenantUid);
    } catch (...) {
        failure = std::current_exception();
        stackTrace = currentStackTrace();
    }
    // Something newer was applied while this read ran: its answer is out of date.
    if (!self || ticket < appliedTicket_) co_return;
    if (report) {
        appliedTicket_ = ticket;
        const DeviceInfo &info = device_.deviceInfo();
        // The device identifier doubles as the device's refresh token: it stays out of the log.
        developerLog(QStringLiteral("onFetchTill complete"), logName);
        TillState done = state().next();
        done.tillData = AsyncData<TillData>::complete(TillData{info.tillInfo, *report});
        emit(std::move(done));
        co_return;
    }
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

void TillCubit::applyCashReport(TillState &next, const TillData &from, TillCashReport report) {
    const TillData base = state().tillData.data ? *state().tillData.data : from;
    next.tillData = AsyncData<TillData>::complete(base.withCashReport(std::move(report)));
    appliedTicket_ = ++lastTicket_;
}

bool TillCubit::failedWithoutTillData(AsyncState<> TillState::*status) {
    if (state().tillData.data) return false;
    // Without the till nothing is sent: what the backend did could not be stored anyway.
    TillState failed = state().next();
    failed.*status = AsyncState<>::failed(AppLocalizations::current().somethingWentWrong());
    emit(std::move(failed));
    return true;
}

QCoro::Task<std::optional<TillCashReport>> TillCubit::rereadAfterLostAnswer(TillStatusENUM target) {
    std::optional<TillCashReport> found;
    try {
        const TeskalUser user = UserManager::instance().user();
        TillCashReport report = co_await tillRepository_.getTillCashReportByDeviceInToken(user.storeUid, user.tenantUid);
        if (report.status == target) found = std::move(report);
    } catch (...) {
        // Still unknown: the write's own error is the one reported, and nothing is sent again.
    }
    co_return found;
}

QCoro::Task<> TillCubit::onOpenTill(OpenTillParams params) {
    if (state().openTillState.isInProgress()) co_return;
    QPointer self(this);
    TillState working = state().next();
    working.openTillState = AsyncState<>::inProgress();
    emit(std::move(working));
    if (failedWithoutTillData(&TillState::openTillState)) co_return;
    const TillData from = *state().tillData.data;
    const TeskalUser user = UserManager::instance().user();
    const std::optional<qint64> amount = params.cashAmount;
    const std::optional<QList<CashDetail>> details = params.cashDetails;
    std::optional<TillCashReport> opened;
    std::exception_ptr failure;
    try {
        opened = co_await tillRepository_.setTillStatus(amount, amount, details, TillStatusENUM::open, user.storeUid,
                                                        user.tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure && writeOutcomeUnknown(failure)) {
        opened = co_await rereadAfterLostAnswer(TillStatusENUM::open);
        if (!self) co_return;
    }
    TillState done = state().next();
    if (opened) {
        applyCashReport(done, from, *opened);
        done.openTillState = AsyncState<>::complete();
    } else {
        done.openTillState = AsyncState<>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> TillCubit::onCloseTill(CloseTillParams params, TillStatusENUM status) {
    if (state().closeTillState.isInProgress()) co_return;
    QPointer self(this);
    TillState working = state().next();
    working.closeTillState = AsyncState<>::inProgress();
    emit(std::move(working));
    if (failedWithoutTillData(&TillState::closeTillState)) co_return;
    const TillData from = *state().tillData.data;
    const TeskalUser user = UserManager::instance().user();
    std::optional<TillCashReport> closed;
    std::exception_ptr failure;
    try {
        closed = co_await tillRepository_.setTillStatus(params.bankDepositAmount, params.countedAmount,
                                                        params.cashDetails, status, user.storeUid, user.tenantUid,
                                                        params.bankdepositReference);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (closed) {
        // The close is made: the re-read only brings its figures up to date, and when it fails
        // the close's own answer stands (a reported error would invite a second close).
        const QString cashreportUid = closed->cashreportUid;
        try {
            closed = co_await tillRepository_.getTillCashReport(cashreportUid, user.storeUid, user.tenantUid,
                                                                from.till.tillUid);
        } catch (...) {
        }
        if (!self) co_return;
    } else if (writeOutcomeUnknown(failure)) {
        closed = co_await rereadAfterLostAnswer(status);
        if (!self) co_return;
    }
    TillState done = state().next();
    if (closed) {
        applyCashReport(done, from, *closed);
        done.closeTillState = AsyncState<>::complete();
    } else {
        done.closeTillState = AsyncState<>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> TillCubit::onCloseTillWithoutCounting() {
    co_await onCloseTill(CloseTillParams{}, TillStatusENUM::closedNotCounted);
}

QCoro::Task<> TillCubit::onOpenCashdrawer() {
    if (state().openCashdrawerState.isInProgress()) co_return;
    QPointer self(this);
    TillState working = state().next();
    working.openCashdrawerState = AsyncState<>::inProgress();
    emit(std::move(working));
    std::optional<QString> error;
    if (!state().tillData.data) {
        error = AppLocalizations::current().somethingWentWrong();
    } else {
        const QString tillUid = state().tillData.data->till.tillUid;
        const TeskalUser user = UserManager::instance().user();
        try {
            co_await tillRepository_.openCashdrawer(user.storeUid, user.tenantUid, tillUid);
        } catch (...) {
            error = exceptionMessage(std::current_exception());
        }
        if (!self) co_return;
    }
    TillState done = state().next();
    done.openCashdrawerState = error ? AsyncState<>::failed(*error) : AsyncState<>::complete();
    emit(std::move(done));
}

QCoro::Task<> TillCubit::onUpdateCashReport(QString comment) {
    if (state().updateCashReportState.isInProgress()) co_return;
    QPointer self(this);
    TillState working = state().next();
    working.updateCashReportState = AsyncState<>::inProgress();
    emit(std::move(working));
    if (failedWithoutTillData(&TillState::updateCashReportState)) co_return;
    const TillData from = *state().tillData.data;
    const TeskalUser user = UserManager::instance().user();
    const CashReportUpdate update{withoutTrailingSpace(std::move(comment))};
    const QString cashreportUid = from.cashReport.cashreportUid;
    std::optional<TillCashReport> updated;
    std::exception_ptr failure;
    try {
        updated = co_await tillRepository_.updateTillCashReport(update, cashreportUid, user.storeUid, user.tenantUid,
                                                                from.till.tillUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    TillState done = state().next();
    if (updated) {
        applyCashReport(done, from, *updated);
        done.updateCashReportState = AsyncState<>::complete();
    } else {
        done.updateCashReportState = AsyncState<>::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

} // namespace palvik
