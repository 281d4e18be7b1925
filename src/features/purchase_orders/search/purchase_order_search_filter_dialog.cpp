// The purchase order filter panel: its sections in order, how each follows the filter, the
// first focus and the reset.
#include "features/purchase_orders/search/purchase_order_search_filter_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/dropdowns/supplier_dropdown_widget.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/single_product_filter_list_item.h"
#include "core/ui/list/store_filter_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/orders/search/order_search_filter_dialog.h"
#include "features/purchase_orders/search/purchase_order_infinite_pagination_search_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using SearchCubit = PurchaseOrderInfinitePaginationSearchCubit;

constexpr int sectionGap = 16;
constexpr int columnTitleGap = 8;

void focusDate(DateRangeFilterListItem *entry) {
    if (!entry) return;
    QWidget *target = entry->field()->dropDown();
    (target ? target : entry->field())->setFocus(Qt::OtherFocusReason);
}

DateRangeFilterListItemArgs createdAtArgs(QPointer<SearchCubit> cubit, const PurchaseOrderSearchFilter &f) {
    DateRangeFilterListItemArgs a;
    a.title = AppLocalizations::current().dateCreated();
    a.onChanged = [cubit](const std::optional<DateRange> &range) {
        if (cubit) cubit->onCreatedAtChanged(range);
    };
    a.presets = currentAndPastDates<DateRangeIntervalTypeENUM>();
    a.selectedRange = f.createdAt.get();
    return a;
}

StoreFilterListItemArgs storeArgs(QPointer<SearchCubit> cubit, const PurchaseOrderSearchFilter &f) {
    StoreFilterListItemArgs a;
    a.activeCount = f.storeUids.activeCount();
    const DeviceContext *device = DeviceContext::current();
    a.fallbackStoreUid = device ? device->storeUid() : QString();
    a.setSelection = [cubit](const QList<QString> &uids) {
        if (cubit) cubit->onStoreFilterChanged(uids);
    };
    a.isSelected = [uids = f.storeUids.value()](const Store &store) { return uids.contains(store.storeUid); };
    a.toggle = [cubit](const Store &store) {
        if (cubit) cubit->onToggleStoreFilter(store.storeUid);
    };
    a.title = AppLocalizations::current().store();
    return a;
}

SingleProductFilterListItemArgs productArgs(QPointer<SearchCubit> cubit, const PurchaseOrderSearchFilter &f) {
    SingleProductFilterListItemArgs a;
    a.activeCount = f.product.activeCount();
    a.title = AppLocalizations::current().product();
    a.selected = f.product.get();
    a.onChanged = [cubit](const std::optional<Product> &product) {
        if (cubit) cubit->onProductChanged(product);
    };
    a.picker = [](QWidget *from) { return onSelectProductFilter(from); };
    return a;
}

} // namespace

QCoro::Task<> PurchaseOrderSearchFilterDialog::open(QWidget *from, QList<PurchaseOrderStatusENUM> statuses) {
    InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(from);
    auto *cubit = list ? dynamic_cast<SearchCubit *>(list->stateHolder()) : nullptr;
    AppScope *scope = AppScope::of(from);
    if (!cubit || !scope) co_return;
    auto *content = new PurchaseOrderSearchFilterDialog(cubit, std::move(statuses), scope->repositories());
    QPointer<PurchaseOrderSearchFilterDialog> guard(content);
    Route *route = GlobalFilterDialog::pushForLiveSearch(
        from, content, cubit->state().totalCount,
        [guard] {
            if (guard) guard->onResetFilter();
        },
        QStringLiteral("PurchaseOrderSearchFilterDialog"));
    if (!route) co_return;
    if (guard) {
        const PurchaseOrderSearchFilter &f = cubit->state().filter;
        const std::optional<DateRange> &range = f.createdAt.get();
        if (f.createdAt.show() && !(range && range->isCustom())) focusDate(guard->createdAt_);
        else guard->setFocus(Qt::OtherFocusReason);
    }
    co_await RouteHost::awaitResult<bool>(route);
}

