// The selected shipping tile's form and its parts.
#include "features/orders/order_delivery/order_delivery_form_widget.h"

#include "app/device_manager.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/time_source.h"
#include "core/ui/empty_layout.h"
#include "core/ui/dropdowns/delivery_provider_dropdown_widget.h"
#include "core/ui/dropdowns/timeslot_dropdown_widget.h"
#include "core/ui/dropdowns/warehouse_with_stock_details_dropdown.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_services.h"
#include "features/deliveries/timeslots/timeslot_list_button.h"
#include "features/orders/order_delivery/order_delivery_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t addIcon = 0xE145;

QLabel *textLabel(const QString &text) {
    QLabel *label = plainLabel(text);
    label->setWordWrap(true);
    return label;
}

QLabel *mediumLabel(const QString &text) {
    QLabel *label = textLabel(text);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    return label;
}

QLabel *warningLabel(const QString &text) {
    QLabel *label = textLabel(text);
    label->setStyleSheet(QStringLiteral("color: #B3261E;"));
    return label;
}

QWidget *column(const QList<QWidget *> &children, int spacing = 4) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        if (child) layout->addWidget(child);
    return box;
}

QString dayKey(const std::optional<DateTime> &date) { return date ? date->toIso8601() : QStringLiteral("-"); }

QString addressName(const OrderDeliveryAddress &address) {
    if (!address.displayName.isEmpty()) return address.displayName;
    if (!address.firstname.isEmpty() || !address.lastname.isEmpty())
        return (address.firstname + u' ' + address.lastname).trimmed();
    return address.companyName;
}

QString tenantCountryCode() {
    try {
        return DeviceManager::instance().deviceInfo().tenantInfo.countryCode;
    } catch (...) {
        return {};
    }
}

QList<CustomerAddress> selectableAddresses(const OrderDeliveryState &state) {
    if (state.customer) return state.customer->deliveryAddresses();
    return state.sharedData.customerDeliveryAddresses;
}

const ShortcutConfig findDeliveryKey{Qt::Key_F, true};

} // namespace

OrderDeliveryFocusManager::OrderDeliveryFocusManager(QObject *parent)
    : QObject(parent), node_(new FocusNode(this)) {
    node_->setObjectName(QStringLiteral("OrderDeliveryForm"));
}

void OrderDeliveryFocusManager::dispose() {
    if (node_) node_->deleteLater();
    node_ = nullptr;
}

OrderDeliveryFormPart::OrderDeliveryFormPart(OrderDeliveryCubit &cubit, QWidget *parent)
    : QWidget(parent), cubit_(&cubit) {
    auto *inner = new QWidget;
    layout_ = new QVBoxLayout(inner);
    layout_->setContentsMargins(0, 0, 0, 0);
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [] { return KeyResult::handled; };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalKeyboardHandlerWidget(inner, keys));
    cubit_->listen(this, [this](const OrderDeliveryState &, const OrderDeliveryState &) { refresh(); });
}

void OrderDeliveryFormPart::refresh() {
    if (!cubit_) return;
    const OrderDeliveryState &state = cubit_->state();
    const QString key = keyOf(state);
    if (key_ == key) return;
    key_ = key;
    replaceRebuiltContent(layout_, content_, [&] { return build(state); });
}

// ---- address

OrderDeliveryCustomerWidget::OrderDeliveryCustomerWidget(OrderDeliveryCubit &cubit, FocusNode *focusNode,
                                                         QWidget *parent)
    : OrderDeliveryFormPart(cubit, parent), focusNode_(focusNode) {
    setObjectName(QStringLiteral("OrderDeliveryCustomerWidget"));
    refresh();
}

QString OrderDeliveryCustomerWidget::keyOf(const OrderDeliveryState &state) const {
    const std::optional<OrderDeliveryAddress> &a = state.formData.address;
    if (!a) return QStringLiteral("none");
    return QStringList{addressName(*a), a->mobile, a->address, a->postalCode, a->city}.join(u'\n');
}

