// The store tab of the turnover report.
#include "features/report/turnover/quick_totals_view.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "features/report/turnover/quick_totals_cubit.h"
#include "features/report/turnover/turnover_report_area_widget.h"
#include "features/report/turnover/turnover_report_date_field.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

QuickTotalsView::QuickTotalsView(QuickTotalsCubit &cubit, std::function<void()> onFocusTabBar,
                                 std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), cubit_(cubit), onFocusTabBar_(std::move(onFocusTabBar)), onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("quickTotalsView"));
    QPointer<QuickTotalsView> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    dateField_ = buildTurnoverReportDateField(
        {.basis = cubit.state().basis,
         .value = cubit.state().dateRange,
         .onChanged =
             [self](const DateRange &range) {
                 if (!self) return;
                 startUnawaited(self->cubit_.onDateRangeChanged(range), self);
                 if (!self) return;
                 // Typing dates goes on in the fields; a preset is done and the rows come next.
                 if (range.isCustom()) {
                     self->focusFirstRow_ = false;
                     self->focusCustomDates();
                 } else {
                     self->focusTable();
                 }
             },
         .onUpFromPreset =
             [self] {
                 if (self && self->onFocusTabBar_) self->onFocusTabBar_();
             },
         .onDownFromPreset =
             [self] {
                 if (self) self->focusTable();
             },
         .onLeaveCustomDates =
             [self] {
                 if (self) self->focusTable();
             }});
    column->addWidget(dateField_);

    area_ = new TurnoverReportAreaWidget(
        {.onBack = [self] { if (self) startUnawaited(self->cubit_.onGoToPreviousBreadcrumb(), self); },
         .onBreadcrumb =
             [self](const TurnoverReportBreadcrumb &crumb, int index) {
                 if (self) startUnawaited(self->cubit_.onBreadcrumbTapped(crumb, index), self);
             },
         .onChosen =
             [self](const TurnoverReportItem &item) {
                 if (self) startUnawaited(self->cubit_.onReportItemTapped(item), self);
             },
         .onSort =
             [self](TurnoverReportSortField field) {
                 if (self) self->cubit_.onSortChanged(field);
             },
         .onFirstRowUp =
             [self] {
                 if (!self) return;
                 // Out of the table: the rows of later levels leave the focus where the user took it.
                 self->focusFirstRow_ = false;
                 self->focusDateForm();
             }});
    column->addWidget(area_, 1);

    KeyRouter::instance().bindAction(this, KeyCombination(Qt::Key_Escape), [self] {
        if (!self) return;
        if (self->cubit_.state().breadcrumbs.size() <= 1) {
            if (self->onClose_) self->onClose_();
            return;
        }
        startUnawaited(self->cubit_.onGoToPreviousBreadcrumb(), self);
    });
    cubit.listen(this, [self](const TurnoverReportStoresState &previous, const TurnoverReportStoresState &current) {
        if (self) self->onState(&previous, current);
    });
    onState(nullptr, cubit.state());
}

QWidget *QuickTotalsView::initialFocusWidget() const { return dateField_->dropDown(); }

void QuickTotalsView::focusTable() {
    focusFirstRow_ = true;
    area_->takeFocus();
}

void QuickTotalsView::focusCustomDates() {
    // The field builds its date fields on the next turn of the loop; the typing goes on there.
    QPointer<QuickTotalsView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (!self) return;
                    if (QWidget *from = self->dateField_->fromDayFocusNode()) from->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void QuickTotalsView::focusDateForm() {
    if (QWidget *preset = initialFocusWidget()) preset->setFocus(Qt::OtherFocusReason);
}

void QuickTotalsView::onState(const TurnoverReportStoresState *previous, const TurnoverReportStoresState &current) {
    if (previous && previous->dateRange != current.dateRange) dateField_->setValue(current.dateRange);
    const TurnoverReportTotals totals{current.totalOrderCount(),    current.totalTurnoverAmount(),
                                      current.totalRevenueAmount(), current.totalDiscountAmount(),
                                      current.totalRevenuePercent(), current.totalCostAmount()};
    area_->showState(current, totals, current.breadcrumbs.size() >= 2, focusFirstRow_);
    if (current.status == AsyncStatus::error && (!previous || previous->status != AsyncStatus::error))
        GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
    if (current.status != AsyncStatus::inProgress && !current.showOrderDetails && current.reports.isEmpty() &&
        area_->hasFocusInside())
        focusDateForm();
}

} // namespace palvik
