// The breadcrumb bar of the turnover drill-down.
#include "features/report/turnover/turnover_report_stores_breadcrumbs_widget.h"

#include "core/ui/global_breadcrumbs_widget.h"

#include <QVBoxLayout>

namespace palvik {

TurnoverReportStoresBreadcrumbsWidget::TurnoverReportStoresBreadcrumbsWidget(
    const QList<TurnoverReportBreadcrumb> &breadcrumbs,
    std::function<void(const TurnoverReportBreadcrumb &, int)> onTapped, QWidget *parent)
    : QWidget(parent) {
    QList<GlobalBreadcrumbItem> items;
    for (qsizetype i = 0; i < breadcrumbs.size(); ++i) {
        texts_ << breadcrumbs.at(i).label;
        items << GlobalBreadcrumbItem{breadcrumbs.at(i).label, [onTapped, crumb = breadcrumbs.at(i), i] {
                                          if (onTapped) onTapped(crumb, int(i));
                                      }};
    }
    bar_ = new GlobalBreadcrumbsWidget(std::move(items));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar_);
    // A mouse trail only: keys stay with the table.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : findChildren<QWidget *>()) w->setFocusPolicy(Qt::NoFocus);
}

} // namespace palvik
