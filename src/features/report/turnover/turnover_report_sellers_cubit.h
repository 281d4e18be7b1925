// TurnoverReportSellersCubit: the seller tab of the turnover report: the sellers of one store in
// a period, filtered by name and sorted on the list held whole (no request), and the step from a
// seller into that seller's product groups; the levels below are the drill-down's, for the seller.
#pragma once

#include "features/report/turnover/turnover_drilldown_cubit.h"

namespace palvik {

struct TurnoverReportSellersState : TurnoverReportBaseState {
    // The seller name filter.
    QString query;
    // The store whose sellers are shown.
    QString selectedStoreUid;

    // The seller list is shown.
    bool isAtSellerLevel() const {
        return !breadcrumbs.isEmpty() && breadcrumbs.last().kind == TurnoverReportBreadcrumbKind::root;
    }
    // Sums of the shown rows, so they follow the filter.
    qint64 sellerLevelTotalTurnoverAmount() const;
    qint64 sellerLevelTotalRevenueAmount() const;
    qint64 sellerLevelTotalDiscountAmount() const;
    qint64 sellerLevelTotalCostAmount() const;
    qint64 sellerLevelTotalOrderCount() const;
    // The revenue share of the turnover without VAT, hundredths of a percent, halves away from zero.
    qint64 sellerLevelTotalRevenuePercent() const;

    bool operator==(const TurnoverReportSellersState &) const = default;

private:
    qint64 sellerLevelTotalVatAmount() const;
};

class TurnoverReportSellersCubit : public TurnoverDrilldownCubit<TurnoverReportSellersState> {
public:
    // Starts reading the sellers of storeUid today at once.
    TurnoverReportSellersCubit(OrderRepository &orderRepository, TurnoverReportBasisENUM basis,
                               ReportsRepository &reportsRepository, QString storeUid, TeskalUser user,
                               QObject *parent = nullptr);

    QCoro::Task<> onGetSellersTurnover();
    // Only at the seller level.
    void onQueryChanged(const QString &query);
    void onSortChanged(TurnoverReportSortField field) override;
    QCoro::Task<> onReportItemTapped(TurnoverReportItem item) override;
    QCoro::Task<> getReportForRootProductGroups(QString name, bool addBreadcrumb = true);
    QCoro::Task<> onDateRangeChanged(DateRange range);
    // Nothing for the store already shown.
    QCoro::Task<> onStoreChanged(QString storeUid);
    QCoro::Task<> onBreadcrumbTapped(TurnoverReportBreadcrumb breadcrumb, int index) override;

    const std::optional<QString> &selectedSellerUid() const { return selectedSellerUid_; }

protected:
    std::optional<QString> scopeStoreUid() const override { return state().selectedStoreUid; }
    std::optional<QString> scopeSellerUid() const override { return selectedSellerUid_; }

private:
    // The held seller list filtered by query and sorted by sort.
    QList<TurnoverReport> sellerRows(const QString &query, TurnoverReportSortDirection direction,
                                     TurnoverReportSortField field) const;

    std::optional<QString> selectedSellerUid_;
    std::optional<QList<TurnoverReport>> fullSellerList_;
};

} // namespace palvik
