// The customer information's addresses tab and its rows.
#include "features/customers/customer_info_dialog/tabs/customer_info_addresses_tab_widget.h"

#include "features/customers/customer_info_dialog/tabs/select_address_type_dialog.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_item.h"
#include "data/models/enums/customers_enums.h"
#include "features/customers/address/customer_address_form_dialog.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/customer_shortcuts_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_info_tab_header.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_list_tab_rows.h"
#include "features/customers/customer_info_dialog/sections/customer_represented_store_note.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t locationIcon = 0xE0C8;

// The address's second line: its names, e-mail and phone, each once.
QString addressDetailsLine(const CustomerAddress &a) {
    QStringList parts;
    for (const QString &value : {a.displayName, a.companyName, a.email, a.phone})
        if (!value.isEmpty() && !parts.contains(value)) parts << value;
    return parts.join(QStringLiteral(" · "));
}

// The type chip, then the address and its details; a type without a label gets an empty chip.
QWidget *addressRowBody(const CustomerAddress &address) {
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    const QString typeLabel = label(address.type);
    auto *chip = GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(typeLabel),
                                                   QStringLiteral("customerAddressType") + typeLabel, true);
    chip->setObjectName(QStringLiteral("customerAddressTypeChip"));
    chip->setProperty("chipText", typeLabel);
    row->addWidget(chip, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto *title = new GlobalElidedLabel(formatAddress(address.address, address.city, address.postalCode), 1);
    title->setObjectName(QStringLiteral("customerAddressTitle"));
    QFont f = title->font();
    f.setWeight(QFont::Medium);
    title->setFont(f);
    lines->addWidget(title);
    const QString details = addressDetailsLine(address);
    if (!details.isEmpty()) {
        auto *second = new GlobalElidedLabel(details, 1);
        second->setObjectName(QStringLiteral("customerAddressDetails"));
        QFont small = second->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        second->setFont(small);
        QPalette p = second->palette();
        p.setColor(QPalette::WindowText, currentColorTheme().secondaryText);
        second->setPalette(p);
        lines->addWidget(second);
    }
    row->addLayout(lines, 1);
    return body;
}

} // namespace

