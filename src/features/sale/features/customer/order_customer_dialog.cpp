// The order customer dialog.
#include "features/sale/features/customer/order_customer_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/customer_contact_dropdown_widget.h"
#include "core/ui/global_bounded_height_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_services.h"
#include "features/sale/features/customer/order_address_list_tile_widget.h"
#include "features/sale/features/customer/order_customer_edit_cubit.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString addressTypeLabel(const AddressFormData &address) {
    return label(address.hasCompanyName() ? CustomerTypeENUM::company : CustomerTypeENUM::person);
}

QWidget *titleWith(const Customer &customer) {
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 12, 20, 12);
    QLabel *name = plainLabel(customer.displayName);
    name->setObjectName(QStringLiteral("orderCustomerTitle"));
    QFont font = name->font();
    font.setWeight(QFont::DemiBold);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    name->setFont(font);
    row->addWidget(name);
    auto *chip = new GlobalChipWidget({.backgroundColor = QColor(0xFFE0E0E0),
                                       .child = GlobalChipWidget::textChild(label(customer.customerType))});
    chip->setObjectName(QStringLiteral("customerTypeChip"));
    row->addWidget(chip);
    row->addStretch(1);
    return header;
}

GlobalDialogArgs customerFrame(const Customer &customer, std::shared_ptr<std::function<void()>> onClose) {
    GlobalDialogArgs frame;
    // Every close goes through the dialog's own handler, which may ask first.
    frame.onClose = [onClose] {
        if (*onClose) (*onClose)();
    };
    frame.header = titleWith(customer);
    frame.width = OrderCustomerDialog::dialogWidth;
    frame.height = OrderCustomerDialog::dialogHeight;
    frame.child = new QWidget;
    return frame;
}

} // namespace

OrderCustomerDialog::OrderCustomerDialog(OrderCustomerEditCubit *cubit, QWidget *parent)
    : OrderCustomerDialog(cubit, std::make_shared<std::function<void()>>(), parent) {}

OrderCustomerDialog::OrderCustomerDialog(OrderCustomerEditCubit *cubit, std::shared_ptr<std::function<void()>> onClose,
                                         QWidget *parent)
    : GlobalDialog(customerFrame(cubit->state().customer, onClose), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    *onClose = [this] { onCloseRequested(); };
    cubit->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    const OrderCustomerEditState &start = cubit->state();

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    auto *parts = new QHBoxLayout;
    parts->setSpacing(24);
    column->addLayout(parts, 1);

    auto *left = new QVBoxLayout;
    customerHost_ = new QVBoxLayout;
    customerHost_->setContentsMargins(0, 0, 0, 0);
    left->addLayout(customerHost_);
    if (start.customer.isCompanyOrB2B()) {
        CustomerContactDropdownArgs dropdown;
        dropdown.items = start.customer.contacts;
        dropdown.value = start.customerContact;
        QPointer<OrderCustomerEditCubit> held(cubit);
        dropdown.onChanged = [held](const std::optional<CustomerContact> &contact) {
            if (held) held->onCustomerContactChanged(contact);
        };
        auto *picker = new CustomerContactDropdownWidget(std::move(dropdown));
        picker->setObjectName(QStringLiteral("customerContactDropdown"));
        GlobalFormSectionArgs section;
        section.title = t.customerContact();
        section.children << plainLabel(t.selectCustomerContact()) << picker;
        contactSection_ = new GlobalFormSectionWidget(section);
        contactSection_->setObjectName(QStringLiteral("customerContactSection"));
        left->addWidget(contactSection_);
    }
    left->addStretch(1);
    parts->addLayout(left, 4);

    auto *addresses = new QWidget;
    addressesHost_ = new QVBoxLayout(addresses);
    addressesHost_->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(addresses);
    parts->addWidget(scroll, 5);

    QPointer<OrderCustomerDialog> self(this);
    save_ = GlobalButtonPrimary::submit([self] {
        if (self) startUnawaited(self->onSaved(), self);
    }, {.fixedWidth = 280, .disabled = !start.hasChanges}, t.save());
    save_->setObjectName(QStringLiteral("orderCustomerSave"));
    column->addWidget(save_, 0, Qt::AlignRight);
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        KeyRouter::instance().bindAction(
            this, KeyCombination(enter, Qt::ControlModifier),
            [self] {
                if (self) startUnawaited(self->onSaved(), self);
            },
            {.enabled = [self] { return self && self->cubit_ && self->cubit_->state().hasChanges; }});

    rebuildCustomer(start);
    rebuildAddresses(start);
    cubit->listen(this, [this](const OrderCustomerEditState &previous, const OrderCustomerEditState &current) {
        onState(previous, current);
    });
    if (SaleCubit *sale = cubit->sale())
        sale->listen(this, [this](const SaleState &previous, const SaleState &current) { onSaleState(previous, current); });
}

