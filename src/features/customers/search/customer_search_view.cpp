// The customer search view: its two tabs over the one search text, the rows, the row actions
// and the action row.
#include "features/customers/search/customer_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/app_exception.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_popover.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_body_customer_type_icon.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/route_host.h"
#include "data/models/enums/customers_enums.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_services.h"
#include "features/notifications/notification_services.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t phoneIcon = 0xE0CD;
constexpr char32_t personAddIcon = 0xE7FE;
const QString sendSmsKey = QStringLiteral("customerSendSms");

QWidget *textCell(const QString &text) { return new GlobalElidedLabel(text, 2); }

QWidget *typeCell(CustomerTypeENUM type) {
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new GlobalListItemBodyCustomerTypeIcon(type));
    row->addWidget(new GlobalElidedLabel(label(type), 2), 1);
    return cell;
}

DeviceInfo deviceInfoOf(const AppScope *scope) { return scope ? scope->deviceManager().deviceInfo() : DeviceInfo{}; }

// Rows of the list get 2 below them.
QWidget *withGapBelow(QWidget *row) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(row);
    return box;
}

// The list header, made anew only when the first customer (whose actions it makes room for) changes.
template <typename C, typename ToCustomer>
QWidget *followingHeader(C *cubit, std::function<QWidget *(std::optional<Customer>)> build, ToCustomer toCustomer) {
    auto *holder = new QWidget;
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> shown;
    std::optional<Customer> shownFirst;
    auto rebuild = [build, toCustomer, box, shown, shownFirst](const typename C::State &s) mutable {
        std::optional<Customer> first;
        if (!s.result.allItems.isEmpty()) first = toCustomer(s.result.allItems.first());
        if (shown && first == shownFirst) return;
        if (shown) shown->deleteLater();
        shownFirst = first;
        shown = build(first);
        box->addWidget(shown);
    };
    rebuild(cubit->state());
    cubit->listen(holder, [rebuild](const typename C::State &, const typename C::State &s) mutable { rebuild(s); });
    return holder;
}

} // namespace

QList<InfinitePaginationSearchColumn<Customer>> CustomerSearchView::defaultColumns() {
    using Data = InfinitePaginationItemBuilderData<Customer>;
    const AppLocalizations &t = AppLocalizations::current();
    return {
        {t.name(), ListColumnConfig{3}, [](QWidget *, const Data &d) { return textCell(d.item.displayName); }},
        {t.type(), ListColumnConfig{2}, [](QWidget *, const Data &d) { return typeCell(d.item.customerType); }},
        {t.mobile(), ListColumnConfig{2}, [](QWidget *, const Data &d) { return textCell(d.item.mobile); }},
        {t.email(), ListColumnConfig{3}, [](QWidget *, const Data &d) { return textCell(d.item.email); }},
    };
}

CustomerSearchView::CustomerSearchView(QWidget *parent, CustomerSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)), scope_(args_.scope ? args_.scope : AppScope::of(parent)) {
    if (!scope_)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the customer search"));
    repository_ = &scope_->repositories().customerRepository();
    searchText_ = args_.initialSearchText.value_or(QString());
    focusNode_ = args_.searchFocusNode ? args_.searchFocusNode : new FocusNode(this);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(args_.margin.value_or(QMargins(20, 20, 20, 20)));
    layout_->setSpacing(0);
    if (args_.showActions) buildActionRow();
    buildTab();
}

CustomerSearchView::~CustomerSearchView() { dropList(); }

void CustomerSearchView::dropList() {
    if (!list_) return;
    if (list_->searchField()) focusNode_->detach(list_->searchField()->focusNode());
    // The list follows the focus to show its hints: the focus leaves it while it is whole.
    if (QWidget *focused = QApplication::focusWidget(); focused && list_->isAncestorOf(focused)) focused->clearFocus();
    // Its builders read this view's arguments, which go before the children would.
    delete list_.data();
}

bool CustomerSearchView::externalOffered() const {
    return args_.allowExternalSearch && deviceInfoOf(scope_).tenantHasExternalCustomerSearchExtension();
}

QString CustomerSearchView::searchText() const {
    return list_ && list_->searchField() ? list_->searchField()->text() : searchText_;
}

InfinitePaginationListViewBase *CustomerSearchView::listView() const { return list_; }

GlobalTouchSwitchWidget *CustomerSearchView::externalSwitch() const { return switch_.data(); }

CustomerInfinitePaginationCubit *CustomerSearchView::cubit() const { return own_ ? own_->cubit() : nullptr; }

