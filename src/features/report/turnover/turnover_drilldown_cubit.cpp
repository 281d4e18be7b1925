// The drill-down below a store or a seller, shared by both tabs of the turnover report.
#include "features/report/turnover/turnover_drilldown_cubit.h"

#include "core/app_exception.h"
#include "data/repository/order_repository.h"
#include "data/repository/reports_repository.h"
#include "features/report/turnover/quick_totals_cubit.h"
#include "features/report/turnover/turnover_report_sellers_cubit.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

template <typename State>
TurnoverDrilldownCubit<State>::TurnoverDrilldownCubit(State initial, OrderRepository &orderRepository,
                                                      ReportsRepository &reportsRepository, TeskalUser user,
                                                      QObject *parent)
    : Cubit<State>(std::move(initial), parent), orderRepository_(orderRepository),
      reportsRepository_(reportsRepository), user_(std::move(user)) {}

template <typename State>
QList<TurnoverReport> TurnoverDrilldownCubit<State>::applyAndCacheSort(QList<TurnoverReport> rows) {
    cachedRows_ = std::move(rows);
    return sortTurnoverReports(cachedRows_, this->state().sortDirection, this->state().sortField);
}

template <typename State>
QList<TurnoverReportBreadcrumb> TurnoverDrilldownCubit<State>::buildBreadcrumbs(bool addBreadcrumb,
                                                                              TurnoverReportBreadcrumb breadcrumb) const {
    QList<TurnoverReportBreadcrumb> out = this->state().breadcrumbs;
    if (addBreadcrumb) out << std::move(breadcrumb);
    return out;
}

template <typename State> State TurnoverDrilldownCubit<State>::draft() const {
    State s = this->state();
    s.showOrderDetails = false;
    return s;
}

template <typename State> QString TurnoverDrilldownCubit<State>::storeOrThrow() const {
    const std::optional<QString> store = scopeStoreUid();
    if (!store || store->isEmpty()) throw AppException(QStringLiteral("TurnoverReportScope"), QStringLiteral("No store is chosen for the report"));
    return *store;
}

template <typename State> bool TurnoverDrilldownCubit<State>::ordersOfProductShown() const {
    const auto &crumbs = this->state().breadcrumbs;
    return !crumbs.isEmpty() && crumbs.last().kind == TurnoverReportBreadcrumbKind::product;
}

template <typename State>
template <typename Answer>
QCoro::Task<> TurnoverDrilldownCubit<State>::load(std::function<QCoro::Task<Answer>()> call,
                                                  std::function<void(State &, const Answer &)> complete) {
    const int context = invalidateActiveRequestContext();
    State busy = draft();
    busy.status = AsyncStatus::inProgress;
    this->emit(std::move(busy));
    QPointer<TurnoverDrilldownCubit> self(this);
    std::optional<Answer> answer;
    try {
        auto read = call();
        answer = co_await std::move(read);
    } catch (...) {
    }
    if (!self || !isCurrent(context)) co_return;
    State next = draft();
    if (answer) {
        complete(next, *answer);
        next.status = AsyncStatus::complete;
    } else {
        next.status = AsyncStatus::error;
    }
    this->emit(std::move(next));
}

template <typename State>
QCoro::Task<> TurnoverDrilldownCubit<State>::getReportForProductGroups(QString label, QString productGroupUid,
                                                                      bool addBreadcrumb) {
    const State s = this->state();
    const std::optional<QString> seller = scopeSellerUid();
    QCoro::Task<> pending = load<ProductGroupTurnoverResponse>(
        [this, s, seller, productGroupUid]() -> QCoro::Task<ProductGroupTurnoverResponse> {
            const QString store = storeOrThrow();
            auto read = reportsRepository_.getTurnoverReportForProductGroups(
                s.dateRange.start.value_or(DateTime()), productGroupUid, s.basis, store, user_.tenantUid, seller,
                s.dateRange.end.value_or(DateTime()));
            co_return co_await std::move(read);
        },
        [this, label, addBreadcrumb](State &next, const ProductGroupTurnoverResponse &answer) {
            next.reports = applyAndCacheSort(reportFromTurnoverResponseProductGroups(answer.items));
            next.total = answer.total;
            next.breadcrumbs = buildBreadcrumbs(
                addBreadcrumb, TurnoverReportBreadcrumb::of(TurnoverReportBreadcrumbKind::productGroup, selectedRow_, label));
            next.reportNameColumnLabel = AppLocalizations::current().productGroup();
        });
    co_await std::move(pending);
}

template <typename State>
QCoro::Task<> TurnoverDrilldownCubit<State>::getReportForProducts(QString label, QString productGroupUid,
                                                                 bool addBreadcrumb) {
    const State s = this->state();
    const std::optional<QString> seller = scopeSellerUid();
    QCoro::Task<> pending = load<TurnoverResponse>(
        [this, s, seller, productGroupUid]() -> QCoro::Task<TurnoverResponse> {
            const QString store = storeOrThrow();
            auto read = reportsRepository_.getTurnoverReportForProducts(
                s.dateRange.start.value_or(DateTime()), productGroupUid, s.basis, store, user_.tenantUid, seller,
                s.dateRange.end.value_or(DateTime()));
            co_return co_await std::move(read);
        },
        [this, label, addBreadcrumb](State &next, const TurnoverResponse &answer) {
            next.reports = applyAndCacheSort(reportFromTurnoverResponse(answer.items));
            next.total = answer.total;
            next.breadcrumbs = buildBreadcrumbs(
                addBreadcrumb, TurnoverReportBreadcrumb::of(TurnoverReportBreadcrumbKind::productGroup, selectedRow_, label));
            next.reportNameColumnLabel = AppLocalizations::current().product();
        });
    co_await std::move(pending);
}