OrderCustomerDialog::~OrderCustomerDialog() {
    if (cubit_) cubit_->closeHolder();
}

void OrderCustomerDialog::onState(const OrderCustomerEditState &previous, const OrderCustomerEditState &current) {
    save_->setButtonDisabled(!current.hasChanges);
    if (previous.customer != current.customer || previous.accountingConfig != current.accountingConfig)
        rebuildCustomer(current);
    if (!previous.customerAddress.isEqualTo(current.customerAddress) ||
        !previous.invoiceAddress.isEqualTo(current.invoiceAddress) ||
        previous.customerAddress.displayName != current.customerAddress.displayName)
        rebuildAddresses(current);
}

void OrderCustomerDialog::rebuildCustomer(const OrderCustomerEditState &state) {
    if (customerView_) customerView_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    const Customer &c = state.customer;
    QList<std::pair<QString, QString>> rows;
    rows << std::pair{c.customerType == CustomerTypeENUM::person ? t.name() : t.companyName(), c.displayName};
    if (c.isCompanyOrB2B()) rows << std::pair{t.vatNumber(), c.vatNumber};
    if (c.customerType == CustomerTypeENUM::b2b)
        rows << std::pair{t.customerCreditLimitLabel(), Price::fromInt(c.credit.limit).displayable()}
             << std::pair{t.customerCreditBalanceLabel(), Price::fromInt(c.credit.balance).displayable()};
    if (state.accountingConfig.data && !state.accountingConfig.data->ledgerNumber.isEmpty())
        rows << std::pair{t.ledgerNumber(), state.accountingConfig.data->ledgerNumber};
    rows << std::pair{t.email(), c.email} << std::pair{t.mobile(), c.mobile};
    customerRows_.clear();
    GlobalFormSectionArgs section;
    section.title = t.customer();
    QPointer<OrderCustomerDialog> self(this);
    auto *showMore = new GlobalButtonText({.label = t.showMore(), .icon = 0xE88E, // info
                                           .onPressed = [self] {
                                               if (self) startUnawaited(self->onShowMore(), self);
                                           }});
    showMore->setObjectName(QStringLiteral("customerShowMore"));
    section.trailing << showMore;
    for (const auto &[label, value] : rows) {
        customerRows_ << label + ": " + value;
        section.children << new GlobalKeyValueWidget(label, value);
    }
    customerView_ = new GlobalFormSectionWidget(section);
    customerHost_->addWidget(customerView_);
}

void OrderCustomerDialog::rebuildAddresses(const OrderCustomerEditState &state) {
    if (addresses_) addresses_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderCustomerDialog> self(this);
    addresses_ = new QWidget;
    addresses_->setObjectName(QStringLiteral("orderAddresses"));
    auto *column = new QVBoxLayout(addresses_);
    column->setContentsMargins(0, 0, 0, 0);
    auto *customer = new OrderAddressListTileWidget(t.customerAddress(), state.customerAddress, [self] {
        if (self) startUnawaited(self->onEditCustomerAddress(), self);
    });
    customer->setObjectName(QStringLiteral("customerAddressTile"));
    column->addWidget(customer);
    column->addWidget(new GlobalHDividerWidget);
    auto *invoice = new OrderAddressListTileWidget(t.invoiceAddress(), state.invoiceAddress, [self] {
        if (self) startUnawaited(self->onOpenSelectInvoiceAddressDialog(), self);
    });
    invoice->setObjectName(QStringLiteral("invoiceAddressTile"));
    column->addWidget(invoice);
    column->addStretch(1);
    addressesHost_->addWidget(addresses_);
}