CustomerExternalInfinitePaginationCubit *CustomerSearchView::externalCubit() const {
    return external_ ? external_->cubit() : nullptr;
}

void CustomerSearchView::refreshResults() {
    if (list_) list_->refreshResults();
}

void CustomerSearchView::onExternalSearchChanged(bool isExternal, const QString &) {
    if (isExternal == isExternalSearch_) return;
    searchText_ = searchText();
    isExternalSearch_ = isExternal;
    if (switch_) buildSwitch();
    const bool hadFocus = list_ && list_->searchField() && list_->searchField()->isAncestorOf(focusWidget());
    buildTab();
    if (hadFocus) focusNode_->requestFocus();
}

void CustomerSearchView::buildActionRow() {
    const AppLocalizations &t = AppLocalizations::current();
    actionRow_ = new QWidget;
    actionRow_->setObjectName(QStringLiteral("customerSearchActions"));
    auto *row = new QHBoxLayout(actionRow_);
    row->setContentsMargins(0, 0, 0, 16);
    row->setSpacing(0);
    row->addStretch(1);
    if (externalOffered()) {
        row->addSpacing(16);
        switchSlot_ = new QHBoxLayout;
        switchSlot_->setContentsMargins(0, 0, 0, 0);
        row->addLayout(switchSlot_);
        row->addSpacing(16);
        buildSwitch();
    }
    if (!args_.hideSendSmsButton) {
        GlobalButtonArgs sms;
        sms.label = t.sendSms();
        sms.icon = phoneIcon;
        auto anchor = std::make_shared<QPointer<QWidget>>();
        sms.onPressed = [this, anchor] { onSendSmsPressed(*anchor, std::nullopt); };
        auto *button = new GlobalButtonOutline(sms);
        button->setObjectName(QStringLiteral("customerSearchSendSms"));
        *anchor = button;
        row->addWidget(button);
        row->addSpacing(16);
    }
    GlobalButtonArgs create;
    create.icon = personAddIcon;
    auto *button = GlobalButtonPrimary::createNew(t.createNew(), [this] { onCreateNewCustomer(); }, create);
    button->setObjectName(QStringLiteral("customerSearchCreateNew"));
    row->addWidget(button);
    layout_->addWidget(actionRow_);
}

// The switch shows the value it was made with: a new one for every change.
void CustomerSearchView::buildSwitch() {
    if (switch_) switch_->deleteLater();
    auto *label = new QLabel(AppLocalizations::current().customerSearchDialogExternalSearchSwitch());
    label->setTextFormat(Qt::PlainText);
    switch_ = new GlobalTouchSwitchWidget(
        {.onChanged = [this](bool on) { onExternalSearchChanged(on); }, .value = isExternalSearch_, .label = label});
    switch_->setObjectName(QStringLiteral("customerSearchExternalSwitch"));
    switchSlot_->addWidget(switch_);
}

