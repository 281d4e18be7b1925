// The report calls and the short-lived cache of the store turnover report.
#include "data/repository/reports_repository.h"

#include "api/core_api.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/cash_control_report_pdf_request_schema.h"
#include "core/user_manager.h"
#include "data/models/asset/base64_encoded_file_x.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/guarded_call.h"

namespace palvik {

namespace {

// The tenant user signed in now; empty when nobody is.
QString signedInTenantUserUid() {
    const auto &tenantUser = UserManager::instance().user().tenantUser;
    return tenantUser ? tenantUser->tenantUserUid : QString();
}

QCoro::Task<Base64EncodedFile> guardedFile(QCoro::Task<api::Base64EncodedFileContentSchema> call) {
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<Base64EncodedFile> {
        co_return base64EncodedFileFromTeskalCore(co_await std::move(call));
    });
}

} // namespace

QString ReportsRepository::scopeKey(const QString &tenantUid, const std::optional<QString> &storeUid,
                                    const std::optional<QString> &tenantUserUid,
                                    TurnoverReportBasisENUM basis) {
    const QString none = QStringLiteral("-");
    return QStringList{tenantUid, storeUid.value_or(none), tenantUserUid.value_or(none), none,
                       enumName(basis)}
        .join(u'|');
}

QCoro::Task<StoreTurnoverResponse>
ReportsRepository::getTurnoverReportForStores(DateTime from, TurnoverReportBasisENUM basis, QString tenantUid,
                                              DateTime to) {
    const QString scope = scopeKey(tenantUid, std::nullopt, std::nullopt, basis);
    const QString reader = signedInTenantUserUid();
    if (cachedStoreReport_ && !cachedStoreReport_->isExpired() &&
        cachedStoreReport_->value.isDateRangesTheSame(from, to) && cachedStoreScope_ == scope &&
        cachedStoreReader_ == reader)
        co_return cachedStoreReport_->value;

    StoreTurnoverResponse report = co_await guarded([&]() -> QCoro::Task<StoreTurnoverResponse> {
        const auto answer = co_await api_.getTurnoverReportForStores(tenantUid, from, to, toApi(basis));
        co_return StoreTurnoverResponse::fromTeskalCore(answer, from, to);
    });
    // Two reads in flight both land here; the later answer stays.
    cachedStoreReport_.emplace(report);
    cachedStoreScope_ = scope;
    cachedStoreReader_ = reader;
    co_return report;
}

QCoro::Task<TenantUserReportTurnoverResponse>
ReportsRepository::getTurnoverReportForUsers(DateTime from, TurnoverReportBasisENUM basis, QString storeUid,
                                             QString tenantUid, DateTime to) {
    return guardedModel<TenantUserReportTurnoverResponse>(
        api_.getTurnoverReportForUsers(tenantUid, storeUid, from, to, toApi(basis)));
}

QCoro::Task<ProductGroupTurnoverResponse>
ReportsRepository::getTurnoverReportForRootProductGroups(DateTime from, TurnoverReportBasisENUM basis,
                                                         QString storeUid, QString tenantUid, DateTime to,
                                                         std::optional<QString> tenantUserUid) {
    return guarded([=, this]() -> QCoro::Task<ProductGroupTurnoverResponse> {
        const auto answer = co_await api_.getTurnoverReportForRootProductGroups(tenantUid, storeUid, from, to,
                                                                                toApi(basis), tenantUserUid);
        co_return ProductGroupTurnoverResponse::fromTeskalCore(answer, from, to);
    });
}

QCoro::Task<ProductGroupTurnoverResponse> ReportsRepository::getTurnoverReportForProductGroups(
    DateTime from, QString productGroupUid, TurnoverReportBasisENUM basis, QString storeUid,
    QString tenantUid, std::optional<QString> tenantUserUid, DateTime to) {
    return guarded([=, this]() -> QCoro::Task<ProductGroupTurnoverResponse> {
        const auto answer = co_await api_.getTurnoverReportForProductGroup(
            tenantUid, storeUid, productGroupUid, from, to, toApi(basis), tenantUserUid);
        co_return ProductGroupTurnoverResponse::fromTeskalCore(answer, from, to);
    });
}

QCoro::Task<TurnoverResponse> ReportsRepository::getTurnoverReportForProducts(
    DateTime from, QString productGroupUid, TurnoverReportBasisENUM basis, QString storeUid,
    QString tenantUid, std::optional<QString> tenantUserUid, DateTime to) {
    return guardedModel<TurnoverResponse>(api_.getTurnoverReportForProducts(
        tenantUid, storeUid, productGroupUid, from, to, toApi(basis), tenantUserUid));
}

QCoro::Task<TurnoverResponse> ReportsRepository::getTurnoverReportForOrders(
    DateTime from, QString productGroupUid, QString productUid, TurnoverReportBasisENUM basis,
    QString storeUid, QString tenantUid, std::optional<QString> tenantUserUid, DateTime to) {
    return guardedModel<TurnoverResponse>(api_.getTurnoverReportForOrders(
        tenantUid, storeUid, productGroupUid, productUid, from, to, toApi(basis), tenantUserUid));
}

QCoro::Task<Base64EncodedFile> ReportsRepository::getZReport(DateTime date, QString storeUid,
                                                             QString tenantUid, QString tillUid) {
    return guardedFile(api_.getXZReportAsFile(tenantUid, storeUid, tillUid, date));
}

QCoro::Task<Base64EncodedFile>
ReportsRepository::getCashControlPerTillAndPaymentmethodAsFile(DateTime date, QString storeUid,
                                                               QString tenantUid) {
    api::CashControlReportPDFRequestSchema body;
    body.date = date;
    return guardedFile(api_.getCashControlPerTillAndPaymentmethodAsFile(tenantUid, storeUid, body));
}

} // namespace palvik
