// The order filter panel: its entries in order, how each follows the search's filter, the first
// focus and the reset, and the product picker with its variant step.
#include "features/orders/search/order_search_filter_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/single_product_filter_list_item.h"
#include "core/ui/list/store_filter_list_item.h"
#include "core/ui/list/tenant_user_filter_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/enums/sale_enum_operations.h"
#include "data/repository/repositories.h"
#include "features/orders/search/order_infinite_pagination_search_cubit.h"
#include "features/products/product_services.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using SearchCubit = OrderInfinitePaginationSearchCubit;

constexpr int entryGap = 16;
constexpr int columnTitleGap = 8;

QString signedInUserUid() {
    const TenantUser *user = UserManager::instance().user().tenantUser.get();
    return user ? user->tenantUserUid : QString();
}

QString deviceStoreUid() {
    const DeviceContext *device = DeviceContext::current();
    return device ? device->storeUid() : QString();
}

QString labelOf(OrderSettleStateENUM state) { return label(asReceiptState(state)); }
template <typename E> QString labelOf(E value) { return label(value); }

GlobalCheckboxListTileWidget *box(const QString &label, bool ticked, std::function<void(bool)> onChanged) {
    GlobalCheckboxListTileArgs args;
    args.expandTitle = true;
    args.value = ticked;
    args.dense = true;
    args.onChanged = std::move(onChanged);
    args.title = plainLabel(label);
    return new GlobalCheckboxListTileWidget(std::move(args));
}

// The entry's focus stop: the preset drop-down.
void focusDateEntry(DateRangeFilterListItem *entry) {
    if (!entry) return;
    QWidget *target = entry->field()->dropDown();
    (target ? target : entry->field())->setFocus(Qt::OtherFocusReason);
}

StoreFilterListItemArgs storeArgs(QPointer<SearchCubit> cubit, const ListFilterValue<QString> &value, const QString &title,
                                  void (SearchCubit::*toggle)(const QString &), void (SearchCubit::*changed)(QList<QString>)) {
    StoreFilterListItemArgs a;
    a.activeCount = value.activeCount();
    a.fallbackStoreUid = deviceStoreUid();
    a.setSelection = [cubit, changed](const QList<QString> &uids) {
        if (cubit) (cubit->*changed)(uids);
    };
    a.isSelected = [uids = value.value()](const Store &store) { return uids.contains(store.storeUid); };
    a.toggle = [cubit, toggle](const Store &store) {
        if (cubit) (cubit->*toggle)(store.storeUid);
    };
    a.title = title;
    return a;
}

TenantUserFilterListItemArgs sellerArgs(QPointer<SearchCubit> cubit, const ListFilterValue<QString> &value) {
    TenantUserFilterListItemArgs a;
    a.activeCount = value.activeCount();
    a.setSelection = [cubit](const QList<QString> &uids) {
        if (cubit) cubit->onTenantUserFilterChanged(uids);
    };
    a.isSelected = [uids = value.value()](const TenantUser &user) { return uids.contains(user.tenantUserUid); };
    a.toggle = [cubit](const TenantUser &user) {
        if (cubit) cubit->onToggleTenantUserFilter(user.tenantUserUid);
    };
    return a;
}

// No autofocus: the panel gives the first focus itself once it is placed.
DateRangeFilterListItemArgs dateArgs(QPointer<SearchCubit> cubit, const QString &title, const NullableFilterValue<DateRange> &value,
                                     void (SearchCubit::*changed)(std::optional<DateRange>)) {
    DateRangeFilterListItemArgs a;
    a.title = title;
    a.onChanged = [cubit, changed](const std::optional<DateRange> &range) {
        if (cubit) (cubit->*changed)(range);
    };
    a.presets = currentAndPastDates<DateRangeIntervalTypeENUM>();
    a.selectedRange = value.get();
    return a;
}

