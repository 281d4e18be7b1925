// TurnoverReportStoresBreadcrumbsWidget: the trail of the turnover drill-down as links; choosing
// one goes back to its level. It never takes the keyboard focus.
#pragma once

#include "features/report/turnover/turnover_drilldown_cubit.h"

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalBreadcrumbsWidget;

class TurnoverReportStoresBreadcrumbsWidget : public QWidget {
public:
    TurnoverReportStoresBreadcrumbsWidget(const QList<TurnoverReportBreadcrumb> &breadcrumbs,
                                          std::function<void(const TurnoverReportBreadcrumb &, int)> onTapped,
                                          QWidget *parent = nullptr);

    GlobalBreadcrumbsWidget *bar() const { return bar_; }
    // The texts of the links, in trail order.
    QStringList texts() const { return texts_; }

private:
    GlobalBreadcrumbsWidget *bar_;
    QStringList texts_;
};

} // namespace palvik
