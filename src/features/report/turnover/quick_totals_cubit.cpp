// The store tab's state holder: the store level and the step into a store's product groups.
#include "features/report/turnover/quick_totals_cubit.h"

#include "data/repository/reports_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {
TurnoverReportStoresState initialStoresState(TurnoverReportBasisENUM basis) {
    TurnoverReportStoresState s;
    s.dateRange = DateRange::today();
    s.basis = basis;
    return s;
}
} // namespace

QuickTotalsCubit::QuickTotalsCubit(OrderRepository &orderRepository, TurnoverReportBasisENUM basis,
                                   ReportsRepository &reportsRepository, TeskalUser user, QObject *parent)
    : TurnoverDrilldownCubit(initialStoresState(basis), orderRepository, reportsRepository, std::move(user), parent) {
    startUnawaited(onGetStoresTurnover());
}

QCoro::Task<> QuickTotalsCubit::onGetStoresTurnover() {
    const int context = invalidateActiveRequestContext();
    TurnoverReportStoresState busy = draft();
    busy.status = AsyncStatus::inProgress;
    emit(busy);
    QPointer<QuickTotalsCubit> self(this);
    std::optional<StoreTurnoverResponse> answer;
    try {
        auto read = reportsRepository_.getTurnoverReportForStores(busy.dateRange.start.value_or(DateTime()),
                                                                        busy.basis, user_.tenantUid,
                                                                        busy.dateRange.end.value_or(DateTime()));
        answer = co_await std::move(read);
    } catch (...) {
    }
    if (!self || !isCurrent(context)) co_return;
    TurnoverReportStoresState next = draft();
    if (!answer) {
        next.status = AsyncStatus::error;
        emit(std::move(next));
        co_return;
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    next.reports = applyAndCacheSort(reportsFromTurnoverResponseStores(answer->stores));
    next.total = answer->total;
    next.breadcrumbs = {TurnoverReportBreadcrumb::root(l10n.stores())};
    next.reportNameColumnLabel = l10n.store();
    if (answer->stores.size() == 1 && answer->stores.first().storeUid == user_.storeUid) {
        // The device's own store alone: straight on to its product groups.
        next.status = AsyncStatus::inProgress;
        const TurnoverReportItem own = next.reports.first().item;
        emit(std::move(next));
        {
            QCoro::Task<> next = onReportItemTapped(own);
            co_await std::move(next);
        }
        co_return;
    }
    selectedStoreUid_.reset();
    selectedRow_.reset();
    selectedProductGroupUid_.reset();
    next.status = AsyncStatus::complete;
    emit(std::move(next));
}

QCoro::Task<> QuickTotalsCubit::onReportItemTapped(TurnoverReportItem item) {
    const bool ordersShown = ordersOfProductShown();
    selectedRow_ = item;
    if (const auto *store = std::get_if<StoreReportTurnover>(&item)) {
        selectedStoreUid_ = store->storeUid;
        {
            QCoro::Task<> next = getReportForRootProductGroups(store->name, store->storeUid);
            co_await std::move(next);
        }
        co_return;
    }
    {
        QCoro::Task<> next = onDrilldownItemTapped(item, ordersShown);
        co_await std::move(next);
    }
}

QCoro::Task<> QuickTotalsCubit::getReportForRootProductGroups(QString storeName, QString storeUid, bool addBreadcrumb) {
    const TurnoverReportStoresState s = state();
    QCoro::Task<> pending = load<ProductGroupTurnoverResponse>(
        [this, s, storeUid]() -> QCoro::Task<ProductGroupTurnoverResponse> {
            auto read = reportsRepository_.getTurnoverReportForRootProductGroups(
                s.dateRange.start.value_or(DateTime()), s.basis, storeUid, user_.tenantUid,
                s.dateRange.end.value_or(DateTime()));
            co_return co_await std::move(read);
        },
        [this, storeName, storeUid, addBreadcrumb](TurnoverReportStoresState &next,
                                                   const ProductGroupTurnoverResponse &answer) {
            next.reports = applyAndCacheSort(reportFromTurnoverResponseProductGroups(answer.items));
            next.total = answer.total;
            next.breadcrumbs =
                buildBreadcrumbs(addBreadcrumb, TurnoverReportBreadcrumb::store(selectedRow_, storeUid, storeName));
            next.reportNameColumnLabel = AppLocalizations::current().productGroup();
        });
    co_await std::move(pending);
}

QCoro::Task<> QuickTotalsCubit::onDateRangeChanged(DateRange range) {
    TurnoverReportStoresState next = draft();
    next.dateRange = std::move(range);
    emit(std::move(next));
    {
        QCoro::Task<> next = onGetStoresTurnover();
        co_await std::move(next);
    }
}

QCoro::Task<> QuickTotalsCubit::onBreadcrumbTapped(TurnoverReportBreadcrumb breadcrumb, int index) {
    if (index < 0 || index >= state().breadcrumbs.size() - 1) co_return;
    TurnoverReportStoresState cut = draft();
    cut.breadcrumbs = cut.breadcrumbs.mid(0, index + 1);
    emit(std::move(cut));
    switch (breadcrumb.kind) {
    case TurnoverReportBreadcrumbKind::root: {
        QCoro::Task<> next = onGetStoresTurnover();
        co_await std::move(next);
    } break;
    case TurnoverReportBreadcrumbKind::store:
        selectedStoreUid_ = breadcrumb.uid;
        {
            QCoro::Task<> next = getReportForRootProductGroups(breadcrumb.label, breadcrumb.uid, false);
            co_await std::move(next);
        }
        break;
    case TurnoverReportBreadcrumbKind::productGroup:
    case TurnoverReportBreadcrumbKind::product: {
        QCoro::Task<> next = reloadDrilldownBreadcrumb(breadcrumb);
        co_await std::move(next);
    } break;
    case TurnoverReportBreadcrumbKind::seller:
    case TurnoverReportBreadcrumbKind::order: break;
    }
}

} // namespace palvik