QWidget *OrderDeliveryCustomerWidget::build(const OrderDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderDeliveryCustomerWidget> self(this);
    if (!state.formData.address) {
        GlobalButtonArgs add;
        add.label = t.add();
        add.icon = addIcon;
        add.expandWidth = true;
        add.onPressed = [self] {
            if (self && self->cubit_) startUnawaited(self->onOpenAddressOptionsDialog(), self);
        };
        auto *button = new GlobalButtonSecondary(std::move(add));
        button->setObjectName(QStringLiteral("orderDeliveryAddAddressButton"));
        if (focusNode_) focusNode_->attach(button);
        return button;
    }
    const OrderDeliveryAddress &a = *state.formData.address;
    QList<QWidget *> lines{mediumLabel(addressName(a))};
    if (!a.mobile.isEmpty()) lines << textLabel(a.mobile);
    lines << textLabel(formatAddress(a.address, a.city, a.postalCode, AddressFormatSeparator::newline));
    GlobalListItemArgs row;
    row.child = column(lines);
    row.actions.push_back(GlobalListItemAction::edit(
        [self] {
            if (self && self->cubit_) startUnawaited(self->onEditAddressPressed(), self);
        },
        focusNode_));
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("orderDeliveryAddressRow"));
    return item;
}

QCoro::Task<> OrderDeliveryCustomerWidget::onEditAddressPressed() {
    if (selectableAddresses(cubit_->state()).size() <= 1) {
        co_await onOpenAddressFormDialog(std::nullopt, std::nullopt);
        co_return;
    }
    co_await onOpenAddressOptionsDialog();
}

QCoro::Task<> OrderDeliveryCustomerWidget::onOpenAddressOptionsDialog() {
    QPointer<OrderDeliveryCustomerWidget> self(this);
    const OrderDeliveryState state = cubit_->state();
    const bool offerSearch = state.sharedData.order.customerUid.isEmpty();
    const std::optional<SelectCustomerAddressResult> answer =
        co_await CustomerServices::current()->openSelectCustomerAddressDialog(this, selectableAddresses(state),
                                                                              QString(), false, offerSearch);
    if (!self || !cubit_ || !answer) co_return;
    switch (answer->kind) {
    case SelectCustomerAddressResult::Kind::address:
        if (answer->address) cubit_->onDeliveryAddressChanged(OrderDeliveryAddress::fromCustomerAddress(*answer->address));
        break;
    case SelectCustomerAddressResult::Kind::searchForCustomer:
        co_await onOpenSearchForCustomerDialog();
        break;
    case SelectCustomerAddressResult::Kind::enterAddress:
        co_await onOpenAddressFormDialog(std::nullopt, std::nullopt);
        break;
    case SelectCustomerAddressResult::Kind::removeAddress:
        break;
    }
}

QCoro::Task<> OrderDeliveryCustomerWidget::onOpenAddressFormDialog(std::optional<Customer> customer,
                                                                  std::optional<CustomerContact> contact) {
    QPointer<OrderDeliveryCustomerWidget> self(this);
    const std::optional<OrderDeliveryAddress> current = cubit_->state().formData.address;
    AddressFormData start;
    if (current) {
        start = AddressFormData::fromDeliveryAddress(*current);
    } else if (customer) {
        start = AddressFormData::fromDeliveryAddress(OrderDeliveryAddress::fromCustomer(*customer));
    } else {
        start.type = AddressType::delivery;
        start.countryCode = tenantCountryCode();
    }
    const std::optional<AddressFormData> form = co_await CustomerServices::current()->openAddressFormDialog(
        this, start, AppLocalizations::current().deliveryAddress());
    if (!self || !cubit_ || !form) co_return;
    cubit_->onDeliveryAddressChanged(form->toDeliveryAddress(), customer, contact);
}

QCoro::Task<> OrderDeliveryCustomerWidget::onOpenSearchForCustomerDialog() {
    QPointer<OrderDeliveryCustomerWidget> self(this);
    CustomerServices *services = CustomerServices::current();
    const std::optional<Customer> customer = co_await services->onOpenSelectCustomerDialog(this);
    if (!self || !cubit_ || !customer) co_return;
    std::optional<CustomerContact> contact;
    if (customer->isCompanyOrB2B()) {
        contact = co_await services->openSelectCustomerContactDialog(this, AppLocalizations::current().skip(), *customer);
        if (!self || !cubit_) co_return;
    }
    const QList<CustomerAddress> addresses = customer->deliveryAddresses();
    if (addresses.size() <= 1) {
        const OrderDeliveryAddress address = addresses.isEmpty()
                                                 ? OrderDeliveryAddress::fromCustomer(*customer)
                                                 : OrderDeliveryAddress::fromCustomerAddress(addresses.first());
        cubit_->onDeliveryAddressChanged(address, customer, contact);
        co_return;
    }
    const std::optional<SelectCustomerAddressResult> answer =
        co_await services->openSelectCustomerAddressDialog(this, addresses, QString(), false, false);
    if (!self || !cubit_ || !answer) co_return;
    if (answer->kind == SelectCustomerAddressResult::Kind::address && answer->address)
        cubit_->onDeliveryAddressChanged(OrderDeliveryAddress::fromCustomerAddress(*answer->address), customer, contact);
    else if (answer->kind == SelectCustomerAddressResult::Kind::enterAddress)
        co_await onOpenAddressFormDialog(customer, contact);
}