SingleProductFilterListItemArgs productArgs(QPointer<SearchCubit> cubit, const ListFilterValue<Product> &value) {
    SingleProductFilterListItemArgs a;
    a.activeCount = value.activeCount();
    a.title = AppLocalizations::current().product();
    if (!value.value().isEmpty()) a.selected = value.value().first();
    a.onChanged = [cubit](const std::optional<Product> &product) {
        if (cubit) cubit->onProductChanged(product);
    };
    a.picker = [](QWidget *from) { return onSelectProductFilter(from); };
    return a;
}

} // namespace

QCoro::Task<std::optional<Product>> onSelectProductFilter(QWidget *from) {
    return openProductSearchWithVariantChoice(from, AppLocalizations::current().selectProduct(),
                                              ProductSearchFilter::orderSearchFilter());
}

QCoro::Task<> OrderSearchFilterDialog::open(QWidget *from, std::optional<QList<OrderOrderStateENUM>> visibleOrderStates) {
    InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(from);
    auto *cubit = list ? dynamic_cast<SearchCubit *>(list->stateHolder()) : nullptr;
    AppScope *scope = AppScope::of(from);
    if (!cubit || !scope) co_return;
    auto *content = new OrderSearchFilterDialog(
        cubit, visibleOrderStates.value_or(validValues<OrderOrderStateENUM>()), scope->repositories());
    QPointer<OrderSearchFilterDialog> guard(content);
    Route *route = GlobalFilterDialog::pushForLiveSearch(
        from, content, cubit->state().totalCount,
        [guard] {
            if (guard) guard->onResetFilter();
        },
        QStringLiteral("OrderSearchFilterDialog"));
    if (!route) co_return;
    if (guard) {
        // The created-date entry, else the paid-date entry, unless its range is custom.
        const OrderSearchFilter &filter = cubit->state().filter;
        DateRangeFilterListItem *first = guard->createdAt_ ? guard->createdAt_ : guard->settledAt_;
        const auto &range = guard->createdAt_ ? filter.createdAt.get() : filter.settledAt.get();
        if (first && !(range && range->isCustom())) focusDateEntry(first);
        else guard->setFocus(Qt::OtherFocusReason);
    }
    co_await RouteHost::awaitResult<bool>(route);
}

