// TillRepository: the till day of a store's tills: the cash reports, opening and closing,
// withdrawals, comments and the cash drawer.
#pragma once

#include "data/models/enums/screens_enums.h"
#include "data/models/till/till.h"
#include "data/models/till/till_cash_report.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class TillRepository {
public:
    explicit TillRepository(CoreApi &api) : api_(api) {}

    // The device's own till, which the backend finds from the token.
    QCoro::Task<TillCashReport> getTillCashReportByDeviceInToken(QString storeUid, QString tenantUid);
    // Opens or closes the device's till. Absent values are not sent; no cashDetails without a
    // list, [] for an empty one.
    QCoro::Task<TillCashReport> setTillStatus(std::optional<qint64> bankdepositAmount,
                                              std::optional<qint64> cashAmount,
                                              std::optional<QList<CashDetail>> cashDetails,
                                              TillStatusENUM status, QString storeUid, QString tenantUid,
                                              std::optional<QString> bankdepositReference = std::nullopt);
    QCoro::Task<Till> getTill(QString storeUid, QString tenantUid, QString tillUid);
    QCoro::Task<TillListResponse> listTills(QString storeUid, QString tenantUid);
    QCoro::Task<TillCashReport> getTillStatus(QString storeUid, QString tenantUid, QString tillUid);
    QCoro::Task<TillCashReport> getTillCashReport(QString cashreportUid, QString storeUid, QString tenantUid,
                                                  QString tillUid);
    QCoro::Task<TillCashReport> updateTillCashReport(CashReportUpdate update, QString cashreportUid,
                                                     QString storeUid, QString tenantUid, QString tillUid);
    QCoro::Task<> withdrawCashFromCashDrawer(CashReportWithdrawalCreate withdrawal, QString cashreportUid,
                                             QString storeUid, QString tenantUid, QString tillUid);
    QCoro::Task<> openCashdrawer(QString storeUid, QString tenantUid, QString tillUid);

private:
    CoreApi &api_;
};

} // namespace palvik