// ---- method

QString OrderDeliveryProviderWidget::keyOf(const OrderDeliveryState &state) const {
    QStringList key{state.formData.deliveryProviderUid.value_or(QString()),
                    state.formData.deliveryProviderMethodUid.value_or(QString())};
    for (const DeliveryProviderWithMethod &m : state.methodChoices)
        key << m.provider.deliveryProviderUid + u'/' + m.method.deliveryProviderMethodUid + u'/' + m.label();
    return key.join(u'\n');
}

QWidget *OrderDeliveryProviderWidget::build(const OrderDeliveryState &state) {
    QPointer<OrderDeliveryProviderWidget> self(this);
    DeliveryProviderDropdownArgs drop;
    drop.items = state.methodChoices;
    drop.selectedProviderUid = state.formData.deliveryProviderUid;
    drop.selectedMethodUid = state.formData.deliveryProviderMethodUid;
    drop.value = [&]() -> std::optional<DeliveryProviderWithMethod> {
        for (const DeliveryProviderWithMethod &m : state.methodChoices)
            if (m.provider.deliveryProviderUid == state.formData.deliveryProviderUid.value_or(QString()) &&
                m.method.deliveryProviderMethodUid == state.formData.deliveryProviderMethodUid.value_or(QString()))
                return m;
        return std::nullopt;
    }();
    drop.onChanged = [self](const std::optional<DeliveryProviderWithMethod> &value) {
        if (self && self->cubit_ && value) self->cubit_->onDeliveryProviderChanged(*value);
    };
    auto *dropdown = new DeliveryProviderDropdownWidget(std::move(drop));
    dropdown->setObjectName(QStringLiteral("orderDeliveryProviderDropdown"));
    return dropdown;
}

// ---- date and timeslot

QString OrderDeliveryTimeslotsWidget::keyOf(const OrderDeliveryState &state) const {
    QStringList key{state.formData.deliveryProviderUid.value_or(QString()),
                    state.formData.deliveryProviderMethodUid.value_or(QString()),
                    state.formData.deliveryProviderMethodTimeslotUid.value_or(QString()),
                    dayKey(state.formData.deliveryDate)};
    for (const AsyncData<TimeslotList> *list : {&state.availableTimeslots, &state.providerTimeslots}) {
        key << QString::number(int(list->status));
        if (list->data)
            for (const auto &slot : *list->data)
                key << slot.deliveryProviderMethodTimeslotUid + u'|' + slot.name + u'|' + slot.startTime;
    }
    return key.join(u'\n');
}

