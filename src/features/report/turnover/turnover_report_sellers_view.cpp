// The seller tab of the turnover report.
#include "features/report/turnover/turnover_report_sellers_view.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/report/turnover/turnover_report_area_widget.h"
#include "features/report/turnover/turnover_report_date_field.h"
#include "features/report/turnover/turnover_report_sellers_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

TurnoverReportSellersView::TurnoverReportSellersView(TurnoverReportSellersCubit &cubit, StoreRepository &stores,
                                                     std::function<void()> onFocusTabBar,
                                                     std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), cubit_(cubit), onFocusTabBar_(std::move(onFocusTabBar)), onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("turnoverReportSellersView"));
    QPointer<TurnoverReportSellersView> self(this);
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *topRow = new QWidget;
    auto *top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(20);
    FutureStoreDropdownArgs store;
    store.selectedStoreUid = cubit.state().selectedStoreUid;
    store.label = l10n.store();
    store.isRequired = true;
    store.variant = DropdownVariant::outlined;
    store.onChanged = [self](const std::optional<Store> &chosen) {
        if (self && chosen) startUnawaited(self->cubit_.onStoreChanged(chosen->storeUid), self);
    };
    storeField_ = new FutureStoreDropdownWidget(stores, std::move(store));
    storeField_->setObjectName(QStringLiteral("turnoverReportStoreField"));
    storeField_->setMaximumWidth(400);
    top->addWidget(storeField_, 1, Qt::AlignTop);
    dateField_ = buildTurnoverReportDateField(
        {.basis = cubit.state().basis,
         .value = cubit.state().dateRange,
         .onChanged =
             [self](const DateRange &range) {
                 if (!self) return;
                 startUnawaited(self->cubit_.onDateRangeChanged(range), self);
                 if (!self) return;
                 if (range.isCustom()) {
                     self->focusFirstRow_ = false;
                     QPointer<TurnoverReportSellersView> view = self;
                     // The date fields come on the next turns of the loop.
                     QMetaObject::invokeMethod(view, [view] {
                         if (view) QMetaObject::invokeMethod(view, [view] {
                             if (view && view->dateField_->fromDayFocusNode())
                                 view->dateField_->fromDayFocusNode()->setFocus(Qt::OtherFocusReason);
                         }, Qt::QueuedConnection);
                     }, Qt::QueuedConnection);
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
                 if (self) self->focusBelowTopRow();
             },
         .onLeaveCustomDates =
             [self] {
                 if (self) self->focusBelowTopRow();
             }});
    top->addWidget(dateField_, 1, Qt::AlignTop);
    top->addStretch(1);
    column->addWidget(topRow);
    KeyRouter &keys = KeyRouter::instance();
    const auto storeHasFocus = [self] {
        QWidget *focus = QApplication::focusWidget();
        return self && focus && (focus == self->storeField_ || self->storeField_->isAncestorOf(focus));
    };
    keys.bind(storeField_, KeyCombination(Qt::Key_Up), [self, storeHasFocus] {
        if (!storeHasFocus() || !self->onFocusTabBar_) return KeyResult::ignored;
        self->onFocusTabBar_();
        return KeyResult::handled;
    });
    keys.bind(storeField_, KeyCombination(Qt::Key_Down), [self, storeHasFocus] {
        if (!storeHasFocus()) return KeyResult::ignored;
        self->focusBelowTopRow();
        return KeyResult::handled;
    });

    GlobalTextFieldArgs filter;
    filter.label = l10n.searchOnSeller();
    filter.initialValue = cubit.state().query;
    filter.onChanged = [self](const QString &text) {
        if (self) self->cubit_.onQueryChanged(text);
    };
    nameFilter_ = new GlobalTextFieldWidget(std::move(filter));
    nameFilter_->setObjectName(QStringLiteral("turnoverReportSellerFilter"));
    nameFilter_->setMinimumWidth(300);
    nameFilter_->setMaximumWidth(400);
    keys.bind(nameFilter_, KeyCombination(Qt::Key_Up), [self] {
        if (self) self->focusTopRow();
        return KeyResult::handled;
    });
    keys.bind(nameFilter_, KeyCombination(Qt::Key_Down), [self] {
        if (self) self->focusTable();
        return KeyResult::handled;
    });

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
                 self->focusFirstRow_ = false;
                 self->focusAboveTable();
             },
         .top = nameFilter_});
    column->addWidget(area_, 1);

    keys.bindAction(this, KeyCombination(Qt::Key_Escape), [self] {
        if (!self) return;
        if (self->cubit_.state().breadcrumbs.size() <= 1) {
            if (self->onClose_) self->onClose_();
            return;
        }
        startUnawaited(self->cubit_.onGoToPreviousBreadcrumb(), self);
    });
    cubit.listen(this, [self](const TurnoverReportSellersState &previous, const TurnoverReportSellersState &current) {
        if (self) self->onState(&previous, current);
    });
    onState(nullptr, cubit.state());
}