OrderSearchFilterDialog::OrderSearchFilterDialog(SearchCubit *cubit, QList<OrderOrderStateENUM> visibleOrderStates,
                                                 Repositories &repositories, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("orderSearchFilterDialog"));
    // Holds the focus when no entry takes it, so the panel's keys still reach the frame.
    setFocusPolicy(Qt::ClickFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const OrderSearchFilter &f = cubit->state().filter;
    QPointer<SearchCubit> c(cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    column_ = this;

    if (f.createdAt.show()) {
        createdAt_ = new DateRangeFilterListItem(dateArgs(c, t.dateCreated(), f.createdAt, &SearchCubit::onCreatedAtFilterChanged));
        addEntry(createdAt_);
        refreshers_.push_back([this, c, title = t.dateCreated()](const OrderSearchFilter &filter) {
            createdAt_->setArgs(dateArgs(c, title, filter.createdAt, &SearchCubit::onCreatedAtFilterChanged));
        });
    }
    if (f.settledAt.show()) {
        settledAt_ = new DateRangeFilterListItem(
            dateArgs(c, t.datePaid(), f.settledAt, &SearchCubit::onSettledAtFilterChanged));
        addEntry(settledAt_);
        refreshers_.push_back([this, c, title = t.datePaid()](const OrderSearchFilter &filter) {
            settledAt_->setArgs(dateArgs(c, title, filter.settledAt, &SearchCubit::onSettledAtFilterChanged));
        });
    }
    if (f.deliverFromStoreUids.show()) {
        const QString title = t.orderFilterDeliverFromStoreLabelText();
        const auto args = [c, title](const OrderSearchFilter &filter) {
            return storeArgs(c, filter.deliverFromStoreUids, title, &SearchCubit::onToggleDeliverFromStoreFilter,
                             &SearchCubit::onDeliverFromStoreFilterChanged);
        };
        deliverFromStores_ = new StoreFilterListItem(repositories.storeRepository(), args(f));
        addEntry(deliverFromStores_);
        refreshers_.push_back([this, args](const OrderSearchFilter &filter) { deliverFromStores_->setArgs(args(filter)); });
    }
    if (f.storeUids.show()) {
        const QString title = t.orderFilterCreatedInStoreLabelText();
        const auto args = [c, title](const OrderSearchFilter &filter) {
            return storeArgs(c, filter.storeUids, title, &SearchCubit::onToggleStoreFilter, &SearchCubit::onStoreFilterChanged);
        };
        stores_ = new StoreFilterListItem(repositories.storeRepository(), args(f));
        addEntry(stores_);
        refreshers_.push_back([this, args](const OrderSearchFilter &filter) { stores_->setArgs(args(filter)); });
    }
    if (f.onlyShowUnconfirmedPurchaseOrders.show())
        addSingleBox(t.reservations(), t.orderSearchFilterOnlyShowUnconfirmedPurchaseOrdersToggleLabelText(),
                     &OrderSearchFilter::onlyShowUnconfirmedPurchaseOrders, &SearchCubit::onToggleOnlyShowUnconfirmedPurchaseOrders);
    if (f.tenantUserUids.show()) {
        sellers_ = new TenantUserFilterListItem(repositories.tenantRepository(), sellerArgs(c, f.tenantUserUids));
        auto *sellers = new QWidget;
        auto *sellerColumn = new QVBoxLayout(sellers);
        sellerColumn->setContentsMargins(0, 0, 0, 0);
        sellerColumn->setSpacing(0);
        sellerColumn->addWidget(sellers_);
        const QString me = signedInUserUid();
        onlyMine_ = box(t.filterToggleOnlyShowMineLabelText(), f.isSingleTenantUserUidActive(me), [c, me](bool) {
            if (c) c->onToggleTenantUserFilter(me);
        });
        onlyMine_->setObjectName(QStringLiteral("onlyShowMine"));
        sellerColumn->addWidget(onlyMine_);
        addEntry(sellers);
        refreshers_.push_back([this, c, me](const OrderSearchFilter &filter) {
            sellers_->setArgs(sellerArgs(c, filter.tenantUserUids));
            onlyMine_->setValue(filter.isSingleTenantUserUidActive(me));
        });
    }
    if (f.handlingStates.show())
        addGroup(t.orderSearchFilterDialogTitleHandling(), validValues<HandlingStateENUM>(), &OrderSearchFilter::handlingStates,
                 &SearchCubit::onOrderHandlingStateFilterPressed);
    if (f.orderTypes.show())
        addGroup(t.type(), validValuesUnSettledOrderFilter<OrderTypeENUM>(), &OrderSearchFilter::orderTypes,
                 &SearchCubit::onOrderTypeFilterPressed);
    if (f.orderStates.show())
        addGroup(t.orderOrderState(), visibleOrderStates, &OrderSearchFilter::orderStates, &SearchCubit::onOrderStateFilterPressed);
    if (f.settleStates.show())
        addGroup(t.orderSearchFilterDialogTitlePayment(), validValues<OrderSettleStateENUM>(), &OrderSearchFilter::settleStates,
                 &SearchCubit::onOrderSettleStateFilterPressed);
    if (f.deliveryStates.show())
        addGroup(t.orderSearchFilterDialogTitleDelivery(), validValues<OrderDeliveryStateENUM>(),
                 &OrderSearchFilter::deliveryStates, &SearchCubit::onOrderDeliveryStateFilterPressed);
    if (f.stockStatuses.show())
        addGroup(t.orderSearchFilterDialogTitleStock(), validValues<OrderStockStatusENUM>(), &OrderSearchFilter::stockStatuses,
                 &SearchCubit::onStockStatusFilterPressed);
    if (f.onlyShowUnpaidOrders.show())
        addSingleBox(t.payment(), t.orderSearchFilterOnlyShowUnpaidToggleLabelText(), &OrderSearchFilter::onlyShowUnpaidOrders,
                     &SearchCubit::onToggleOnlyShowUnpaidOrders);
    if (f.onlyShowCanceledOrders.show())
        addSingleBox(t.orderOrderState(), t.orderSearchFilterOnlyShowCanceledToggleLabelText(),
                     &OrderSearchFilter::onlyShowCanceledOrders, &SearchCubit::onToggleOnlyShowCanceledOrders);
    if (f.products.show()) {
        product_ = new SingleProductFilterListItem(productArgs(c, f.products));
        addEntry(product_);
        refreshers_.push_back([this, c](const OrderSearchFilter &filter) { product_->setArgs(productArgs(c, filter.products)); });
    }
    if (f.onlyShowWithDeviations.show())
        addSingleBox(t.orderSearchFilterDialogTitleDeviations(), t.orderSearchFilterOnlyShowWithDeviationsToggleLabelText(),
                     &OrderSearchFilter::onlyShowWithDeviations, &SearchCubit::onToggleOnlyShowWithDeviations);
    layout->addStretch(1);

    cubit->listen(this, [this](const SearchCubit::State &before, const SearchCubit::State &now) {
        refresh(before.filter != now.filter);
    });
}

void OrderSearchFilterDialog::refresh(bool filterChanged) {
    if (!cubit_) return;
    const SearchCubit::State &s = cubit_->state();
    // Pages coming in change only the count; the entries follow the filter.
    if (filterChanged)
        for (const Refresh &r : refreshers_) r(s.filter);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<GlobalFilterDialog *>(w)) {
            panel->setResultCount(s.totalCount);
            break;
        }
    }
}

