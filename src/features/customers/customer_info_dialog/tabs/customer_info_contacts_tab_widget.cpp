// The customer information's contacts tab and its rows.
#include "features/customers/customer_info_dialog/tabs/customer_info_contacts_tab_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/list/global_list_item.h"
#include "features/customers/contacts/customer_contact_form_dialog.h"
#include "features/customers/contacts/customer_contact_search_dialog.h"
#include "features/customers/contacts/two_invoice_extension_activation_dialog.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/customer_shortcuts_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_info_tab_header.h"
#include "features/customers/customer_info_dialog/sections/customer_represented_store_note.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t personIcon = 0xE7FD;
constexpr char32_t personRemoveIcon = 0xEF66;
constexpr char32_t addCardIcon = 0xEB8A;

QString extensionLabel(CustomerExtensionCodeENUM code) {
    return code == CustomerExtensionCodeENUM::twoInvoice ? AppLocalizations::current().twoInvoice() : QString();
}

// The second line: e-mail, mobile and the extensions, each value once.
QString contactDetailsLine(const CustomerContact &c) {
    QStringList parts;
    const auto take = [&](const QString &value) {
        if (!value.isEmpty() && !parts.contains(value)) parts << value;
    };
    take(c.email);
    take(c.mobile);
    if (!c.extensions.isEmpty()) {
        QStringList labels;
        for (const CustomerContactExtension &e : c.extensions) labels << extensionLabel(e.extensionCode);
        take(AppLocalizations::current().extensions() + QStringLiteral(": ") + labels.join(QStringLiteral(", ")));
    }
    return parts.join(QStringLiteral(" · "));
}

QWidget *contactListItemBody(const CustomerContact &contact) {
    auto *body = new QWidget;
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto *name = new GlobalElidedLabel(contact.displayName, 1);
    name->setObjectName(QStringLiteral("customerContactName"));
    QFont f = name->font();
    f.setWeight(QFont::Medium);
    name->setFont(f);
    lines->addWidget(name);
    const QString details = contactDetailsLine(contact);
    if (!details.isEmpty()) {
        auto *second = new GlobalElidedLabel(details, 1);
        second->setObjectName(QStringLiteral("customerContactDetails"));
        QPalette p = second->palette();
        p.setColor(QPalette::WindowText, currentColorTheme().secondaryText);
        second->setPalette(p);
        lines->addWidget(second);
    }
    return body;
}

} // namespace