QWidget *OrderDeliveryTimeslotsWidget::build(const OrderDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderDeliveryTimeslotsWidget> self(this);
    const OrderDeliveryFormData &form = state.formData;
    QList<QWidget *> parts;

    GlobalDateFieldArgs date;
    date.label = t.deliveryDate();
    date.initialDate = form.deliveryDate;
    date.firstDate = localMidnight(calendarDate(TimeSource::current().now().toLocal()));
    date.showCalendarButton = true;
    date.onChanged = [self](const std::optional<DateTime> &day) {
        if (!self || !self->cubit_) return;
        // The part is built again on the new date; the field already shows it.
        if (self->cubit_->state().formData.deliveryDate == day) return;
        self->cubit_->onDeliveryDateChanged(day);
    };
    auto *dateField = new GlobalDateFieldWidget(std::move(date));
    dateField->setObjectName(QStringLiteral("orderDeliveryDateField"));
    parts << dateField;

    // The slot chosen on the form's day, among the open ones, or among all while those are not read.
    std::optional<SelectedTimeslot> selected;
    const QString slotUid = form.deliveryProviderMethodTimeslotUid.value_or(QString());
    if (form.deliveryDate && !slotUid.isEmpty()) {
        const AsyncData<TimeslotList> &pool =
            state.availableTimeslots.data ? state.availableTimeslots : state.providerTimeslots;
        if (pool.data)
            for (const auto &slot : *pool.data)
                if (slot.deliveryProviderMethodTimeslotUid == slotUid) selected = SelectedTimeslot{*form.deliveryDate, slot};
    }
    if (state.hasProviderTimeslots()) {
        TimeslotListButtonArgs list;
        list.deliveryProviderUid = form.deliveryProviderUid.value_or(QString());
        list.deliveryProviderMethodUid = form.deliveryProviderMethodUid.value_or(QString());
        list.selectedTimeslot = selected;
        list.onTimeslotSelected = [self](const SelectedTimeslot &picked) {
            if (!self || !self->cubit_) return;
            self->cubit_->onDeliveryDateChanged(picked.date);
            self->cubit_->onDeliveryProviderMethodTimeslotChanged(picked.timeslot);
        };
        parts << new TimeslotListButton(std::move(list));
    }
    if (state.hasAvailableTimeslots()) {
        TimeslotDropdownArgs drop;
        drop.items = *state.availableTimeslots.data;
        if (!slotUid.isEmpty()) drop.selectedTimeslotUid = slotUid;
        drop.onChanged = [self](const std::optional<DeliveryProviderMethodTimeslotResponseSchema> &slot) {
            if (!self || !self->cubit_) return;
            if (slot)
                self->cubit_->onDeliveryProviderMethodTimeslotChanged(*slot);
            else
                self->cubit_->onDeliveryProviderMethodTimeslotCleared();
        };
        auto *dropdown = new TimeslotDropdownWidget(std::move(drop));
        dropdown->setObjectName(QStringLiteral("orderDeliveryTimeslotDropdown"));
        parts << dropdown;
    }
    return column(parts, 12);
}

// ---- warehouse

QString OrderDeliverySameWarehouseWidget::keyOf(const OrderDeliveryState &state) const {
    QStringList key{state.formData.deliveryProviderUid.value_or(QString()),
                    state.formData.deliveryProviderMethodUid.value_or(QString()),
                    state.warehouseInfo_ ? state.warehouseInfo_->warehouseUid : QString(),
                    QString::number(state.allowMultipleWarehouses()),
                    QString::number(state.useSameWarehouseForSelectedItems())};
    for (const WarehouseAccess &w : state.validWarehouses())
        key << w.warehouseUid;
    return key.join(u'\n');
}

QWidget *OrderDeliverySameWarehouseWidget::build(const OrderDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderDeliverySameWarehouseWidget> self(this);
    QList<QWidget *> parts;
    if (state.allowMultipleWarehouses()) {
        GlobalCheckboxArgs box;
        box.label = t.orderDeliveryUseSameWarehouseCheckbox();
        box.value = state.useSameWarehouseForSelectedItems();
        box.onChanged = [self](bool) {
            if (self && self->cubit_) self->cubit_->onSetSameWarehouseForSelectedItemsToggled();
        };
        auto *checkbox = new GlobalCheckboxWidget(std::move(box));
        checkbox->setObjectName(QStringLiteral("orderDeliverySameWarehouseCheckbox"));
        parts << checkbox;
    }
    if (state.useSameWarehouseForSelectedItems()) {
        WarehouseInfoDropdownArgs drop;
        drop.label = t.orderDeliverySelectSameWarehouseDropdownLabel();
        const QList<WarehouseAccess> valid = state.validWarehouses();
        for (const WarehouseAccess &w : valid) {
            drop.items << WarehouseStockDetails::fromWarehouseAccess(w);
            if (state.warehouseInfo_ && w.warehouseUid == state.warehouseInfo_->warehouseUid)
                drop.selectedWarehouseUid = w.warehouseUid;
        }
        drop.onChanged = [self](const std::optional<WarehouseInfo> &info) {
            if (self && self->cubit_ && info) self->cubit_->onWarehouseChanged(info);
        };
        auto *dropdown = new WarehouseInfoDropdownWidget(std::move(drop));
        dropdown->setObjectName(QStringLiteral("orderDeliveryWarehouseDropdown"));
        parts << dropdown;
    }
    return column(parts, 12);
}

