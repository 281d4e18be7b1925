// The till calls.
#include "data/repository/till_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<TillCashReport> TillRepository::getTillCashReportByDeviceInToken(QString storeUid,
                                                                             QString tenantUid) {
    return guardedModel<TillCashReport>(api_.getTillStatusByDeviceInToken(tenantUid, storeUid));
}

QCoro::Task<TillCashReport> TillRepository::setTillStatus(std::optional<qint64> bankdepositAmount,
                                                          std::optional<qint64> cashAmount,
                                                          std::optional<QList<CashDetail>> cashDetails,
                                                          TillStatusENUM status, QString storeUid,
                                                          QString tenantUid,
                                                          std::optional<QString> bankdepositReference) {
    api::TillStatusRequestSchema body;
    body.bankdepositAmount = bankdepositAmount;
    body.bankdepositReference = bankdepositReference;
    body.cashAmount = cashAmount;
    body.status = toApi(status);
    if (cashDetails) {
        body.cashDetails.emplace();
        for (const CashDetail &detail : *cashDetails)
            body.cashDetails->append(detail.toTeskalCore());
    }
    return guardedModel<TillCashReport>(api_.setTillStatusByDeviceInToken(tenantUid, storeUid, body));
}

QCoro::Task<Till> TillRepository::getTill(QString storeUid, QString tenantUid, QString tillUid) {
    return guardedModel<Till>(api_.getTill(tenantUid, storeUid, tillUid));
}

QCoro::Task<TillListResponse> TillRepository::listTills(QString storeUid, QString tenantUid) {
    return guardedModel<TillListResponse>(api_.listTills(tenantUid, storeUid));
}

QCoro::Task<TillCashReport> TillRepository::getTillStatus(QString storeUid, QString tenantUid,
                                                          QString tillUid) {
    return guardedModel<TillCashReport>(api_.getTillStatus(tenantUid, storeUid, tillUid));
}

QCoro::Task<TillCashReport> TillRepository::getTillCashReport(QString cashreportUid, QString storeUid,
                                                              QString tenantUid, QString tillUid) {
    return guardedModel<TillCashReport>(api_.getTillCashreport(tenantUid, storeUid, tillUid, cashreportUid));
}

QCoro::Task<TillCashReport> TillRepository::updateTillCashReport(CashReportUpdate update,
                                                                 QString cashreportUid, QString storeUid,
                                                                 QString tenantUid, QString tillUid) {
    return guardedModel<TillCashReport>(
        api_.updateTillCashreport(tenantUid, storeUid, tillUid, cashreportUid, update.toTeskalCore()));
}

QCoro::Task<> TillRepository::withdrawCashFromCashDrawer(CashReportWithdrawalCreate withdrawal,
                                                         QString cashreportUid, QString storeUid,
                                                         QString tenantUid, QString tillUid) {
    return guardedCall(api_.createTillCashWithdrawal(tenantUid, storeUid, tillUid, cashreportUid,
                                                     withdrawal.toTeskalCore()));
}

QCoro::Task<> TillRepository::openCashdrawer(QString storeUid, QString tenantUid, QString tillUid) {
    return guardedCall(api_.openCashdrawer(tenantUid, storeUid, tillUid));
}

} // namespace palvik
