// The internal orders filter panel: its three sections, how each follows the filter, and reset.
#include "features/internal_purchase_orders/filter/internal_purchase_orders_filter_dialog.h"

#include "api/device_context.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "features/internal_purchase_orders/internal_purchase_orders_cubit.h"
#include "features/internal_purchase_orders/store_picker_slot.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using Status = InternalPurchaseOrderStatusENUM;

constexpr int sectionGap = 16;
constexpr int columnTitleGap = 8;

QWidget *pickerSlot() {
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    return w;
}

DateRangeFilterListItemArgs dateArgs(QPointer<InternalPurchaseOrdersCubit> cubit, const InternalPurchaseOrderFilter &f) {
    using P = DateRangeIntervalTypeENUM;
    DateRangeFilterListItemArgs a;
    a.title = AppLocalizations::current().dateCreated();
    a.presets = {P::today,      P::tomorrow,   P::yesterday,  P::thisWeek, P::nextWeek,
                 P::previousWeek, P::next10Days, P::next20Days, P::custom};
    a.selectedRange = f.dateCreatedRange.get();
    a.onChanged = [cubit](const std::optional<DateRange> &range) {
        if (cubit) cubit->onDateCreatedRangeChanged(range);
    };
    return a;
}

} // namespace

QList<Store> InternalPurchaseOrdersFilterDialog::offeredStores(const QList<Store> &stores) {
    const DeviceContext *device = DeviceContext::current();
    const QString organization = device ? device->organizationUid() : QString();
    QList<Store> own = stores;
    own.removeIf([&](const Store &s) { return s.organizationUid != organization; });
    return FutureStoreDropdownWidget::permittedStores(own, UserManager::instance().user(),
                                                      {StoreRoleENUM::backoffice, StoreRoleENUM::admin});
}

QCoro::Task<> InternalPurchaseOrdersFilterDialog::open(QWidget *from, QList<Store> stores) {
    InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(from);
    auto *cubit = list ? dynamic_cast<InternalPurchaseOrdersCubit *>(list->stateHolder()) : nullptr;
    if (!cubit) co_return;
    auto *content = new InternalPurchaseOrdersFilterDialog(cubit, std::move(stores));
    QPointer<InternalPurchaseOrdersFilterDialog> guard(content);
    Route *route = GlobalFilterDialog::pushForLiveSearch(
        from, content, cubit->state().totalCount,
        [guard] {
            if (guard) guard->onResetFilter();
        },
        QString::fromLatin1(routeName));
    if (!route) co_return;
    if (guard && guard->from_) guard->from_->setFocus(Qt::OtherFocusReason);
    co_await RouteHost::awaitResult<bool>(route);
}

InternalPurchaseOrdersFilterDialog::InternalPurchaseOrdersFilterDialog(InternalPurchaseOrdersCubit *cubit,
                                                                       QList<Store> stores, QWidget *parent)
    : QWidget(parent), cubit_(cubit), stores_(offeredStores(stores)) {
    setObjectName(QStringLiteral("internalPurchaseOrdersFilterDialog"));
    setFocusPolicy(Qt::ClickFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const InternalPurchaseOrderFilter &f = cubit->state().filter;
    QPointer<InternalPurchaseOrdersCubit> c(cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(sectionGap);

    fromSlot_ = pickerSlot();
    toSlot_ = pickerSlot();
    layout->addWidget(new GlobalFilterCheckboxColumnWidget(t.stores(), columnTitleGap, {fromSlot_, toSlot_}, this));
    buildPicker(true, f.sendingStoreUid.get());
    buildPicker(false, f.receivingStoreUid.get());

    dateCreated_ = new DateRangeFilterListItem(dateArgs(c, f), this);
    layout->addWidget(dateCreated_);

    QList<QWidget *> boxes;
    for (const Status status : validValues<Status>()) {
        GlobalCheckboxListTileArgs args;
        args.expandTitle = true;
        args.dense = true;
        args.value = f.isStatusFilterActive(status);
        args.title = plainLabel(label(status));
        args.onChanged = [c, status](bool) {
            if (c) c->onStatusFilterToggled(status);
        };
        auto *box = new GlobalCheckboxListTileWidget(std::move(args));
        box->setObjectName(QStringLiteral("internalPurchaseOrderStatusBox"));
        box->setProperty("status", enumName(status));
        statusBoxes_ << box;
        boxes << box;
    }
    layout->addWidget(new GlobalFilterCheckboxColumnWidget(t.status(), columnTitleGap, boxes, this));
    layout->addStretch(1);

    cubit->listen(this, [this](const auto &before, const auto &now) {
        if (before.filter != now.filter) follow(now.filter);
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *panel = qobject_cast<GlobalFilterDialog *>(w)) {
                panel->setResultCount(now.totalCount);
                break;
            }
    });
}

void InternalPurchaseOrdersFilterDialog::buildPicker(bool sending, const std::optional<QString> &selected) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<InternalPurchaseOrdersCubit> c = cubit_;
    GlobalDropDownArgs<Store> a;
    a.items = stores_;
    a.itemLabel = [](const Store &s) { return s.name; };
    a.initialValueSelector = selectWhere(&Store::storeUid, selected);
    a.label = sending ? t.fromStore() : t.toStore();
    a.searchHintText = t.storeSearchHintText();
    a.isRequired = false;
    a.variant = DropdownVariant::outlined;
    a.onChanged = [this, c, sending](const std::optional<Store> &store) {
        if (!c) return;
        const std::optional<QString> uid = store ? std::optional<QString>(store->storeUid) : std::nullopt;
        (sending ? fromShown_ : toShown_) = uid;
        if (sending) c->onSendingStoreChanged(uid);
        else c->onReceivingStoreChanged(uid);
    };
    auto *picker = new GlobalDropDownButtonWidget<Store>(std::move(a));
    picker->setObjectName(sending ? QStringLiteral("internalPurchaseOrdersFromStore")
                                  : QStringLiteral("internalPurchaseOrdersToStore"));
    replacePicker<GlobalDropDownButtonCore>(sending ? fromSlot_ : toSlot_, sending ? from_ : to_, picker);
    if (from_ && to_) QWidget::setTabOrder(from_, to_);
    (sending ? fromShown_ : toShown_) = selected;
}

void InternalPurchaseOrdersFilterDialog::follow(const InternalPurchaseOrderFilter &f) {
    // A picker shows its own choices; only a change from elsewhere (the reset) makes it anew.
    if (fromShown_ != f.sendingStoreUid.get()) buildPicker(true, f.sendingStoreUid.get());
    if (toShown_ != f.receivingStoreUid.get()) buildPicker(false, f.receivingStoreUid.get());
    dateCreated_->setArgs(dateArgs(cubit_, f));
    const QList<Status> statuses = validValues<Status>();
    for (qsizetype i = 0; i < statusBoxes_.size(); ++i) statusBoxes_.at(i)->setValue(f.isStatusFilterActive(statuses.at(i)));
}

void InternalPurchaseOrdersFilterDialog::onResetFilter() {
    if (cubit_) cubit_->onFilterReset();
}

} // namespace palvik
