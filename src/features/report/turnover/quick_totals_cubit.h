// QuickTotalsCubit: the store tab of the turnover report: all stores of the chain in a period,
// and the step from a store into its product groups (the own store's at once when it is the
// only one); the levels below are the drill-down's.
#pragma once

#include "features/report/turnover/turnover_drilldown_cubit.h"

namespace palvik {

struct TurnoverReportStoresState : TurnoverReportBaseState {
    bool operator==(const TurnoverReportStoresState &) const = default;
};

class QuickTotalsCubit : public TurnoverDrilldownCubit<TurnoverReportStoresState> {
public:
    // Starts reading the stores of today at once.
    QuickTotalsCubit(OrderRepository &orderRepository, TurnoverReportBasisENUM basis,
                     ReportsRepository &reportsRepository, TeskalUser user, QObject *parent = nullptr);

    QCoro::Task<> onGetStoresTurnover();
    QCoro::Task<> onReportItemTapped(TurnoverReportItem item) override;
    QCoro::Task<> getReportForRootProductGroups(QString storeName, QString storeUid, bool addBreadcrumb = true);
    // Whatever level was shown, the report starts again from the stores.
    QCoro::Task<> onDateRangeChanged(DateRange range);
    QCoro::Task<> onBreadcrumbTapped(TurnoverReportBreadcrumb breadcrumb, int index) override;

    const std::optional<QString> &selectedStoreUid() const { return selectedStoreUid_; }

protected:
    std::optional<QString> scopeStoreUid() const override { return selectedStoreUid_; }
    std::optional<QString> scopeSellerUid() const override { return std::nullopt; }

private:
    std::optional<QString> selectedStoreUid_;
};

} // namespace palvik
