// The deliveries filter panel.
#include "features/deliveries/search/deliveries_filter_dialog.h"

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
#include "core/ui/list/store_filter_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using SearchCubit = DeliveriesInfinitePaginationSearchCubit;

constexpr int entryGap = 16;
constexpr int titleGap = 8;

DateRangeFilterListItemArgs dateArgs(QPointer<SearchCubit> cubit, const DeliveriesSearchFilter &filter) {
    DateRangeFilterListItemArgs a;
    a.title = AppLocalizations::current().deliveryDate();
    a.presets = currentAndFutureDates<DateRangeIntervalTypeENUM>();
    a.selectedRange = filter.deliveryDateRange.get();
    a.onChanged = [cubit](const std::optional<DateRange> &range) {
        if (cubit) cubit->onDeliveryDateRangeChanged(range);
    };
    return a;
}

StoreFilterListItemArgs storeArgs(QPointer<SearchCubit> cubit, const DeliveriesSearchFilter &filter) {
    StoreFilterListItemArgs a;
    a.activeCount = filter.storeUids.activeCount();
    if (const DeviceContext *device = DeviceContext::current()) a.fallbackStoreUid = device->storeUid();
    a.setSelection = [cubit](const QList<QString> &uids) {
        if (cubit) cubit->onStoreFilterChanged(uids);
    };
    a.isSelected = [filter](const Store &store) { return filter.isStoreActive(store.storeUid); };
    a.toggle = [cubit](const Store &store) {
        if (cubit) cubit->onStoreFilterToggled(store.storeUid);
    };
    return a;
}

} // namespace

QCoro::Task<> DeliveriesFilterDialog::open(QWidget *from) {
    InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(from);
    auto *cubit = list ? dynamic_cast<SearchCubit *>(list->stateHolder()) : nullptr;
    auto *updates = findAbove<UpdateDeliveriesCubit>(from);
    AppScope *scope = AppScope::of(from);
    if (!cubit || !updates || !scope) co_return;
    auto *content = new DeliveriesFilterDialog(cubit, updates->state(), scope->repositories().storeRepository());
    QPointer<DeliveriesFilterDialog> guard(content);
    Route *route = GlobalFilterDialog::pushForLiveSearch(
        from, content, cubit->state().totalCount,
        [guard] {
            if (guard) guard->onResetFilter();
        },
        QStringLiteral("DeliveriesFilterDialog"));
    if (!route) co_return;
    const std::optional<DateRange> &range = cubit->state().filter.deliveryDateRange.get();
    if (guard && !(range && range->isCustom())) guard->focusDateEntry();
    co_await RouteHost::awaitResult<bool>(route);
}

