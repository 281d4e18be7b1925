// TillCashWithdrawalCubit: registers cash taken out of (or put into) the drawer on the till's
// current cash report. TillCashWithdrawalState: the typed amount and comment and the progress.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class TillRepository;

struct TillCashWithdrawalState {
    // Hundredths, as last typed; 0 while the text does not parse.
    qint64 amount = 0;
    QString comment;
    AsyncState<> witdrawalState;

    bool operator==(const TillCashWithdrawalState &) const = default;
};

class TillCashWithdrawalCubit : public Cubit<TillCashWithdrawalState> {
    Q_OBJECT
public:
    TillCashWithdrawalCubit(QString cashReportUid, TillRepository &tillRepository, DeviceManager &device,
                            QObject *parent = nullptr);

    void onAmountChanged(qint64 amount);
    void onCommentChanged(QString comment);
    // A submit while one runs is ignored: the money must never be registered twice.
    QCoro::Task<> onSubmitted();

private:
    // The report's withdrawal sum now; none when it cannot be read.
    QCoro::Task<std::optional<qint64>> withdrawnSoFar(QString storeUid, QString tenantUid, QString tillUid);

    QString cashReportUid_;
    TillRepository &tillRepository_;
    DeviceManager &device_;
};

} // namespace palvik