template <typename State>
QCoro::Task<> TurnoverDrilldownCubit<State>::getReportForOrders(std::optional<QString> productGroupUid, QString label,
                                                               QString productUid, bool addBreadcrumb) {
    const State s = this->state();
    const std::optional<QString> seller = scopeSellerUid();
    QCoro::Task<> pending = load<TurnoverResponse>(
        [this, s, seller, productGroupUid, productUid]() -> QCoro::Task<TurnoverResponse> {
            const QString store = storeOrThrow();
            if (!productGroupUid) throw AppException(QStringLiteral("TurnoverReportScope"), QStringLiteral("No product group is chosen for the report"));
            auto read = reportsRepository_.getTurnoverReportForOrders(
                s.dateRange.start.value_or(DateTime()), *productGroupUid, productUid, s.basis, store, user_.tenantUid,
                seller, s.dateRange.end.value_or(DateTime()));
            co_return co_await std::move(read);
        },
        [this, label, addBreadcrumb](State &next, const TurnoverResponse &answer) {
            next.reports = applyAndCacheSort(reportFromTurnoverResponse(answer.items));
            next.total = answer.total;
            next.breadcrumbs = buildBreadcrumbs(
                addBreadcrumb, TurnoverReportBreadcrumb::of(TurnoverReportBreadcrumbKind::product, selectedRow_, label));
            next.reportNameColumnLabel = AppLocalizations::current().order();
        });
    co_await std::move(pending);
}

template <typename State>
QCoro::Task<> TurnoverDrilldownCubit<State>::getOrder(QString label, QString orderUid) {
    QCoro::Task<> pending = load<Order>(
        [this, orderUid]() -> QCoro::Task<Order> {
            const QString store = storeOrThrow();
            auto read = orderRepository_.getOrder(orderUid, store, user_.tenantUid);
            co_return co_await std::move(read);
        },
        [this, label](State &next, const Order &order) {
            next.breadcrumbs =
                buildBreadcrumbs(true, TurnoverReportBreadcrumb::of(TurnoverReportBreadcrumbKind::order, selectedRow_, label));
            next.reportNameColumnLabel = AppLocalizations::current().product();
            next.order = AsyncData<Order>::complete(order);
            next.showOrderDetails = true;
        });
    co_await std::move(pending);
}

template <typename State> void TurnoverDrilldownCubit<State>::onSortChanged(TurnoverReportSortField field) {
    const TurnoverReportSort sort = nextSortAfterTap(this->state().sortDirection, this->state().sortField, field);
    State next = draft();
    // The order view keeps showing: a sort only changes the rows behind it.
    next.showOrderDetails = this->state().showOrderDetails;
    next.sortDirection = sort.direction;
    next.sortField = sort.field;
    next.reports = sortTurnoverReports(cachedRows_, sort.direction, sort.field);
    this->emit(std::move(next));
}

template <typename State> QCoro::Task<> TurnoverDrilldownCubit<State>::onGoToPreviousBreadcrumb() {
    const qsizetype n = this->state().breadcrumbs.size();
    if (n < 2) co_return;
    {
        QCoro::Task<> next = onBreadcrumbTapped(this->state().breadcrumbs.at(n - 2), int(n - 2));
        co_await std::move(next);
    }
}

template <typename State>
QCoro::Task<> TurnoverDrilldownCubit<State>::onDrilldownItemTapped(const TurnoverReportItem &item, bool ordersShown) {
    if (const auto *group = std::get_if<ProductGroupReportTurnover>(&item)) {
        selectedProductGroupUid_ = group->productGroupUid;
        if (group->hasChildren) {
            QCoro::Task<> next = getReportForProductGroups(group->text, group->productGroupUid);
            co_await std::move(next);
        }
        else {
            QCoro::Task<> next = getReportForProducts(group->text, group->productGroupUid);
            co_await std::move(next);
        }
    } else if (const auto *row = std::get_if<TurnoverResponseItem>(&item)) {
        if (ordersShown) {
            QCoro::Task<> next = getOrder(row->text, row->id);
            co_await std::move(next);
        }
        else {
            QCoro::Task<> next = getReportForOrders(selectedProductGroupUid_, row->text, row->id);
            co_await std::move(next);
        }
    }
}

template <typename State>
QCoro::Task<> TurnoverDrilldownCubit<State>::reloadDrilldownBreadcrumb(const TurnoverReportBreadcrumb &breadcrumb) {
    if (!breadcrumb.row) co_return;
    if (breadcrumb.kind == TurnoverReportBreadcrumbKind::productGroup) {
        const auto *group = std::get_if<ProductGroupReportTurnover>(&*breadcrumb.row);
        if (!group) co_return;
        selectedProductGroupUid_ = group->productGroupUid;
        if (group->hasChildren) {
            QCoro::Task<> next = getReportForProductGroups(group->text, group->productGroupUid, false);
            co_await std::move(next);
        }
        else {
            QCoro::Task<> next = getReportForProducts(group->text, group->productGroupUid, false);
            co_await std::move(next);
        }
    } else if (breadcrumb.kind == TurnoverReportBreadcrumbKind::product) {
        const auto *product = std::get_if<TurnoverResponseItem>(&*breadcrumb.row);
        if (!product) co_return;
        {
            QCoro::Task<> next = getReportForOrders(selectedProductGroupUid_, product->text, product->id, false);
            co_await std::move(next);
        }
    }
}

template class TurnoverDrilldownCubit<TurnoverReportStoresState>;
template class TurnoverDrilldownCubit<TurnoverReportSellersState>;

} // namespace palvik