void OrderSearchFilterDialog::addEntry(QWidget *entry) {
    auto *layout = static_cast<QVBoxLayout *>(column_->layout());
    entry->setParent(this);
    layout->addWidget(entry);
    layout->addSpacing(entryGap);
}

GlobalFilterCheckboxColumnWidget *OrderSearchFilterDialog::addColumn(const QString &title,
                                                                     QList<GlobalCheckboxListTileWidget *> boxes) {
    QList<QWidget *> children;
    for (GlobalCheckboxListTileWidget *b : boxes) children << b;
    auto *column = new GlobalFilterCheckboxColumnWidget(title, columnTitleGap, children);
    columns_ << column;
    addEntry(column);
    return column;
}

template <typename E>
void OrderSearchFilterDialog::addGroup(const QString &title, const QList<E> &values,
                                       ListFilterValue<E> OrderSearchFilter::*field, void (SearchCubit::*pressed)(E)) {
    QPointer<SearchCubit> c = cubit_;
    const OrderSearchFilter &filter = cubit_->state().filter;
    QList<GlobalCheckboxListTileWidget *> boxes;
    for (const E value : values) {
        boxes << box(labelOf(value), (filter.*field).hasValue(value), [c, pressed, value](bool) {
            // Every press is a definite tick or untick: the list is toggled either way.
            if (c) (c.data()->*pressed)(value);
        });
    }
    addColumn(title, boxes);
    refreshers_.push_back([boxes, values, field](const OrderSearchFilter &f) {
        for (qsizetype i = 0; i < boxes.size(); ++i) boxes.at(i)->setValue((f.*field).hasValue(values.at(i)));
    });
}

void OrderSearchFilterDialog::addSingleBox(const QString &title, const QString &label,
                                           BoolFilterValue OrderSearchFilter::*field, void (SearchCubit::*toggle)()) {
    QPointer<SearchCubit> c = cubit_;
    GlobalCheckboxListTileWidget *b = box(label, (cubit_->state().filter.*field).value(), [c, toggle](bool) {
        if (c) (c.data()->*toggle)();
    });
    addColumn(title, {b});
    refreshers_.push_back([b, field](const OrderSearchFilter &f) { b->setValue((f.*field).value()); });
}

QList<GlobalCheckboxListTileWidget *> OrderSearchFilterDialog::boxesOf(GlobalFilterCheckboxColumnWidget *column) {
    return column->findChildren<GlobalCheckboxListTileWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void OrderSearchFilterDialog::onResetFilter() {
    if (!cubit_) return;
    cubit_->onFilterReset();
    focusDateEntry(createdAt_ ? createdAt_ : settledAt_);
}

} // namespace palvik
