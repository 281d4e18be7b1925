// StoreTillStatusCubit: every till of the device's store with its current cash report, read
// together. StoreTillStatusItem: one till and its report; StoreTillStatusState: the table.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/till/till.h"
#include "data/models/till/till_cash_report.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class TillRepository;

struct StoreTillStatusItem {
    Till till;
    TillCashReport cashReport;

    // Change + cash revenue - withdrawals - bank deposit, the absent ones counting as 0.
    qint64 totalInCashDrawer() const {
        return cashReport.changeAmount + cashReport.cashRevenueAmount - cashReport.withdrawalAmount.value_or(0) -
               cashReport.bankdepositAmount.value_or(0);
    }
    bool operator==(const StoreTillStatusItem &) const = default;
};

struct StoreTillStatusState {
    AsyncData<QList<StoreTillStatusItem>> items;
    bool operator==(const StoreTillStatusState &) const = default;
};

class StoreTillStatusCubit : public Cubit<StoreTillStatusState> {
    Q_OBJECT
public:
    // Starts loading at once.
    StoreTillStatusCubit(TillRepository &tillRepository, DeviceManager &device, QObject *parent = nullptr);

    // Reads the tills, then every till's report side by side; one failure fails the table.
    QCoro::Task<> onInit();

private:
    TillRepository &tillRepository_;
    DeviceManager &device_;
    QCoro::Task<> loading_;
};

} // namespace palvik
