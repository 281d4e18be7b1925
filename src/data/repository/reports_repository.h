// ReportsRepository: the till-day documents (the X or Z report of a till, the cash control
// report of a store) as files, and the turnover reports, one operation per drill-down level.
// The last report of all stores is kept for ten minutes and served again for the same tenant,
// basis, period and signed-in user.
#pragma once

#include "core/async_data.h"
#include "core/base64_encoded_file.h"
#include "core/date_time.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/reports/product_group_turnover_response.h"
#include "data/models/reports/store_turnover_response.h"
#include "data/models/reports/tenant_user_report_turnover_response.h"
#include "data/models/reports/turnover_response.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ReportsRepository {
public:
    explicit ReportsRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<StoreTurnoverResponse>
    getTurnoverReportForStores(DateTime from, TurnoverReportBasisENUM basis, QString tenantUid, DateTime to);
    QCoro::Task<TenantUserReportTurnoverResponse> getTurnoverReportForUsers(DateTime from,
                                                                            TurnoverReportBasisENUM basis,
                                                                            QString storeUid,
                                                                            QString tenantUid, DateTime to);
    QCoro::Task<ProductGroupTurnoverResponse>
    getTurnoverReportForRootProductGroups(DateTime from, TurnoverReportBasisENUM basis, QString storeUid,
                                          QString tenantUid, DateTime to,
                                          std::optional<QString> tenantUserUid = std::nullopt);
    QCoro::Task<ProductGroupTurnoverResponse>
    getTurnoverReportForProductGroups(DateTime from, QString productGroupUid, TurnoverReportBasisENUM basis,
                                      QString storeUid, QString tenantUid,
                                      std::optional<QString> tenantUserUid, DateTime to);
    QCoro::Task<TurnoverResponse> getTurnoverReportForProducts(DateTime from, QString productGroupUid,
                                                               TurnoverReportBasisENUM basis,
                                                               QString storeUid, QString tenantUid,
                                                               std::optional<QString> tenantUserUid,
                                                               DateTime to);
    QCoro::Task<TurnoverResponse>
    getTurnoverReportForOrders(DateTime from, QString productGroupUid, QString productUid,
                               TurnoverReportBasisENUM basis, QString storeUid, QString tenantUid,
                               std::optional<QString> tenantUserUid, DateTime to);
    // The day of date goes out as year-month-day.
    QCoro::Task<Base64EncodedFile> getZReport(DateTime date, QString storeUid, QString tenantUid,
                                              QString tillUid);
    QCoro::Task<Base64EncodedFile>
    getCashControlPerTillAndPaymentmethodAsFile(DateTime date, QString storeUid, QString tenantUid);

    // "tenant|store|seller|-|basis", "-" for each part not given.
    static QString scopeKey(const QString &tenantUid, const std::optional<QString> &storeUid,
                            const std::optional<QString> &tenantUserUid, TurnoverReportBasisENUM basis);

private:
    CoreApi &api_;
    // The last report of all stores, the scope it was read for and the tenant user who read it
    // (the scope names no user, and the report shows every store's turnover).
    std::optional<CachedData<StoreTurnoverResponse>> cachedStoreReport_;
    QString cachedStoreScope_;
    QString cachedStoreReader_;
};

} // namespace palvik
