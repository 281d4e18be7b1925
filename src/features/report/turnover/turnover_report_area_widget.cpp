// The report area of the turnover tabs.
#include "features/report/turnover/turnover_report_area_widget.h"

#include "core/focus/focus_node.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/report/turnover/turnover_report_stores_breadcrumbs_widget.h"
#include "features/report/turnover/turnover_report_stores_order_details_report_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace palvik {

TurnoverReportAreaWidget::TurnoverReportAreaWidget(TurnoverReportAreaArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("turnoverReportArea"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    if (args_.top) column_->addWidget(args_.top, 0, Qt::AlignLeft);
    back_ = GlobalButtonSecondary::closeOrDismiss(
        AppLocalizations::current().goBack(),
        [onBack = args_.onBack] {
            if (onBack) onBack();
        },
        {.leftAligned = true});
    back_->setObjectName(QStringLiteral("turnoverReportBack"));
    back_->setFocusPolicy(Qt::NoFocus);
    QSizePolicy keepSpace = back_->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    back_->setSizePolicy(keepSpace);
    back_->hide();
    column_->addWidget(back_, 0, Qt::AlignLeft);
}

bool TurnoverReportAreaWidget::hasFocusInside() const {
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TurnoverReportAreaWidget::takeFocus() {
    if (table_ && !table_->rows().isEmpty()) table_->rows().first()->focusNode()->requestFocus();
    else if (orderView_ && !orderView_->lines().isEmpty()) orderView_->lines().first()->focusNode()->requestFocus();
    else setFocus(Qt::OtherFocusReason);
}

void TurnoverReportAreaWidget::showState(const TurnoverReportBaseState &state, const TurnoverReportTotals &totals,
                                         bool showBack, bool focusFirstRow) {
    QWidget *focus = QApplication::focusWidget();
    const bool focusInBody = body_ && focus && (body_->isAncestorOf(focus) || breadcrumbs_->isAncestorOf(focus));
    // The focus waits here while the rows are replaced, rather than falling out of the dialog.
    if (focusInBody) setFocus(Qt::OtherFocusReason);
    // Not while the user works elsewhere in the area (the name filter).
    QWidget *now = QApplication::focusWidget();
    const bool mayTakeFocus = focusFirstRow && !(now && now != this && isAncestorOf(now));
    // Later: a click or key on the old rows may still be on the stack.
    for (QWidget *old : {static_cast<QWidget *>(breadcrumbs_), body_}) {
        if (!old) continue;
        column_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    table_ = nullptr;
    orderView_ = nullptr;
    progress_ = nullptr;

    back_->setVisible(showBack);
    breadcrumbs_ = new TurnoverReportStoresBreadcrumbsWidget(state.breadcrumbs, args_.onBreadcrumb);
    column_->addWidget(breadcrumbs_);

    body_ = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    if (state.status == AsyncStatus::inProgress) {
        progress_ = new QProgressBar;
        progress_->setRange(0, 0);
        progress_->setTextVisible(false);
        progress_->setFixedHeight(4);
        bodyColumn->addWidget(progress_);
        bodyColumn->addStretch(1);
    } else if (state.showOrderDetails && state.order.data) {
        orderView_ = new TurnoverReportStoresOrderDetailsReportWidget(
            {.focusFirstRow = mayTakeFocus, .order = *state.order.data, .onFirstRowUp = args_.onFirstRowUp});
        bodyColumn->addWidget(orderView_, 1);
    } else {
        table_ = new TurnoverReportStoresTableSortable({.focusFirstRow = mayTakeFocus,
                                                        .nameColumnLabel = state.reportNameColumnLabel,
                                                        .rows = state.reports,
                                                        .onChosen = args_.onChosen,
                                                        .onFirstRowUp = args_.onFirstRowUp,
                                                        .totals = totals,
                                                        .sortField = state.sortField,
                                                        .sortDirection = state.sortDirection,
                                                        .onSort = args_.onSort});
        bodyColumn->addWidget(table_, 1);
    }
    column_->addWidget(body_, 1);
}

} // namespace palvik
