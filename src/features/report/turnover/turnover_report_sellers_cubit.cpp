// The seller tab's state holder: the seller level held whole, its filter, sort and totals, the
// store change and the step into a seller's product groups.
#include "features/report/turnover/turnover_report_sellers_cubit.h"

#include "data/repository/reports_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <cmath>

namespace palvik {

namespace {

TurnoverReportSellersState initialSellersState(TurnoverReportBasisENUM basis, QString storeUid) {
    TurnoverReportSellersState s;
    s.dateRange = DateRange::today();
    s.basis = basis;
    s.selectedStoreUid = std::move(storeUid);
    return s;
}

template <typename Figure> qint64 sumOf(const QList<TurnoverReport> &rows, Figure figure) {
    qint64 sum = 0;
    for (const TurnoverReport &r : rows) sum += figure(r);
    return sum;
}

} // namespace

qint64 TurnoverReportSellersState::sellerLevelTotalTurnoverAmount() const {
    return sumOf(reports, [](const TurnoverReport &r) { return r.turnover; });
}
qint64 TurnoverReportSellersState::sellerLevelTotalRevenueAmount() const {
    return sumOf(reports, [](const TurnoverReport &r) { return r.revenue; });
}
qint64 TurnoverReportSellersState::sellerLevelTotalDiscountAmount() const {
    return sumOf(reports, [](const TurnoverReport &r) { return r.discount; });
}
qint64 TurnoverReportSellersState::sellerLevelTotalCostAmount() const {
    return sumOf(reports, [](const TurnoverReport &r) { return r.cost; });
}
qint64 TurnoverReportSellersState::sellerLevelTotalOrderCount() const {
    return sumOf(reports, [](const TurnoverReport &r) { return r.quantity; });
}
qint64 TurnoverReportSellersState::sellerLevelTotalVatAmount() const {
    return sumOf(reports, [](const TurnoverReport &r) {
        const auto *seller = std::get_if<TenantUserReportTurnover>(&r.item);
        return seller ? seller->vatAmount : qint64(0);
    });
}

qint64 TurnoverReportSellersState::sellerLevelTotalRevenuePercent() const {
    const qint64 withoutVat = sellerLevelTotalTurnoverAmount() - sellerLevelTotalVatAmount();
    if (withoutVat == 0) return 0;
    // std::round takes halves away from zero.
    return qint64(std::round(double(sellerLevelTotalRevenueAmount()) / double(withoutVat) * 10000.0));
}

TurnoverReportSellersCubit::TurnoverReportSellersCubit(OrderRepository &orderRepository, TurnoverReportBasisENUM basis,
                                                       ReportsRepository &reportsRepository, QString storeUid,
                                                       TeskalUser user, QObject *parent)
    : TurnoverDrilldownCubit(initialSellersState(basis, std::move(storeUid)), orderRepository, reportsRepository,
                             std::move(user), parent) {
    startUnawaited(onGetSellersTurnover());
}

QList<TurnoverReport> TurnoverReportSellersCubit::sellerRows(const QString &query, TurnoverReportSortDirection direction,
                                                             TurnoverReportSortField field) const {
    QList<TurnoverReport> kept;
    const QString needle = query.toLower();
    for (const TurnoverReport &r : fullSellerList_.value_or(QList<TurnoverReport>{}))
        if (needle.isEmpty() || r.name.toLower().contains(needle)) kept << r;
    return sortTurnoverReports(kept, direction, field);
}

QCoro::Task<> TurnoverReportSellersCubit::onGetSellersTurnover() {
    const TurnoverReportSellersState s = state();
    QCoro::Task<> pending = load<TenantUserReportTurnoverResponse>(
        [this, s]() -> QCoro::Task<TenantUserReportTurnoverResponse> {
            auto read = reportsRepository_.getTurnoverReportForUsers(
                s.dateRange.start.value_or(DateTime()), s.basis, s.selectedStoreUid, user_.tenantUid,
                s.dateRange.end.value_or(DateTime()));
            co_return co_await std::move(read);
        },
        [this](TurnoverReportSellersState &next, const TenantUserReportTurnoverResponse &answer) {
            const AppLocalizations &l10n = AppLocalizations::current();
            fullSellerList_ = reportsFromTurnoverResponseUsers(answer.items);
            cachedRows_ = *fullSellerList_;
            next.query.clear();
            next.reports = sellerRows(QString(), next.sortDirection, next.sortField);
            next.breadcrumbs = {TurnoverReportBreadcrumb::root(l10n.sellers())};
            next.reportNameColumnLabel = l10n.seller();
        });
    co_await std::move(pending);
}

void TurnoverReportSellersCubit::onQueryChanged(const QString &query) {
    if (!state().isAtSellerLevel()) return;
    if (state().query.isEmpty() && !fullSellerList_) fullSellerList_ = state().reports;
    TurnoverReportSellersState next = draft();
    next.query = query;
    next.reports = sellerRows(query, next.sortDirection, next.sortField);
    emit(std::move(next));
}

void TurnoverReportSellersCubit::onSortChanged(TurnoverReportSortField field) {
    if (!state().isAtSellerLevel()) {
        TurnoverDrilldownCubit::onSortChanged(field);
        return;
    }
    const TurnoverReportSort sort = nextSortAfterTap(state().sortDirection, state().sortField, field);
    TurnoverReportSellersState next = draft();
    next.sortDirection = sort.direction;
    next.sortField = sort.field;
    next.reports = sellerRows(next.query, sort.direction, sort.field);
    emit(std::move(next));
}

QCoro::Task<> TurnoverReportSellersCubit::onReportItemTapped(TurnoverReportItem item) {
    const bool ordersShown = ordersOfProductShown();
    selectedRow_ = item;
    if (const auto *seller = std::get_if<TenantUserReportTurnover>(&item)) {
        selectedSellerUid_ = seller->tenantUserUid;
        {
            QCoro::Task<> next = getReportForRootProductGroups(seller->displayName);
            co_await std::move(next);
        }
        co_return;
    }
    {
        QCoro::Task<> next = onDrilldownItemTapped(item, ordersShown);
        co_await std::move(next);
    }
}

QCoro::Task<> TurnoverReportSellersCubit::getReportForRootProductGroups(QString name, bool addBreadcrumb) {
    const TurnoverReportSellersState s = state();
    const std::optional<QString> seller = selectedSellerUid_;
    QCoro::Task<> pending = load<ProductGroupTurnoverResponse>(
        [this, s, seller]() -> QCoro::Task<ProductGroupTurnoverResponse> {
            auto read = reportsRepository_.getTurnoverReportForRootProductGroups(
                s.dateRange.start.value_or(DateTime()), s.basis, s.selectedStoreUid, user_.tenantUid,
                s.dateRange.end.value_or(DateTime()), seller);
            co_return co_await std::move(read);
        },
        [this, name, seller, addBreadcrumb](TurnoverReportSellersState &next,
                                            const ProductGroupTurnoverResponse &answer) {
            next.reports = applyAndCacheSort(reportFromTurnoverResponseProductGroups(answer.items));
            next.total = answer.total;
            next.breadcrumbs = buildBreadcrumbs(
                addBreadcrumb, TurnoverReportBreadcrumb::seller(selectedRow_, seller.value_or(QString()), name));
            next.reportNameColumnLabel = AppLocalizations::current().productGroup();
        });
    co_await std::move(pending);
}

QCoro::Task<> TurnoverReportSellersCubit::onDateRangeChanged(DateRange range) {
    TurnoverReportSellersState next = draft();
    next.dateRange = std::move(range);
    emit(std::move(next));
    {
        QCoro::Task<> next = onGetSellersTurnover();
        co_await std::move(next);
    }
}

QCoro::Task<> TurnoverReportSellersCubit::onStoreChanged(QString storeUid) {
    if (storeUid == state().selectedStoreUid) co_return;
    selectedSellerUid_.reset();
    fullSellerList_.reset();
    selectedRow_.reset();
    selectedProductGroupUid_.reset();
    cachedRows_.clear();
    TurnoverReportSellersState next = draft();
    next.selectedStoreUid = std::move(storeUid);
    next.query.clear();
    next.breadcrumbs = {TurnoverReportBreadcrumb::root(AppLocalizations::current().sellers())};
    next.reports.clear();
    next.total.reset();
    next.reportNameColumnLabel = AppLocalizations::current().seller();
    emit(std::move(next));
    {
        QCoro::Task<> next = onGetSellersTurnover();
        co_await std::move(next);
    }
}

QCoro::Task<> TurnoverReportSellersCubit::onBreadcrumbTapped(TurnoverReportBreadcrumb breadcrumb, int index) {
    if (index < 0 || index >= state().breadcrumbs.size() - 1) co_return;
    TurnoverReportSellersState cut = draft();
    cut.breadcrumbs = cut.breadcrumbs.mid(0, index + 1);
    cut.query.clear();
    emit(std::move(cut));
    switch (breadcrumb.kind) {
    case TurnoverReportBreadcrumbKind::root: {
        QCoro::Task<> next = onGetSellersTurnover();
        co_await std::move(next);
    } break;
    case TurnoverReportBreadcrumbKind::seller:
        selectedSellerUid_ = breadcrumb.uid;
        {
            QCoro::Task<> next = getReportForRootProductGroups(breadcrumb.label, false);
            co_await std::move(next);
        }
        break;
    case TurnoverReportBreadcrumbKind::productGroup:
    case TurnoverReportBreadcrumbKind::product: {
        QCoro::Task<> next = reloadDrilldownBreadcrumb(breadcrumb);
        co_await std::move(next);
    } break;
    case TurnoverReportBreadcrumbKind::store:
    case TurnoverReportBreadcrumbKind::order: break;
    }
}

} // namespace palvik