DeliveriesFilterDialog::DeliveriesFilterDialog(SearchCubit *cubit, const UpdateDeliveriesState &updates,
                                               StoreRepository &stores, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("deliveriesFilterDialog"));
    setFocusPolicy(Qt::ClickFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const DeliveriesSearchFilter &f = cubit->state().filter;
    QPointer<SearchCubit> c(cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    date_ = new DateRangeFilterListItem(dateArgs(c, f));
    addEntry(date_);
    stores_ = new StoreFilterListItem(stores, storeArgs(c, f));
    addEntry(stores_);
    refreshers_.push_back([this, c](const DeliveriesSearchFilter &filter) {
        date_->setArgs(dateArgs(c, filter));
        stores_->setArgs(storeArgs(c, filter));
    });

    if (f.deliveryStates.show()) {
        for (const DeliveryStateENUM state : validValues<DeliveryStateENUM>())
            states_ << addBox(label(state), [state](const DeliveriesSearchFilter &x) { return x.isDeliveryStateActive(state); },
                              [c, state] {
                                  if (c) c->onDeliveryStateFilterToggled(state);
                              });
        addColumn(t.serviceOrdersTableStatus(), states_);
    }
    if (f.orderOrderStates.show()) {
        for (const OrderOrderStateENUM state : deliverySearchFilterValues<OrderOrderStateENUM>())
            orderStates_ << addBox(label(state),
                                   [state](const DeliveriesSearchFilter &x) { return x.isOrderOrderStateActive(state); },
                                   [c, state] {
                                       if (c) c->onOrderOrderStateFilterToggled(state);
                                   });
        addColumn(t.orderOrderState(), orderStates_);
    }
    if (f.onlyPaidOrders.show())
        addColumn(t.payment(), {addBox(t.paid(), [](const DeliveriesSearchFilter &x) { return x.onlyPaidOrders.value(); },
                                       [c] {
                                           if (c) c->onOnlyPaidOrdersFilterToggled();
                                       })});
    for (const DeliveryProvider &provider : updates.deliveryProviders()) {
        QList<GlobalCheckboxListTileWidget *> nested;
        for (const DeliveryProviderMethod &method : updates.deliveryProviderMethods(provider.deliveryProviderUid)) {
            const QString uid = method.deliveryProviderMethodUid;
            nested << addBox(method.name, [uid](const DeliveriesSearchFilter &x) { return x.isDeliveryProviderMethodActive(uid); },
                             [c, uid] {
                                 if (c) c->onDeliveryProviderMethodFilterToggled(uid);
                             });
        }
        methods_ << nested;
        const QString uid = provider.deliveryProviderUid;
        providers_ << addBox(provider.name, [uid](const DeliveriesSearchFilter &x) { return x.isDeliveryProviderActive(uid); },
                             [c, uid] {
                                 if (c) c->onDeliveryProviderFilterToggled(uid);
                             },
                             nested);
    }
    addColumn(t.deliveryMethod(), providers_);
    layout->addStretch(1);

    cubit->listen(this, [this](const SearchCubit::State &before, const SearchCubit::State &now) {
        if (before.filter != now.filter)
            for (const Refresh &r : refreshers_) r(now.filter);
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *panel = qobject_cast<GlobalFilterDialog *>(w)) {
                panel->setResultCount(now.totalCount);
                break;
            }
    });
}

GlobalCheckboxListTileWidget *DeliveriesFilterDialog::addBox(const QString &text,
                                                             std::function<bool(const DeliveriesSearchFilter &)> ticked,
                                                             std::function<void()> toggle,
                                                             QList<GlobalCheckboxListTileWidget *> nested) {
    GlobalCheckboxListTileArgs args;
    args.expandTitle = true;
    args.dense = true;
    args.value = ticked(cubit_->state().filter);
    // Every press is a definite tick or untick: the value is toggled either way.
    args.onChanged = [toggle](bool) { toggle(); };
    args.title = plainLabel(text);
    args.nestedRows = std::move(nested);
    auto *box = new GlobalCheckboxListTileWidget(std::move(args));
    refreshers_.push_back([box, ticked](const DeliveriesSearchFilter &filter) { box->setValue(ticked(filter)); });
    return box;
}

void DeliveriesFilterDialog::addColumn(const QString &title, const QList<GlobalCheckboxListTileWidget *> &boxes) {
    QList<QWidget *> children;
    for (GlobalCheckboxListTileWidget *b : boxes) children << b;
    addEntry(new GlobalFilterCheckboxColumnWidget(title, titleGap, children));
}

void DeliveriesFilterDialog::addEntry(QWidget *entry) {
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    entry->setParent(this);
    layout->addWidget(entry);
    layout->addSpacing(entryGap);
}

void DeliveriesFilterDialog::focusDateEntry() {
    QWidget *target = date_->field()->dropDown();
    (target ? target : date_->field())->setFocus(Qt::OtherFocusReason);
}

void DeliveriesFilterDialog::onResetFilter() {
    if (!cubit_) return;
    cubit_->onFilterReset();
    focusDateEntry();
}

} // namespace palvik