void OrderCustomerDialog::onSaleState(const SaleState &previous, const SaleState &current) {
    const bool addresses = previous.orderAddressesUpdateState != current.orderAddressesUpdateState;
    const bool contact = previous.customerContactAddState != current.customerContactAddState ||
                         previous.customerContactRemoveState != current.customerContactRemoveState;
    if (!addresses && !contact) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
        overlay->showWhileAnyInProgress({current.orderAddressesUpdateState.status, current.customerContactAddState.status,
                                         current.customerContactRemoveState.status});
    const auto errorOf = [](const AsyncState<> &s) {
        return s.error && !s.error->isEmpty() ? *s.error : AppLocalizations::current().somethingWentWrong();
    };
    for (const AsyncState<> *s : {&current.orderAddressesUpdateState, &current.customerContactAddState,
                                  &current.customerContactRemoveState})
        if (s->status == AsyncStatus::error) GlobalBanner::showErrorBanner(errorOf(*s));
    if (addresses && current.orderAddressesUpdateState.status == AsyncStatus::complete) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().orderCustomerDialogOrderUpdatedBanner());
        finish(true);
    }
}

QCoro::Task<> OrderCustomerDialog::onSaved() {
    QPointer<OrderCustomerDialog> self(this);
    if (!cubit_ || saving_ || !cubit_->state().hasChanges) co_return;
    QPointer<SaleCubit> sale(cubit_->sale());
    if (!sale) co_return;
    saving_ = true;
    const auto done = [self] {
        if (self) self->saving_ = false;
    };
    const AppLocalizations &t = AppLocalizations::current();
    const OrderCustomerEditState s = cubit_->state();
    const AddressFormData &initial = s.initialCustomerAddress;
    const AddressFormData &edited = s.customerAddress;
    const AddressFormData fromCustomer = AddressFormData::fromCustomer(s.customer);
    if (!edited.isEqualTo(initial) && !edited.isEqualTo(fromCustomer)) {
        const bool typeChanged =
            !initial.isNameEmpty() && !edited.isNameEmpty() && initial.hasCompanyName() != edited.hasCompanyName();
        if (typeChanged) {
            GlobalConfirmDialogOpenArgs info;
            info.title = t.customer();
            info.bodyText = t.orderCustomerAddressCustomerTypeChangedText(addressTypeLabel(initial), addressTypeLabel(edited));
            info.includeCancelButton = false;
            co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::close, info);
            if (!self || !sale) co_return;
        } else {
            GlobalConfirmDialogOpenArgs ask;
            ask.title = t.customer();
            ask.bodyText = t.orderCustomerAddressChangedAlsoUpdateCustomerText();
            ask.escapeDismisses = true;
            const std::optional<bool> update = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::yesNo, ask);
            if (!self || !sale || !update) {
                done();
                co_return;
            }
            if (*update) {
                const std::optional<Customer> updated =
                    co_await CustomerServices::current()->openCustomerUpdateDialog(this, edited, s.customer);
                if (!self || !sale || !updated) {
                    done();
                    co_return;
                }
                startUnawaited(sale->onCustomerUpdated(*updated), this);
            }
        }
    }
    if (cubit_ && cubit_->isCustomerContactChanged(s)) {
        if (!s.customerContact) {
            co_await sale->onCustomerContactRemoved();
            if (!self || !sale || sale->state().customerContactRemoveState.status == AsyncStatus::error) {
                done();
                co_return;
            }
        } else {
            co_await sale->onCustomerContactAdded(*s.customerContact);
            if (!self || !sale || sale->state().customerContactAddState.status == AsyncStatus::error) {
                done();
                co_return;
            }
        }
    }
    if (!cubit_) co_return;
    if (cubit_->isAddressesChanged(s)) {
        // The dialog closes when the sale reports the update.
        startUnawaited(sale->onOrderAddressesChanged(edited, s.invoiceAddress), this);
        done();
        co_return;
    }
    GlobalBanner::showSuccessBanner(t.orderCustomerDialogOrderUpdatedBanner());
    finish(false);
}