// ---- carrier option

OrderDeliveryOptionsLookupWidget::OrderDeliveryOptionsLookupWidget(OrderDeliveryCubit &cubit,
                                                                   std::function<void()> onFindDeliveryOption,
                                                                   QWidget *parent)
    : OrderDeliveryFormPart(cubit, parent), onFindDeliveryOption_(std::move(onFindDeliveryOption)) {
    setObjectName(QStringLiteral("OrderDeliveryOptionsLookupWidget"));
    refresh();
}

QString OrderDeliveryOptionsLookupWidget::disabledReason(const OrderDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    if (state.allowFindDeliveryOption()) return {};
    if (state.itemsAfterChange().isEmpty()) return t.orderDeliveryDialogFindDeliveryOptionButtonNoSelectedItemsTooltip();
    if (!state.formData.address) return t.orderDeliveryDialogFindDeliveryOptionButtonNoCustomerTooltip();
    if (state.selectedItemsIsMixOfCentralAndNotCentralWarehouse())
        return t.orderDeliveryDialogFindDeliveryOptionButtonNotAllCentralWarehouseTooltip();
    if (state.isMissingWarehouse()) return t.changeDeliveryFindDeliveryNeedsWarehouse();
    return {};
}

QString OrderDeliveryOptionsLookupWidget::keyOf(const OrderDeliveryState &state) const {
    const OrderDeliveryFormData &f = state.formData;
    if (!f.freightProductUid) return QStringLiteral("find\n%1\n%2").arg(state.allowFindDeliveryOption()).arg(disabledReason(state));
    QStringList key{QStringLiteral("option"), f.freightProductName.value_or(QString()), dayKey(f.deliveryDate),
                    f.deliveryFromTime ? f.deliveryFromTime->toTimeString() : QString(),
                    f.deliveryToTime ? f.deliveryToTime->toTimeString() : QString(),
                    f.price ? QString::number(*f.price) : QString()};
    if (f.pickupPoint) key << f.pickupPoint->pickupPointId << f.pickupPoint->name;
    return key.join(u'\n');
}

QWidget *OrderDeliveryOptionsLookupWidget::build(const OrderDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderDeliveryOptionsLookupWidget> self(this);
    const auto find = [self] {
        if (self && self->onFindDeliveryOption_) self->onFindDeliveryOption_();
    };
    const OrderDeliveryFormData &f = state.formData;
    if (!f.freightProductUid) {
        GlobalButtonArgs named;
        named.expandWidth = true;
        named.disabled = !state.allowFindDeliveryOption();
        auto *button = GlobalButtonSecondary::withShortcutHint(t.orderDeliveryDialogFindDeliveryOptionButton(), find,
                                                               findDeliveryKey, named);
        button->setObjectName(QStringLiteral("orderDeliveryFindDeliveryOptionButton"));
        const QString reason = disabledReason(state);
        QLabel *why = reason.isEmpty() ? nullptr : textLabel(reason);
        if (why) why->setObjectName(QStringLiteral("orderDeliveryFindDeliveryOptionReason"));
        return column({button, why});
    }
    QList<QWidget *> lines;
    if (f.freightProductName && !f.freightProductName->isEmpty()) lines << mediumLabel(*f.freightProductName);
    if (f.deliveryDate) lines << textLabel(t.deliveryDate() + QStringLiteral(": ") + formatDate(*f.deliveryDate));
    if (f.deliveryFromTime && f.deliveryToTime)
        lines << textLabel(f.deliveryFromTime->toTimeString() + QStringLiteral(" - ") + f.deliveryToTime->toTimeString());
    if (f.pickupPoint && !f.pickupPoint->pickupPointId.isEmpty()) {
        lines << textLabel(f.pickupPoint->name) << textLabel(f.pickupPoint->address)
              << textLabel(f.pickupPoint->postalCode + u' ' + f.pickupPoint->city);
    }
    if (f.price) lines << textLabel(Price::fromInt(*f.price).displayable());
    GlobalListItemArgs row;
    row.child = column(lines);
    row.actions.push_back(GlobalListItemAction::edit(find));
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("orderDeliveryOptionRow"));
    return item;
}

// ---- the form

