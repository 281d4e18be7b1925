// The notification filter panel.
#include "features/notifications/notification_search/notification_search_filter_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_radio_list_tile_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/single_customer_filter_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/store/store.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_services.h"
#include "features/notifications/notification_search/notification_infinite_pagination_search_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using SearchCubit = NotificationInfinitePaginationSearchCubit;
constexpr int sectionGap = 16;

DateRangeFilterListItemArgs createdAtArgs(QPointer<SearchCubit> cubit, const NotificationSearchFilter &f) {
    DateRangeFilterListItemArgs a;
    a.title = AppLocalizations::current().dateCreated();
    a.presets = currentAndPastDates<DateRangeIntervalTypeENUM>();
    a.selectedRange = f.createdAt.get();
    a.onChanged = [cubit](const std::optional<DateRange> &range) {
        if (cubit) cubit->onCreatedAtFilterChanged(range);
    };
    return a;
}

SingleCustomerFilterListItemArgs customerArgs(QPointer<SearchCubit> cubit, const NotificationSearchFilter &f) {
    SingleCustomerFilterListItemArgs a;
    a.activeCount = f.customer.activeCount();
    a.title = AppLocalizations::current().customer();
    a.selected = f.customer.get();
    a.onChanged = [cubit](const std::optional<Customer> &customer) {
        if (cubit) cubit->onCustomerFilterChanged(customer);
    };
    a.picker = [](QWidget *from) { return CustomerServices::current()->onOpenSelectCustomerDialog(from); };
    return a;
}

} // namespace

QCoro::Task<> NotificationSearchFilterDialog::open(QWidget *from) {
    InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(from);
    auto *cubit = list ? dynamic_cast<SearchCubit *>(list->stateHolder()) : nullptr;
    AppScope *scope = AppScope::of(from);
    if (!cubit || !scope) co_return;
    auto *content = new NotificationSearchFilterDialog(cubit, scope->repositories().storeRepository());
    QPointer<NotificationSearchFilterDialog> guard(content);
    Route *route = GlobalFilterDialog::pushForLiveSearch(
        from, content, cubit->state().totalCount,
        [guard] {
            if (guard) guard->onResetFilter();
        },
        QStringLiteral("NotificationSearchFilterDialog"));
    if (!route) co_return;
    if (guard) guard->focusFirst();
    co_await RouteHost::awaitResult<bool>(route);
}

NotificationSearchFilterDialog::NotificationSearchFilterDialog(SearchCubit *cubit, StoreRepository &stores,
                                                               QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("notificationSearchFilterDialog"));
    setFocusPolicy(Qt::ClickFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const NotificationSearchFilter &f = cubit->state().filter;
    QPointer<SearchCubit> c(cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bool first = true;
    const auto gap = [&] {
        if (!first) layout->addSpacing(sectionGap);
        first = false;
    };

    if (f.createdAt.show()) {
        gap();
        createdAt_ = new DateRangeFilterListItem(createdAtArgs(c, f));
        layout->addWidget(createdAt_);
        refreshers_.push_back([this, c](const NotificationSearchFilter &filter) { createdAt_->setArgs(createdAtArgs(c, filter)); });
    }
    if (f.messageType.show()) {
        gap();
        layout->addWidget(plainLabel(t.type(), currentTextTheme().titleSmall.withWeight(500)));
        for (const MessageTypeENUM type : validValues<MessageTypeENUM>()) {
            GlobalRadioListTileWidget<MessageTypeENUM>::Args row;
            row.value = type;
            row.groupValue = f.messageType.get();
            row.dense = true;
            row.title = plainLabel(label(type));
            row.onChanged = [c](std::optional<MessageTypeENUM> value) {
                if (c && value) c->onMessageTypeFilterChanged(*value);
            };
            auto *tile = new GlobalRadioListTileWidget<MessageTypeENUM>(std::move(row));
            tile->setObjectName(QStringLiteral("notificationTypeRow"));
            typeRows_ << tile;
            layout->addWidget(tile);
        }
        refreshers_.push_back([this](const NotificationSearchFilter &filter) {
            for (auto *tile : std::as_const(typeRows_)) tile->setGroupValue(filter.messageType.get());
        });
    }
    if (f.customer.show()) {
        gap();
        customer_ = new SingleCustomerFilterListItem(customerArgs(c, f));
        layout->addWidget(customer_);
        refreshers_.push_back([this, c](const NotificationSearchFilter &filter) { customer_->setArgs(customerArgs(c, filter)); });
    }
    if (f.storeUid.show()) {
        gap();
        layout->addWidget(plainLabel(t.stores(), currentTextTheme().titleSmall.withWeight(500)));
        FutureStoreDropdownArgs store;
        store.selectedStoreUid = f.storeUid.get();
        store.requiredStoreRoles = {StoreRoleENUM::backoffice, StoreRoleENUM::admin};
        store.emptyText = t.all();
        store.variant = DropdownVariant::noBorder;
        store.onChanged = [c](const std::optional<Store> &chosen) {
            if (!c) return;
            c->onStoreFilterChanged(chosen ? std::optional<QString>(chosen->storeUid) : std::nullopt);
        };
        store_ = new FutureStoreDropdownWidget(stores, std::move(store));
        store_->setObjectName(QStringLiteral("notificationStoreDropdown"));
        layout->addWidget(store_);
        refreshers_.push_back([this](const NotificationSearchFilter &filter) { store_->setSelectedStoreUid(filter.storeUid.get()); });
    }
    layout->addStretch(1);

    cubit->listen(this, [this](const SearchCubit::State &before, const SearchCubit::State &now) {
        refresh(before.filter != now.filter);
    });
}

void NotificationSearchFilterDialog::refresh(bool filterChanged) {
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

void NotificationSearchFilterDialog::focusFirst() {
    if (createdAt_) {
        QWidget *target = createdAt_->field()->dropDown();
        (target ? target : static_cast<QWidget *>(createdAt_->field()))->setFocus(Qt::OtherFocusReason);
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

void NotificationSearchFilterDialog::onResetFilter() {
    if (cubit_) cubit_->onFilterReset();
    focusFirst();
}

} // namespace palvik