QWidget *TurnoverReportSellersView::initialFocusWidget() const {
    if (auto *dropDown = storeField_->dropDown()) return dropDown;
    return storeField_;
}

void TurnoverReportSellersView::focusTable() {
    focusFirstRow_ = true;
    area_->takeFocus();
}

void TurnoverReportSellersView::focusBelowTopRow() {
    if (cubit_.state().isAtSellerLevel() && nameFilter_->isVisible()) nameFilter_->focusNode()->setFocus(Qt::OtherFocusReason);
    else focusTable();
}

void TurnoverReportSellersView::focusAboveTable() {
    if (cubit_.state().isAtSellerLevel()) nameFilter_->focusNode()->setFocus(Qt::OtherFocusReason);
    else focusTopRow();
}

void TurnoverReportSellersView::focusTopRow() {
    if (QWidget *first = initialFocusWidget()) first->setFocus(Qt::OtherFocusReason);
}

void TurnoverReportSellersView::onState(const TurnoverReportSellersState *previous,
                                        const TurnoverReportSellersState &current) {
    if (previous && previous->dateRange != current.dateRange) dateField_->setValue(current.dateRange);
    if (previous && previous->selectedStoreUid != current.selectedStoreUid)
        storeField_->setSelectedStoreUid(current.selectedStoreUid);
    // The field never shows a filter that no longer applies.
    if (current.query.isEmpty() && !nameFilter_->text().isEmpty()) nameFilter_->setText(QString());
    // At first the seller list is about to come: the filter shows from the start.
    const bool sellerLevel = current.isAtSellerLevel() || current.breadcrumbs.isEmpty();
    if (!sellerLevel && nameFilter_->isAncestorOf(QApplication::focusWidget())) area_->setFocus(Qt::OtherFocusReason);
    nameFilter_->setVisible(sellerLevel);
    TurnoverReportTotals totals;
    if (sellerLevel)
        totals = {current.sellerLevelTotalOrderCount(),    current.sellerLevelTotalTurnoverAmount(),
                  current.sellerLevelTotalRevenueAmount(), current.sellerLevelTotalDiscountAmount(),
                  current.sellerLevelTotalRevenuePercent(), current.sellerLevelTotalCostAmount()};
    else
        totals = {current.totalOrderCount(),    current.totalTurnoverAmount(), current.totalRevenueAmount(),
                  current.totalDiscountAmount(), current.totalRevenuePercent(), current.totalCostAmount()};
    area_->showState(current, totals, !sellerLevel && current.breadcrumbs.size() >= 2, focusFirstRow_);
    if (current.status == AsyncStatus::error && (!previous || previous->status != AsyncStatus::error))
        GlobalBanner::showErrorBanner(AppLocalizations::current().somethingWentWrong());
    if (!sellerLevel && current.status != AsyncStatus::inProgress && !current.showOrderDetails &&
        current.reports.isEmpty() && area_->hasFocusInside())
        focusTopRow();
}

} // namespace palvik