OrderDeliveryFormWidget::OrderDeliveryFormWidget(std::function<void()> onFindDeliveryOption, QWidget *parent)
    : QWidget(parent), cubit_(findAbove<OrderDeliveryCubit>(parent)),
      onFindDeliveryOption_(std::move(onFindDeliveryOption)) {
    setObjectName(QStringLiteral("OrderDeliveryFormWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (!cubit_) return;
    OrderDeliveryCubit &cubit = *cubit_;
    const AppLocalizations &t = AppLocalizations::current();
    auto *focus = findAbove<OrderDeliveryFocusManager>(parent);

    auto *fields = new QWidget;
    auto *layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    outer->addWidget(new GlobalKeyboardTraversalWidget(fields, traversal));

    layout->addWidget(new OrderDeliveryCustomerWidget(cubit, focus ? focus->node() : nullptr));
    auto *provider = new OrderDeliveryProviderWidget(cubit);
    provider->setObjectName(QStringLiteral("OrderDeliveryProviderWidget"));
    layout->addWidget(provider);
    auto *timeslots = new OrderDeliveryTimeslotsWidget(cubit);
    timeslots->setObjectName(QStringLiteral("OrderDeliveryTimeslotsWidget"));
    timeslots_ = timeslots;
    layout->addWidget(timeslots_);
    noWarehouseWarning_ = warningLabel(t.orderDeliveryNoWarehouseForDeliveryMethodWarning());
    noWarehouseWarning_->setObjectName(QStringLiteral("orderDeliveryNoWarehouseWarning"));
    layout->addWidget(noWarehouseWarning_);
    tooManyWarehousesWarning_ = warningLabel(t.orderDeliveryMultipleWarehousesNotAllowedWarning());
    tooManyWarehousesWarning_->setObjectName(QStringLiteral("orderDeliveryTooManyWarehousesWarning"));
    layout->addWidget(tooManyWarehousesWarning_);
    auto *warehouse = new OrderDeliverySameWarehouseWidget(cubit);
    warehouse->setObjectName(QStringLiteral("OrderDeliverySameWarehouseWidget"));
    warehouse_ = warehouse;
    layout->addWidget(warehouse_);
    lookup_ = new OrderDeliveryOptionsLookupWidget(cubit, onFindDeliveryOption_);
    layout->addWidget(lookup_);
    QPointer<OrderDeliveryFormWidget> self(this);
    GlobalTextFieldArgs reference;
    reference.label = t.externalDeliveryReference();
    reference.initialValue = cubit.state().formData.externalDeliveryReference;
    reference.textInputAction = TextInputAction::next;
    reference.onChanged = [self](const QString &text) {
        if (self && self->cubit_) self->cubit_->onExternalDeliveryReferenceChanged(text);
    };
    reference_ = new GlobalTextFieldWidget(std::move(reference));
    reference_->setObjectName(QStringLiteral("orderDeliveryExternalReferenceField"));
    layout->addWidget(reference_);
    layout->addStretch(1);

    provider->refresh();
    timeslots->refresh();
    warehouse->refresh();

    new GlobalCallbackShortcuts(this, ShortcutBindings{{findDeliveryKey.activator(), [self] {
                                                            if (!self || !self->cubit_) return;
                                                            const OrderDeliveryState &s = self->cubit_->state();
                                                            if (s.deliveryProviderMethod() && s.useDeliveryOptionsLookup() &&
                                                                s.allowFindDeliveryOption() && self->onFindDeliveryOption_)
                                                                self->onFindDeliveryOption_();
                                                        }}});
    cubit.listen(this, [this](const OrderDeliveryState &, const OrderDeliveryState &current) { onState(current); });
    onState(cubit.state());
}

void OrderDeliveryFormWidget::onState(const OrderDeliveryState &state) {
    const bool method = state.deliveryProviderMethod().has_value();
    const bool lookup = state.useDeliveryOptionsLookup();
    timeslots_->setVisible(method && !lookup);
    noWarehouseWarning_->setVisible(method && state.hasNoWarehouseForDeliveryMethod());
    tooManyWarehousesWarning_->setVisible(method && state.hasTooManyWarehousesForDeliveryMethod());
    warehouse_->setVisible(method && state.showWarehouseSelection());
    lookup_->setVisible(method && lookup);
    reference_->setVisible(method);
}

} // namespace palvik
