// TurnoverReportAreaWidget: the lower part of both tabs of the turnover report, built anew from
// each state: the "Return" button, the breadcrumb bar, and then a progress line while a level
// loads, the order view, or the table with its totals. The area is the tab's table focus scope:
// while its content is replaced the focus waits on the area itself.
#pragma once

#include "features/report/turnover/turnover_drilldown_cubit.h"
#include "features/report/turnover/turnover_report_stores_table_sortable.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QProgressBar;
class QVBoxLayout;

namespace palvik {

class GlobalButtonSecondary;
class TurnoverReportStoresBreadcrumbsWidget;
class TurnoverReportStoresOrderDetailsReportWidget;

struct TurnoverReportAreaArgs {
    std::function<void()> onBack;
    std::function<void(const TurnoverReportBreadcrumb &, int)> onBreadcrumb;
    std::function<void(const TurnoverReportItem &)> onChosen;
    std::function<void(TurnoverReportSortField)> onSort;
    // Arrow Up on the first row of the table or the order view.
    std::function<void()> onFirstRowUp;
    // Shown above the button (the seller tab's name filter); the area takes it.
    QWidget *top = nullptr;
};

class TurnoverReportAreaWidget : public QWidget {
public:
    explicit TurnoverReportAreaWidget(TurnoverReportAreaArgs args, QWidget *parent = nullptr);

    // Rebuilds from the state; the first row takes the focus when focusFirstRow is set, unless
    // the focus is on another control of the area.
    void showState(const TurnoverReportBaseState &state, const TurnoverReportTotals &totals, bool showBack,
                   bool focusFirstRow);
    // Into the area: the first row or line when there is one, else the area itself.
    void takeFocus();
    bool hasFocusInside() const;

    GlobalButtonSecondary *backButton() const { return back_; }
    TurnoverReportStoresBreadcrumbsWidget *breadcrumbs() const { return breadcrumbs_; }
    QProgressBar *progress() const { return progress_; }
    TurnoverReportStoresTableSortable *table() const { return table_; }
    TurnoverReportStoresOrderDetailsReportWidget *orderView() const { return orderView_; }

private:
    TurnoverReportAreaArgs args_;
    QVBoxLayout *column_;
    GlobalButtonSecondary *back_;
    QWidget *body_ = nullptr;
    TurnoverReportStoresBreadcrumbsWidget *breadcrumbs_ = nullptr;
    QProgressBar *progress_ = nullptr;
    TurnoverReportStoresTableSortable *table_ = nullptr;
    TurnoverReportStoresOrderDetailsReportWidget *orderView_ = nullptr;
};

} // namespace palvik
