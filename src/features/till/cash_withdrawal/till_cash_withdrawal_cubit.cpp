// The cash withdrawal state holder.
#include "features/till/cash_withdrawal/till_cash_withdrawal_cubit.h"

#include "app/device_manager.h"
#include "core/write_outcome.h"
#include "data/models/till/till_cash_report.h"
#include "data/repository/till_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

TillCashWithdrawalCubit::TillCashWithdrawalCubit(QString cashReportUid, TillRepository &tillRepository,
                                                 DeviceManager &device, QObject *parent)
    : Cubit<TillCashWithdrawalState>(TillCashWithdrawalState{}, parent), cashReportUid_(std::move(cashReportUid)),
      tillRepository_(tillRepository), device_(device) {}

void TillCashWithdrawalCubit::onAmountChanged(qint64 amount) {
    TillCashWithdrawalState next = state();
    next.amount = amount;
    emit(std::move(next));
}

void TillCashWithdrawalCubit::onCommentChanged(QString comment) {
    TillCashWithdrawalState next = state();
    next.comment = std::move(comment);
    emit(std::move(next));
}

QCoro::Task<std::optional<qint64>> TillCashWithdrawalCubit::withdrawnSoFar(QString storeUid, QString tenantUid,
                                                                           QString tillUid) {
    std::optional<qint64> sum;
    try {
        const TillCashReport report =
            co_await tillRepository_.getTillCashReport(cashReportUid_, storeUid, tenantUid, tillUid);
        sum = report.withdrawalAmount.value_or(0);
    } catch (...) {
    }
    co_return sum;
}

QCoro::Task<> TillCashWithdrawalCubit::onSubmitted() {
    if (state().witdrawalState.isInProgress()) co_return;
    QPointer self(this);
    TillCashWithdrawalState working = state();
    working.witdrawalState = AsyncState<>::inProgress();
    emit(std::move(working));
    const QString tenantUid = device_.tenantUid();
    const QString storeUid = device_.storeUid();
    const QString tillUid = device_.deviceInfo().tillInfo.tillUid;
    CashReportWithdrawalCreate withdrawal;
    withdrawal.amount = state().amount;
    QString comment = state().comment;
    while (!comment.isEmpty() && comment.back().isSpace()) comment.chop(1);
    withdrawal.comment = comment;
    // The sum before, so that a lost answer can be told from a withdrawal that was not made.
    const std::optional<qint64> before = co_await withdrawnSoFar(storeUid, tenantUid, tillUid);
    if (!self) co_return;
    std::exception_ptr failure;
    try {
        co_await tillRepository_.withdrawCashFromCashDrawer(withdrawal, cashReportUid_, storeUid, tenantUid, tillUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure && before && isWriteOutcomeUnknown(failure)) {
        const std::optional<qint64> after = co_await withdrawnSoFar(storeUid, tenantUid, tillUid);
        if (!self) co_return;
        if (after && *after >= *before + withdrawal.amount) failure = nullptr;
    }
    TillCashWithdrawalState done = state();
    done.witdrawalState = failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(done));
}

} // namespace palvik
