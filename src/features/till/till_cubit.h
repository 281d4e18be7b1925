// TillCubit: the application-wide holder of the device's till and its current cash report, and
// of the till's actions (open, close, cash drawer, cash report comment). TillState: its state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/till/till.h"
#include "data/models/till/till_cash_report.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class TillRepository;

// The device's till (always the one of the device information held) and its cash report.
struct TillData {
    Till till;
    TillCashReport cashReport;

    TillData withCashReport(TillCashReport report) const { return TillData{till, std::move(report)}; }
    bool operator==(const TillData &) const = default;
};

struct OpenTillParams {
    qint64 cashAmount = 0;
    QList<CashDetail> cashDetails;
    bool operator==(const OpenTillParams &) const = default;
};

// All absent: a close without counting, or of a till without cash drawer.
struct CloseTillParams {
    std::optional<qint64> bankDepositAmount;
    std::optional<qint64> countedAmount;
    std::optional<QString> bankdepositReference;
    std::optional<QList<CashDetail>> cashDetails;
    bool operator==(const CloseTillParams &) const = default;
};

struct TillState {
    // The error text "tillNotFound" is a marker: the backend knows no till for this device.
    AsyncData<TillData> tillData;
    AsyncState<> closeTillState;
    AsyncState<> updateCashReportState;
    AsyncState<> openTillState;
    AsyncState<> openCashdrawerState;

    static inline const QString tillNotFound = QStringLiteral("tillNotFound");

    // The till data kept, the four action statuses back at idle.
    TillState next() const { return TillState{tillData, {}, {}, {}, {}}; }
    bool operator==(const TillState &) const = default;
};

class TillCubit : public Cubit<TillState> {
    Q_OBJECT
public:
    // device: where the till of the device information is read.
    TillCubit(TillRepository &tillRepository, DeviceManager &device, QObject *parent = nullptr);

    // Reads the cash report of the device's till; the till data shown stays while it reads.
    QCoro::Task<> onFetchTill();
    QCoro::Task<> onOpenTill(OpenTillParams params);
    QCoro::Task<> onCloseTill(CloseTillParams params, TillStatusENUM status = TillStatusENUM::closed);
    QCoro::Task<> onCloseTillWithoutCounting();
    QCoro::Task<> onOpenCashdrawer();
    QCoro::Task<> onUpdateCashReport(QString comment);

private:
    // The new cash report of an opening or close: after a lost answer, the till's report when the
    // re-read finds it in the target status (the write was made), else nothing.
    QCoro::Task<std::optional<TillCashReport>> rereadAfterLostAnswer(TillStatusENUM target);
    // Ends the action of that status in its error when there is no till data; true when it did.
    bool failedWithoutTillData(AsyncState<> TillState::*status);
    // Stores a cash report the backend holds now; it outdates every read started before.
    void applyCashReport(TillState &next, const TillData &from, TillCashReport report);

    TillRepository &tillRepository_;
    DeviceManager &device_;
    // Reads and applied writes are numbered: a read's answer is taken only while nothing that
    // started later has been applied, so a slow read never brings back an older report.
    quint64 lastTicket_ = 0;
    quint64 appliedTicket_ = 0;
};

} // namespace palvik