CustomerInfoAddressesTabWidget::CustomerInfoAddressesTabWidget(CustomerInfoCubit &cubit,
                                                               CustomerShortcutsCubit &shortcuts, bool isTabFocused,
                                                               std::function<void()> onRefocusTabBar, QWidget *parent)
    : QWidget(parent), cubit_(&cubit), isTabFocused_(isTabFocused), onRefocusTabBar_(std::move(onRefocusTabBar)),
      firstEdit_(new FocusNode(this)), overlay_(this) {
    setObjectName(QStringLiteral("customerInfoAddressesTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    QPointer<CustomerInfoAddressesTabWidget> self(this);
    cubit_->listen(this, [self](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (self) self->onState(previous, now);
    });
    shortcuts.listen(this, [self](const std::optional<CustomerShortcutENUM> &,
                                       const std::optional<CustomerShortcutENUM> &now) {
            if (self && now == CustomerShortcutENUM::createNew && !self->isReadOnly())
                startUnawaited(self->onOpenCreateCustomerAddress(), self);
        });
    rebuild();
}

CustomerInfoAddressesTabWidget::~CustomerInfoAddressesTabWidget() {
    // The rows go before their focus node would see them leave.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
}

bool CustomerInfoAddressesTabWidget::isReadOnly() const {
    return cubit_ && cubit_->state().customer.data && cubit_->state().customer.data->representedStore.has_value();
}

void CustomerInfoAddressesTabWidget::rebuild() {
    if (!cubit_ || !cubit_->state().customer.data) return;
    const Customer &customer = *cubit_->state().customer.data;
    const AppLocalizations &t = AppLocalizations::current();
    const bool readOnly = isReadOnly();
    // A rebuild that takes the focused widget gives the focus to the same place again.
    const bool hadFocus = content_ && content_->isAncestorOf(QApplication::focusWidget());
    if (hadFocus) QApplication::focusWidget()->clearFocus();
    setFocusProxy(nullptr);
    delete content_;
    add_ = nullptr;
    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<CustomerInfoAddressesTabWidget> self(this);

    CustomerInfoTabHeaderArgs header;
    header.title = t.addresses();
    if (!readOnly) {
        GlobalButtonArgs named;
        // The focus comes to it once, when the tab is made while its page held the focus.
        named.autofocus = isTabFocused_ && !built_;
        add_ = GlobalButtonPrimary::createNew(
            t.customerInfoDialogAddAddressButtonLabel(),
            [self] {
                if (self) startUnawaited(self->onOpenCreateCustomerAddress(), self);
            },
            named);
        add_->setObjectName(QStringLiteral("customerInfoAddAddress"));
        header.actions << add_;
    }
    header.onArrowLeft = onRefocusTabBar_;
    if (!customer.addresses.isEmpty() && !readOnly) header.arrowDownFocusNode = firstEdit_;
    column->addWidget(new CustomerInfoTabHeader(std::move(header)));
    if (readOnly)
        column->addWidget(new CustomerRepresentedStoreNote(t.customerRepresentedStoreReadOnlyInfo(customer.representedStore->name)));

    if (customer.addresses.isEmpty()) {
        GlobalDataEmptyArgs empty;
        empty.title = t.customerInfoDialogAddressNoAddressesText();
        empty.icon = locationIcon;
        column->addWidget(new GlobalDataEmptyWidget(std::move(empty)), 1);
    } else {
        QList<QWidget *> rows;
        firstEdit_->attach(nullptr);
        for (qsizetype i = 0; i < customer.addresses.size(); ++i) {
            const CustomerAddress &address = customer.addresses[i];
            GlobalListItemArgs row;
            row.child = addressRowBody(address);
            if (!readOnly) {
                row.actions.push_back(GlobalListItemAction::edit(
                    [self, address] {
                        if (self) startUnawaited(self->onOpenEditExistingCustomerAddress(address), self);
                    },
                    i == 0 ? firstEdit_ : nullptr));
                GlobalListItemAction copy;
                copy.label = t.copyToButtonLabel();
                copy.icon = Icons::contentCopy;
                copy.key = QStringLiteral("customerAddressCopyTo");
                copy.onPressed = [self, address] {
                    if (self) startUnawaited(self->onOpenCopyCustomerAddress(address), self);
                };
                row.actions.push_back(copy);
                row.actions.push_back(GlobalListItemAction::delete_(
                    [self, address] {
                        if (self) startUnawaited(self->onDeleteAddress(address), self);
                    },
                    refocusTabBarOnArrowLeft(onRefocusTabBar_)));
            }
            auto *item = new GlobalListItem(std::move(row));
            item->setObjectName(QStringLiteral("customerAddressRow"));
            item->setProperty("customerAddressUid", address.customerAddressUid);
            rows << item;
        }
        column->addWidget(customerInfoListTabRows(rows), 1);
    }
    layout()->addWidget(content_);
    // Focus handed to the page goes to its button.
    setFocusProxy(add_);
    built_ = true;
    if (hadFocus && add_) add_->setFocus(Qt::OtherFocusReason);
    else if (hadFocus && onRefocusTabBar_) onRefocusTabBar_();
}

void CustomerInfoAddressesTabWidget::onState(const CustomerInfoState &previous, const CustomerInfoState &now) {
    if (previous.customer.data != now.customer.data && now.customer.data) rebuild();
    if (previous.customerAddressDeleteState == now.customerAddressDeleteState) return;
    const AsyncState<> &d = now.customerAddressDeleteState;
    overlay_.set(d.isInProgress());
    const AppLocalizations &t = AppLocalizations::current();
    if (d.isError()) GlobalBanner::showErrorBanner(d.error.value_or(QString()).isEmpty() ? t.somethingWentWrong() : *d.error);
    if (d.isComplete()) {
        GlobalBanner::showSuccessBanner(t.customerInfoDialogAddressDeletedBanner());
        if (cubit_) startUnawaited(cubit_->onRefresh());
    }
}

QCoro::Task<> CustomerInfoAddressesTabWidget::onOpenCreateCustomerAddress() {
    if (isReadOnly() || !cubit_ || !cubit_->state().customer.data) co_return;
    QPointer<CustomerInfoAddressesTabWidget> self(this);
    const bool company = cubit_->state().customer.data->isCompanyOrB2B();
    auto ask = SelectAddressTypeDialog::open(this);
    const std::optional<CustomerAddressTypeENUM> type = co_await std::move(ask);
    if (!self || !type) co_return;
    auto edit = onOpenEditNewCustomerAddress(*type, std::nullopt, company);
    co_await std::move(edit);
}

QCoro::Task<> CustomerInfoAddressesTabWidget::onOpenCopyCustomerAddress(CustomerAddress address) {
    if (isReadOnly()) co_return;
    QPointer<CustomerInfoAddressesTabWidget> self(this);
    auto ask = SelectAddressTypeDialog::open(this);
    const std::optional<CustomerAddressTypeENUM> type = co_await std::move(ask);
    if (!self || !type) co_return;
    // A copy never starts as a company address, whatever the customer's type.
    auto edit = onOpenEditNewCustomerAddress(*type, AddressFormData::fromCustomerAddress(address), false);
    co_await std::move(edit);
}

QCoro::Task<> CustomerInfoAddressesTabWidget::onOpenEditNewCustomerAddress(CustomerAddressTypeENUM type,
                                                                          std::optional<AddressFormData> initialFormData,
                                                                          bool initializeAsCompanyAddress) {
    if (!cubit_) co_return;
    QPointer<CustomerInfoAddressesTabWidget> self(this);
    auto form = CustomerAddressFormDialog::openCreate(this, cubit_->customerUid(), std::move(initialFormData),
                                                      initializeAsCompanyAddress, type);
    const std::optional<CustomerAddress> saved = co_await std::move(form);
    if (!self || !saved || !cubit_) co_return;
    auto refresh = cubit_->onRefresh();
    co_await std::move(refresh);
}

QCoro::Task<> CustomerInfoAddressesTabWidget::onOpenEditExistingCustomerAddress(CustomerAddress address) {
    if (!cubit_ || isReadOnly()) co_return;
    QPointer<CustomerInfoAddressesTabWidget> self(this);
    auto form = CustomerAddressFormDialog::openEdit(this, std::move(address), cubit_->customerUid());
    const std::optional<CustomerAddress> saved = co_await std::move(form);
    if (!self || !saved || !cubit_) co_return;
    auto refresh = cubit_->onRefresh();
    co_await std::move(refresh);
}

QCoro::Task<> CustomerInfoAddressesTabWidget::onDeleteAddress(CustomerAddress address) {
    if (!cubit_ || isReadOnly()) co_return;
    QPointer<CustomerInfoAddressesTabWidget> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().customerAddressConfirmDeleteDialogText();
    auto ask = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    const std::optional<bool> yes = co_await std::move(ask);
    // A second question answered while the first deletion runs sends nothing more.
    if (!self || yes != true || !cubit_ || cubit_->state().customerAddressDeleteState.isInProgress()) co_return;
    auto remove = cubit_->onDeleteAddress(std::move(address));
    co_await std::move(remove);
}

} // namespace palvik