void CustomerSearchView::buildTab() {
    dropList();
    own_ = nullptr;
    external_ = nullptr;
    const AppLocalizations &t = AppLocalizations::current();
    InfinitePaginationSearchData search;
    search.hintText = t.customerSearchHintText();
    search.onLeftArrowAtStart = args_.onSearchArrowLeft;
    // An emptied field on the external tab still searches, with an empty query.
    search.resetOnEmptySearch = !isExternalSearch_;
    const bool fetchAtStart = args_.fetchOnInit.value_or(!searchText_.trimmed().isEmpty());
    auto hints = args_.itemShortcutHints;

    if (!isExternalSearch_) {
        OwnListView::Args list;
        list.noItemsText = args_.emptyText;
        list.fetchFirstPageOnStart = fetchAtStart;
        list.searchData = search;
        list.autofocusSearch = args_.autofocus;
        list.selectionData = args_.customerSelectionData;
        list.itemData.shortcutHints = hints;
        list.createCubit = [this](QWidget *) {
            CustomerInfinitePaginationCubit::Options o;
            o.initialSearchText = searchText_;
            if (args_.parentCustomer) o.customerParentUid = args_.parentCustomer->customerUid;
            o.customerTypes = args_.customerTypes;
            o.excludedCustomerUids = args_.excludedCustomerUids;
            return SearchStateHolder<CustomerInfinitePaginationCubit>::made(
                std::make_unique<CustomerInfinitePaginationCubit>(*repository_, o));
        };
        list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<Customer> &data) {
            QPointer<CustomerInfinitePaginationCubit> c = cubit();
            return buildRow(context, data, [c, item = data.item] {
                if (c) c->onItemSelectionToggled(item);
            }, data.isSelected);
        };
        list.listHeaderBuilder = [this](QWidget *context, CustomerInfinitePaginationCubit *c) -> QWidget * {
            return followingHeader(c, [this, context](std::optional<Customer> first) { return buildHeader(context, first); },
                                   [](const Customer &item) { return item; });
        };
        if (args_.showActions) list.extraShortcuts = [this](QWidget *) { return actionKeys(); };
        own_ = new OwnListView(this, std::move(list));
        list_ = own_;
    } else {
        ExternalListView::Args list;
        list.noItemsText = args_.emptyText.value_or(t.listNoMoreResultsTip());
        list.fetchFirstPageOnStart = fetchAtStart;
        list.searchData = search;
        list.autofocusSearch = args_.autofocus;
        list.selectionData = args_.customerExternalSelectionData;
        list.itemData.shortcutHints = hints;
        list.createCubit = [this](QWidget *) {
            return SearchStateHolder<CustomerExternalInfinitePaginationCubit>::made(
                std::make_unique<CustomerExternalInfinitePaginationCubit>(*repository_, searchText_));
        };
        list.itemData.itemBuilder = [this](QWidget *context,
                                           const InfinitePaginationItemBuilderData<CustomerExternal> &data) {
            QPointer<CustomerExternalInfinitePaginationCubit> c = externalCubit();
            InfinitePaginationItemBuilderData<Customer> asCustomer{Customer::fromCustomerExternal(data.item), data.index,
                                                                   data.isSelected, data.refresh};
            return buildRow(context, asCustomer, [c, item = data.item] {
                if (c) c->onItemSelectionToggled(item);
            }, data.isSelected);
        };
        list.listHeaderBuilder = [this](QWidget *context, CustomerExternalInfinitePaginationCubit *c) -> QWidget * {
            return followingHeader(c, [this, context](std::optional<Customer> first) { return buildHeader(context, first); },
                                   [](const CustomerExternal &item) { return Customer::fromCustomerExternal(item); });
        };
        if (args_.showActions) list.extraShortcuts = [this](QWidget *) { return actionKeys(); };
        external_ = new ExternalListView(this, std::move(list));
        list_ = external_;
    }
    // The field keeps the text as typed; the state holder only has it cleaned.
    if (list_->searchField()) {
        list_->searchField()->setText(searchText_);
        focusNode_->attach(list_->searchField()->focusNode());
    }
    layout_->addWidget(list_, 1);
}

ShortcutBindings CustomerSearchView::actionKeys() {
    std::vector<ShortcutBinding> keys;
    keys.push_back(ShortcutsHelper::defined().create.bind([this] { onCreateNewCustomer(); }));
    return ShortcutsHelper::createBindings(std::move(keys));
}

QWidget *CustomerSearchView::buildHeader(QWidget *context, std::optional<Customer> first) {
    QList<QWidget *> cells;
    QList<InfinitePaginationSearchColumn<Customer>> columns = defaultColumns();
    if (args_.additionalColumnsBuilder) columns += args_.additionalColumnsBuilder(context);
    for (const auto &column : columns) cells << column.toHeaderColumnWidget();
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    // The check box's place, without a select-all box.
    header.showSelectAll = args_.isSelectable;
    header.selectAllHidden = true;
    if (first) header.actions = rowActions(context, *first, {});
    return new GlobalListHeaderWidget(std::move(header));
}

QWidget *CustomerSearchView::buildRow(QWidget *context, const InfinitePaginationItemBuilderData<Customer> &data,
                                      std::function<void()> toggleSelection, bool selected) {
    const Customer &customer = data.item;
    QList<QWidget *> cells;
    QList<InfinitePaginationSearchColumn<Customer>> columns = defaultColumns();
    if (args_.additionalColumnsBuilder) columns += args_.additionalColumnsBuilder(context);
    for (const auto &column : columns) cells << column.toBodyColumnWidget(context, data);

    GlobalListItemArgs row;
    row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    // The row is a focus target; its actions do the work.
    row.onTap = [] {};
    row.copyValue = customer.mobile;
    row.copyLabel = AppLocalizations::current().telephoneNumber();
    const bool alreadyAdded = args_.alreadyAddedCustomerUids.contains(customer.customerUid);
    if (args_.isSelectable) {
        row.selectable = true;
        row.selected = selected;
        row.selectionDisabled = alreadyAdded;
        if (!alreadyAdded) row.onSelectionToggle = std::move(toggleSelection);
    }
    row.focusFirstActionOnFocus = data.index == 0;
    // The actions need the row (the SMS popover's anchor when their button is gone).
    auto anchor = std::make_shared<QPointer<QWidget>>();
    row.actions = args_.itemActionsBuilder ? args_.itemActionsBuilder(context, customer, data.refresh)
                                           : rowActions(context, customer, anchor);
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("customerRow"));
    item->setProperty("customerUid", customer.customerUid);
    *anchor = item;
    return withGapBelow(item);
}

