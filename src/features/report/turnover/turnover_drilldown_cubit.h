// What both tabs of the turnover report share: the breadcrumbs of a drill-down, the state every
// level shows (TurnoverReportBaseState), and TurnoverDrilldownCubit, the state holder base that
// loads the levels below a store or seller (product groups, products, the orders of a product,
// one order) under a request context, so that only the newest request of a tab changes what it
// shows.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/order/order.h"
#include "data/models/reports/report_turnover_total.h"
#include "features/report/turnover/turnover_report.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;
class ReportsRepository;

enum class TurnoverReportBreadcrumbKind { root, store, seller, productGroup, product, order };

struct TurnoverReportBreadcrumb {
    TurnoverReportBreadcrumbKind kind = TurnoverReportBreadcrumbKind::root;
    // The row chosen to reach the level; none for the root.
    std::optional<TurnoverReportItem> row;
    // What the bar shows: the root's label, the store's, seller's, group's, product's or order's name.
    QString label;
    // The store's or the seller's uid.
    QString uid;

    static TurnoverReportBreadcrumb root(QString label) { return {TurnoverReportBreadcrumbKind::root, {}, label, {}}; }
    static TurnoverReportBreadcrumb store(std::optional<TurnoverReportItem> row, QString storeUid, QString name) {
        return {TurnoverReportBreadcrumbKind::store, std::move(row), std::move(name), std::move(storeUid)};
    }
    static TurnoverReportBreadcrumb seller(std::optional<TurnoverReportItem> row, QString tenantUserUid,
                                           QString name) {
        return {TurnoverReportBreadcrumbKind::seller, std::move(row), std::move(name), std::move(tenantUserUid)};
    }
    static TurnoverReportBreadcrumb of(TurnoverReportBreadcrumbKind kind, std::optional<TurnoverReportItem> row,
                                       QString label) {
        return {kind, std::move(row), std::move(label), {}};
    }
    bool operator==(const TurnoverReportBreadcrumb &) const = default;
};

struct TurnoverReportBaseState {
    AsyncStatus status = AsyncStatus::idle;
    DateRange dateRange;
    QList<TurnoverReportBreadcrumb> breadcrumbs;
    // Sorted as the tab's sort says.
    QList<TurnoverReport> reports;
    std::optional<ReportTurnoverTotal> total;
    QString reportNameColumnLabel;
    AsyncData<Order> order;
    // Set only by the state the order load emits; every other state hides the order view.
    bool showOrderDetails = false;
    TurnoverReportSortField sortField = TurnoverReportSortField::turnover;
    TurnoverReportSortDirection sortDirection = TurnoverReportSortDirection::none;
    TurnoverReportBasisENUM basis = TurnoverReportBasisENUM::settled;

    qint64 totalTurnoverAmount() const { return total ? total->turnoverAmount : 0; }
    qint64 totalRevenueAmount() const { return total ? total->revenueAmount : 0; }
    qint64 totalRevenuePercent() const { return total ? total->revenuePercent : 0; }
    qint64 totalDiscountAmount() const { return total ? total->discountAmount : 0; }
    qint64 totalCostAmount() const { return total ? total->costAmount : 0; }
    qint64 totalOrderCount() const { return total ? total->orderCount : 0; }

    bool operator==(const TurnoverReportBaseState &) const = default;
};

template <typename State>
class TurnoverDrilldownCubit : public Cubit<State> {
public:
    TurnoverDrilldownCubit(State initial, OrderRepository &orderRepository, ReportsRepository &reportsRepository,
                           TeskalUser user, QObject *parent = nullptr);

    // The context of the request about to start; every earlier one is stale from now on.
    int invalidateActiveRequestContext() { return ++requestContext_; }
    // Keeps rows (the answer's order) and gives them sorted by the state's sort.
    QList<TurnoverReport> applyAndCacheSort(QList<TurnoverReport> rows);
    QList<TurnoverReportBreadcrumb> buildBreadcrumbs(bool addBreadcrumb, TurnoverReportBreadcrumb breadcrumb) const;

    QCoro::Task<> getReportForProductGroups(QString label, QString productGroupUid, bool addBreadcrumb = true);
    QCoro::Task<> getReportForProducts(QString label, QString productGroupUid, bool addBreadcrumb = true);
    QCoro::Task<> getReportForOrders(std::optional<QString> productGroupUid, QString label, QString productUid,
                                     bool addBreadcrumb = true);
    QCoro::Task<> getOrder(QString label, QString orderUid);

    // A header tap: the next sort of the shown rows; no request.
    virtual void onSortChanged(TurnoverReportSortField field);
    // Back to the second-to-last breadcrumb; nothing with fewer than two.
    QCoro::Task<> onGoToPreviousBreadcrumb();
    virtual QCoro::Task<> onReportItemTapped(TurnoverReportItem item) = 0;
    virtual QCoro::Task<> onBreadcrumbTapped(TurnoverReportBreadcrumb breadcrumb, int index) = 0;

    const std::optional<TurnoverReportItem> &selectedRow() const { return selectedRow_; }
    const std::optional<QString> &selectedProductGroupUid() const { return selectedProductGroupUid_; }

protected:
    // The store and the seller the levels below the top one are read for.
    virtual std::optional<QString> scopeStoreUid() const = 0;
    virtual std::optional<QString> scopeSellerUid() const = 0;

    // The current state with the order view hidden: where every change starts.
    State draft() const;
    bool isCurrent(int context) const { return context == requestContext_; }
    // One load under a fresh context: in progress first, then what complete makes of the answer,
    // or the error status; an answer or failure of an overtaken request changes nothing.
    template <typename Answer>
    QCoro::Task<> load(std::function<QCoro::Task<Answer>()> call, std::function<void(State &, const Answer &)> complete);
    // The handling of a group, product or order row, the same in both tabs.
    QCoro::Task<> onDrilldownItemTapped(const TurnoverReportItem &item, bool ordersShown);
    // The reload of a group or product breadcrumb, the same in both tabs.
    QCoro::Task<> reloadDrilldownBreadcrumb(const TurnoverReportBreadcrumb &breadcrumb);
    QString storeOrThrow() const;
    // Tells onReportItemTapped whether the orders of a product are shown.
    bool ordersOfProductShown() const;

    OrderRepository &orderRepository_;
    ReportsRepository &reportsRepository_;
    TeskalUser user_;
    std::optional<TurnoverReportItem> selectedRow_;
    std::optional<QString> selectedProductGroupUid_;
    QList<TurnoverReport> cachedRows_;
    int requestContext_ = 0;
};

} // namespace palvik