PurchaseOrderSearchFilterDialog::PurchaseOrderSearchFilterDialog(SearchCubit *cubit,
                                                                 QList<PurchaseOrderStatusENUM> statuses,
                                                                 Repositories &repositories, QWidget *parent)
    : QWidget(parent), cubit_(cubit), repositories_(repositories) {
    setObjectName(QStringLiteral("purchaseOrderSearchFilterDialog"));
    setFocusPolicy(Qt::ClickFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrderSearchFilter &f = cubit->state().filter;
    QPointer<SearchCubit> c(cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    if (f.status.show()) {
        QList<QWidget *> boxes;
        for (const PurchaseOrderStatusENUM status : statuses) {
            GlobalCheckboxListTileArgs args;
            args.expandTitle = true;
            args.dense = true;
            args.value = f.status.hasValue(status);
            args.title = plainLabel(label(status));
            args.onChanged = [c, status](bool) {
                if (c) c->onStatusFilterToggled(status);
            };
            auto *box = new GlobalCheckboxListTileWidget(std::move(args));
            statusBoxes_ << box;
            boxes << box;
        }
        addEntry(new GlobalFilterCheckboxColumnWidget(t.orderStatus(), columnTitleGap, boxes));
        refreshers_.push_back([this, statuses](const PurchaseOrderSearchFilter &filter) {
            for (qsizetype i = 0; i < statusBoxes_.size(); ++i)
                statusBoxes_.at(i)->setValue(filter.status.hasValue(statuses.at(i)));
        });
    }
    if (f.hasConfirmedReceivements.show()) {
        GlobalDropDownArgs<bool> args;
        args.label = t.hasConfirmedReceivementsDropdownLabel();
        args.searchHintText = t.search();
        args.emptyText = t.all();
        args.isRequired = false;
        args.items = {true, false};
        args.itemLabel = [](const bool &v) {
            return v ? AppLocalizations::current().confirmedReceivements()
                     : AppLocalizations::current().notConfirmedReceivements();
        };
        args.value = f.hasConfirmedReceivements.get();
        args.onChanged = [c](const std::optional<bool> &v) {
            if (c) c->onHasConfirmedReceivementsChanged(v);
        };
        auto *dropDown = new GlobalDropDownButtonWidget<bool>(std::move(args));
        dropDown->setObjectName(QStringLiteral("hasConfirmedReceivementsDropDown"));
        confirmed_ = dropDown;
        addEntry(dropDown);
    }
    createdAt_ = new DateRangeFilterListItem(createdAtArgs(c, f));
    addEntry(createdAt_);
    refreshers_.push_back([this, c](const PurchaseOrderSearchFilter &filter) { createdAt_->setArgs(createdAtArgs(c, filter)); });
    stores_ = new StoreFilterListItem(repositories.storeRepository(), storeArgs(c, f));
    addEntry(stores_);
    refreshers_.push_back([this, c](const PurchaseOrderSearchFilter &filter) { stores_->setArgs(storeArgs(c, filter)); });
    supplierSlot_ = new QWidget;
    new QVBoxLayout(supplierSlot_);
    supplierSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    buildSupplier();
    addEntry(supplierSlot_);
    product_ = new SingleProductFilterListItem(productArgs(c, f));
    addEntry(product_);
    refreshers_.push_back([this, c](const PurchaseOrderSearchFilter &filter) { product_->setArgs(productArgs(c, filter)); });
    layout->addStretch(1);

    cubit->listen(this, [this](const SearchCubit::State &before, const SearchCubit::State &now) {
        refresh(before.filter != now.filter);
    });
}

void PurchaseOrderSearchFilterDialog::refresh(bool filterChanged) {
    if (!cubit_) return;
    const SearchCubit::State &s = cubit_->state();
    if (filterChanged)
        for (const auto &r : refreshers_) r(s.filter);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<GlobalFilterDialog *>(w)) {
            panel->setResultCount(s.totalCount);
            break;
        }
    }
}

void PurchaseOrderSearchFilterDialog::addEntry(QWidget *entry) {
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    entry->setParent(this);
    layout->addWidget(entry);
    layout->addSpacing(sectionGap);
}

void PurchaseOrderSearchFilterDialog::buildSupplier() {
    if (!supplierSlot_ || !cubit_) return;
    delete supplier_;
    QPointer<SearchCubit> c = cubit_;
    FutureSupplierDropdownArgs args;
    if (const std::optional<Supplier> &s = cubit_->state().filter.supplier.get()) args.selectedSupplierUid = s->supplierUid;
    args.onChanged = [c](const std::optional<Supplier> &supplier) {
        if (c) c->onSupplierChanged(supplier);
    };
    supplier_ = new FutureSupplierDropdownWidget(repositories_.supplierRepository(), std::move(args), supplierSlot_);
    supplierSlot_->layout()->addWidget(supplier_);
}

void PurchaseOrderSearchFilterDialog::onResetFilter() {
    if (!cubit_) return;
    // A fresh drop-down: the old one would keep showing the supplier just cleared.
    ++resetCount_;
    cubit_->onFilterReset();
    buildSupplier();
    focusDate(createdAt_);
}

} // namespace palvik