std::vector<GlobalListItemAction> CustomerSearchView::rowActions(QWidget *, const Customer &customer,
                                                                 std::shared_ptr<QPointer<QWidget>> row) {
    std::vector<GlobalListItemAction> actions;
    QPointer<CustomerSearchView> self(this);
    if (args_.onAddActionPressed)
        actions.push_back(GlobalListItemAction::add([self, customer] {
            if (self) self->onAddPressed(customer);
        }));
    if (!customer.isExternal())
        actions.push_back(GlobalListItemAction::show([self, uid = customer.customerUid] {
            if (self) self->onViewPressed(uid);
        }));
    GlobalListItemAction sms;
    sms.label = AppLocalizations::current().sendSms();
    sms.icon = phoneIcon;
    sms.key = sendSmsKey;
    sms.disabled = customer.mobile.isEmpty();
    sms.onPressed = [self, row, customer] {
        if (!self) return;
        QWidget *item = row ? row->data() : nullptr;
        QWidget *button = item ? item->findChild<QWidget *>(sendSmsKey) : nullptr;
        self->onSendSmsPressed(button ? button : item, customer);
    };
    actions.push_back(std::move(sms));
    return actions;
}

QCoro::Task<> CustomerSearchView::onAddPressed(Customer customer) {
    QPointer<CustomerSearchView> self(this);
    if (customer.isExternal()) {
        CustomerEditDialogOptions options;
        options.customer = customer;
        options.updatesOpenSale = args_.updatesOpenSale;
        std::optional<Customer> stored = co_await CustomerServices::current()->openCustomerEditDialog(this, options);
        if (!self || !stored) co_return;
        customer = *stored;
    }
    if (args_.onAddActionPressed) args_.onAddActionPressed(customer);
    if (!self) co_return;
    if (Route *route = Route::of(this)) route->dismiss();
}

QCoro::Task<> CustomerSearchView::onViewPressed(QString customerUid) {
    QPointer<CustomerSearchView> self(this);
    const std::optional<CustomerInfoDialogResult> result =
        co_await CustomerServices::current()->openCustomerInfoDialog(this, customerUid, args_.updatesOpenSale);
    if (self && result && result->changed) self->refreshResults();
}

QCoro::Task<> CustomerSearchView::onSendSmsPressed(QPointer<QWidget> anchor, std::optional<Customer> customer) {
    if (!anchor) co_return;
    if (!deviceInfoOf(scope_).tenantHasSMSExtension()) {
        const QString text = AppLocalizations::current().smsExtensionNotConfigured();
        co_await GlobalPopover::show<bool>(
            anchor,
            [text](QWidget *) {
                auto *label = new QLabel(text);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignCenter);
                label->setObjectName(QStringLiteral("smsExtensionNotConfigured"));
                return label;
            },
            customer ? PopoverDirection::top : PopoverDirection::bottom);
        co_return;
    }
    CreateSmsNotificationArgs sms;
    if (customer) {
        sms.recipientMobileNumber = customer->mobile;
        sms.recipientName = customer->displayName;
        sms.customerUid = customer->customerUid;
    } else {
        sms.allowMultipleRecipients = true;
    }
    co_await NotificationServices::current()->openCreateSmsNotificationDialog(this, sms);
}

QCoro::Task<> CustomerSearchView::onCreateNewCustomer() {
    QPointer<CustomerSearchView> self(this);
    CustomerEditDialogOptions options;
    options.prefill = searchText();
    options.parentCustomer = args_.parentCustomer;
    options.updatesOpenSale = args_.updatesOpenSale;
    if (args_.updatesOpenSale) {
        if (scope_) {
            const SaleState &sale = scope_->saleCubit().state();
            if (sale.hasOpenOrder() && sale.order.data->orderState == OrderOrderStateENUM::open)
                options.submitButtonText = AppLocalizations::current().createandAdd();
        }
    }
    std::optional<Customer> created = co_await CustomerServices::current()->openCustomerEditDialog(this, options);
    if (!self) co_return;
    if (!created) {
        refreshResults();
    } else if (args_.onCustomerCreated) {
        args_.onCustomerCreated(list_ ? static_cast<QWidget *>(list_.data()) : this, *created);
    }
}

} // namespace palvik