CustomerInfoContactsTabWidget::CustomerInfoContactsTabWidget(CustomerInfoCubit *cubit, CustomerShortcutsCubit *shortcuts,
                                                             bool isTabFocused, std::function<void()> onRefocusTabBar,
                                                             QWidget *parent)
    : QWidget(parent), cubit_(cubit), isTabFocused_(isTabFocused), onRefocusTabBar_(std::move(onRefocusTabBar)),
      firstEdit_(new FocusNode(this)), overlay_(this) {
    setObjectName(QStringLiteral("customerInfoContactsTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    QPointer<CustomerInfoContactsTabWidget> self(this);
    cubit_->listen(this, [self](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (self) self->onState(previous, now);
    });
    if (shortcuts)
        shortcuts->listen(this, [self](const std::optional<CustomerShortcutENUM> &,
                                       const std::optional<CustomerShortcutENUM> &now) {
            if (self && now == CustomerShortcutENUM::createNew && !self->isReadOnly())
                startUnawaited(self->onOpenAddContactSearch(), self);
        });
    rebuild();
}

CustomerInfoContactsTabWidget::~CustomerInfoContactsTabWidget() {
    // The rows go before their focus node would see them leave.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
}

bool CustomerInfoContactsTabWidget::isReadOnly() const {
    return cubit_ && cubit_->state().customer.data && cubit_->state().customer.data->representedStore.has_value();
}

QWidget *CustomerInfoContactsTabWidget::refocusTabBarOnArrowLeft(QWidget *button, bool shouldRefocus) const {
    if (!shouldRefocus) return button;
    std::function<void()> back = onRefocusTabBar_;
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [back] {
        if (back) back();
        return KeyResult::handled;
    };
    return new GlobalKeyboardHandlerWidget(button, keys);
}

void CustomerInfoContactsTabWidget::rebuild() {
    if (!cubit_ || !cubit_->state().customer.data) return;
    const CustomerInfoState &state = cubit_->state();
    const Customer &customer = *state.customer.data;
    const QList<CustomerContact> contacts = state.contacts();
    const AppLocalizations &t = AppLocalizations::current();
    const bool readOnly = isReadOnly();
    // A rebuild that takes the focused widget gives the focus to the same place again.
    const bool hadFocus = content_ && content_->isAncestorOf(QApplication::focusWidget());
    if (hadFocus) QApplication::focusWidget()->clearFocus();
    delete content_;
    add_ = nullptr;
    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<CustomerInfoContactsTabWidget> self(this);

    CustomerInfoTabHeaderArgs header;
    header.title = t.contacts();
    if (!readOnly) {
        GlobalButtonArgs named;
        // The focus comes to it once, when the tab is made while its page held the focus.
        named.autofocus = isTabFocused_ && !built_;
        add_ = GlobalButtonPrimary::createNew(
            t.customerInfoDialogAddContactButtonLabel(),
            [self] {
                if (self) startUnawaited(self->onOpenAddContactSearch(), self);
            },
            named);
        add_->setObjectName(QStringLiteral("customerInfoAddContact"));
        header.actions << add_;
    }
    header.onArrowLeft = onRefocusTabBar_;
    if (!contacts.isEmpty() && !readOnly) header.arrowDownFocusNode = firstEdit_;
    column->addWidget(new CustomerInfoTabHeader(std::move(header)));
    if (readOnly) column->addWidget(new CustomerRepresentedStoreNote(t.customerRepresentedStoreReadOnlyInfo(customer.representedStore->name)));

    if (contacts.isEmpty()) {
        GlobalDataEmptyArgs empty;
        empty.title = t.customerInfoDialogContactsNoContactsCreated();
        empty.icon = personIcon;
        column->addWidget(new GlobalDataEmptyWidget(std::move(empty)), 1);
    } else {
        auto *rows = new QWidget;
        auto *list = new QVBoxLayout(rows);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(2);
        firstEdit_->attach(nullptr);
        const bool customerHasTwo = customer.hasTwoInvoiceExtension();
        for (qsizetype i = 0; i < contacts.size(); ++i) {
            const CustomerContact &contact = contacts[i];
            GlobalListItemArgs row;
            row.child = contactListItemBody(contact);
            if (!readOnly) {
                const bool showTwo = customerHasTwo && !contact.hasExtension();
                GlobalListItemAction edit = GlobalListItemAction::edit(
                    [self, contact] {
                        if (self) startUnawaited(self->onEditContact(contact), self);
                    },
                    i == 0 ? firstEdit_ : nullptr);
                edit.key = QStringLiteral("customerContactEdit");
                row.actions.push_back(std::move(edit));
                GlobalListItemAction remove;
                remove.label = t.remove();
                remove.icon = personRemoveIcon;
                remove.destructive = true;
                remove.key = QStringLiteral("customerContactRemove");
                remove.onPressed = [self, contact] {
                    if (self) startUnawaited(self->onRemoveContact(contact), self);
                };
                if (!showTwo)
                    remove.builder = [self](QWidget *button) { return self ? self->refocusTabBarOnArrowLeft(button) : button; };
                row.actions.push_back(std::move(remove));
                if (showTwo) {
                    GlobalListItemAction two;
                    two.label = t.twoInvoiceShort();
                    two.icon = addCardIcon;
                    two.key = QStringLiteral("customerContactTwoInvoice");
                    two.onPressed = [self, contact] {
                        if (self) startUnawaited(self->onAddTwoInvoice(contact), self);
                    };
                    two.builder = [self](QWidget *button) { return self ? self->refocusTabBarOnArrowLeft(button) : button; };
                    row.actions.push_back(std::move(two));
                }
            }
            auto *item = new GlobalListItem(std::move(row));
            item->setObjectName(QStringLiteral("customerContactRow"));
            item->setProperty("customerContactUid", contact.customerContactUid);
            list->addWidget(item);
        }
        list->addStretch(1);
        column->addWidget(new GlobalSingleChildScrollViewWidget(rows), 1);
    }
    layout()->addWidget(content_);
    // The page given the focus from the tab bar hands it to its first control.
    setFocusProxy(add_ ? static_cast<QWidget *>(add_) : firstEdit_->widget());
    built_ = true;
    if (hadFocus && add_) add_->setFocus(Qt::OtherFocusReason);
    else if (hadFocus && onRefocusTabBar_) onRefocusTabBar_();
}

void CustomerInfoContactsTabWidget::onState(const CustomerInfoState &previous, const CustomerInfoState &now) {
    if (previous.customer.data != now.customer.data && now.customer.data) rebuild();
    const bool removeChanged = previous.customerContactRemoveState != now.customerContactRemoveState;
    const bool addChanged = previous.customerContactAddState != now.customerContactAddState;
    if (!removeChanged && !addChanged) return;
    overlay_.set(now.customerContactRemoveState.isInProgress() || now.customerContactAddState.isInProgress());
    const AppLocalizations &t = AppLocalizations::current();
    const auto react = [&](const AsyncState<QString> &s, const QString &done) {
        if (s.isError()) GlobalBanner::showErrorBanner(s.error.value_or(QString()).isEmpty() ? t.somethingWentWrong() : *s.error);
        if (s.isComplete()) {
            GlobalBanner::showSuccessBanner(done);
            if (cubit_) startUnawaited(cubit_->onRefresh());
        }
    };
    if (removeChanged) react(now.customerContactRemoveState, t.customerContactWasRemoved());
    if (addChanged) react(now.customerContactAddState, t.customerContactWasAddedToCustomer());
}

QCoro::Task<> CustomerInfoContactsTabWidget::onOpenAddContactSearch() {
    if (!cubit_ || !cubit_->state().customer.data || isReadOnly()) co_return;
    QPointer<CustomerInfoContactsTabWidget> self(this);
    auto search = CustomerContactSearchDialog::open(this, *cubit_->state().customer.data);
    const std::optional<CustomerContactAction> action = co_await std::move(search);
    if (!self || !action || !self->cubit_) co_return;
    if (action->is(CustomerContactAction::Kind::createdAndAdded)) {
        auto refresh = self->cubit_->onRefresh();
        co_await std::move(refresh);
    } else if (action->is(CustomerContactAction::Kind::selected) && action->withCustomers()) {
        // A second link while one runs sends nothing more.
        if (self->cubit_->state().customerContactAddState.isInProgress()) co_return;
        auto link = self->cubit_->onAddContactToCustomer(*action->withCustomers());
        co_await std::move(link);
    }
}

QCoro::Task<> CustomerInfoContactsTabWidget::onEditContact(CustomerContact contact) {
    if (!cubit_ || isReadOnly()) co_return;
    QPointer<CustomerInfoContactsTabWidget> self(this);
    auto form = CustomerContactFormDialog::open(this, cubit_->customerUid(), std::move(contact));
    const std::optional<CustomerContactAction> action = co_await std::move(form);
    if (!self || !action || !self->cubit_) co_return;
    if (action->is(CustomerContactAction::Kind::updated) || action->is(CustomerContactAction::Kind::deleted)) {
        auto refresh = self->cubit_->onRefresh();
        co_await std::move(refresh);
    }
}

QCoro::Task<> CustomerInfoContactsTabWidget::onRemoveContact(CustomerContact contact) {
    if (!cubit_ || isReadOnly()) co_return;
    QPointer<CustomerInfoContactsTabWidget> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().customerContactRemoveConfirmDialogText(contact.displayName);
    auto ask = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::remove, args);
    const std::optional<bool> yes = co_await std::move(ask);
    // A second question answered while the first removal runs sends nothing more.
    if (!self || yes != true || !self->cubit_ || self->cubit_->state().customerContactRemoveState.isInProgress()) co_return;
    auto remove = self->cubit_->onRemoveContact(std::move(contact));
    co_await std::move(remove);
}

QCoro::Task<> CustomerInfoContactsTabWidget::onAddTwoInvoice(CustomerContact contact) {
    if (!cubit_ || !cubit_->state().customer.data || isReadOnly()) co_return;
    // The tab reloads nothing afterwards.
    auto activation = onAddTwoInvoiceToContact(this, std::move(contact), *cubit_->state().customer.data);
    co_await std::move(activation);
}

} // namespace palvik