QCoro::Task<> OrderCustomerDialog::onShowMore() {
    QPointer<OrderCustomerDialog> self(this);
    if (!cubit_) co_return;
    const QString uid = cubit_->state().customer.customerUid;
    co_await CustomerServices::current()->openCustomerInfoDialog(this, uid);
    if (!self || !cubit_ || !cubit_->sale()) co_return;
    if (cubit_->sale()->state().orderAddressesUpdateState.status == AsyncStatus::complete) finish(true);
}

QCoro::Task<> OrderCustomerDialog::onEditCustomerAddress() {
    QPointer<OrderCustomerDialog> self(this);
    if (!cubit_) co_return;
    AddressFormData current = cubit_->state().customerAddress;
    const QString title = AppLocalizations::current().editCustomerAddressDialogTitle();
    const std::optional<AddressFormData> edited =
        co_await CustomerServices::current()->openAddressFormDialog(this, std::move(current), title);
    if (!self || !cubit_ || !edited) co_return;
    cubit_->onCustomerAddressChanged(*edited, true);
}

QCoro::Task<> OrderCustomerDialog::onOpenSelectInvoiceAddressDialog() {
    QPointer<OrderCustomerDialog> self(this);
    if (!cubit_) co_return;
    const OrderCustomerEditState s = cubit_->state();
    const QString noAddresses = AppLocalizations::current().customerHasNoInvoiceAddresses();
    const std::optional<SelectCustomerAddressResult> answer = co_await CustomerServices::current()->openSelectCustomerAddressDialog(
        this, s.customer.invoiceAddresses(), noAddresses, !s.invoiceAddress.isEmpty());
    if (!self || !cubit_ || !answer) co_return;
    switch (answer->kind) {
    case SelectCustomerAddressResult::Kind::address:
        if (answer->address)
            cubit_->onInvoiceAddressChanged(AddressFormData::fromCustomerAddress(*answer->address, AddressType::order));
        break;
    case SelectCustomerAddressResult::Kind::enterAddress:
        co_await onOpenManualInvoiceAddressFormDialog();
        break;
    case SelectCustomerAddressResult::Kind::removeAddress:
        cubit_->onInvoiceAddressChanged(AddressFormData::empty());
        break;
    case SelectCustomerAddressResult::Kind::searchForCustomer:
        break;
    }
}

QCoro::Task<> OrderCustomerDialog::onOpenManualInvoiceAddressFormDialog() {
    QPointer<OrderCustomerDialog> self(this);
    if (!cubit_) co_return;
    AddressFormData current = cubit_->state().invoiceAddress;
    const QString title = AppLocalizations::current().editCustomerInvoiceAddressDialogTitle();
    const std::optional<AddressFormData> edited =
        co_await CustomerServices::current()->openAddressFormDialog(this, std::move(current), title);
    if (!self || !cubit_ || !edited) co_return;
    cubit_->onInvoiceAddressChanged(*edited);
}

void OrderCustomerDialog::onCloseRequested() {
    if (cubit_ && cubit_->state().hasChanges) startUnawaited(askCloseWithoutSaving(), this);
    else finish(std::nullopt);
}

QCoro::Task<> OrderCustomerDialog::askCloseWithoutSaving() {
    QPointer<OrderCustomerDialog> self(this);
    GlobalConfirmDialogOpenArgs ask;
    ask.title = AppLocalizations::current().customer();
    ask.bodyText = AppLocalizations::current().orderCustomerDialogCloseWithoutSaveDialogText();
    ask.escapeDismisses = true;
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::yesNo, ask);
    if (self && answer == std::optional<bool>(true)) finish(std::nullopt);
}

void OrderCustomerDialog::finish(std::optional<bool> result) {
    if (cubit_) cubit_->closeHolder();
    Route *r = route();
    if (!r || !r->isPending()) return;
    if (result) r->pop(*result);
    else r->dismiss();
}

QCoro::Task<std::optional<bool>> OrderCustomerDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    SaleCubit &sale = scope->saleCubit();
    if (!sale.state().hasOpenOrder() || !sale.state().selectedCustomer) co_return std::nullopt;
    auto *cubit = new OrderCustomerEditCubit(sale, scope->repositories().accountingRepository());
    auto *dialog = new OrderCustomerDialog(cubit);
    co_return co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
