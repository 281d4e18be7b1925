// The contact choice dialog.
#include "features/customers/contacts/select_customer_contact_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/customer_contact_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/customers/contacts/customer_contact_search_dialog.h"
#include "features/customers/contacts/select_customer_contact_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t addIcon = 0xE145;

GlobalDialogArgs frameArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().selectCustomerContact();
    // Only the two buttons leave it.
    args.canClose = false;
    // Filled in by the constructor.
    args.child = new QWidget;
    return args;
}

} // namespace

SelectCustomerContactDialog::SelectCustomerContactDialog(SelectCustomerContactCubit *cubit, QString skipLabel,
                                                         bool createNewSendTwoInvoiceExtensionActivationInitial,
                                                         QWidget *parent)
    : GlobalDialog(frameArgs(), parent), cubit_(cubit),
      createNewSendTwoInvoiceExtensionActivationInitial_(createNewSendTwoInvoiceExtensionActivationInitial) {
    setObjectName(QString::fromLatin1(routeName));
    cubit->setParent(this);
    connect(this, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildBody(skipLabel));

    QPointer<SelectCustomerContactDialog> self(this);
    const CommonShortcuts &keys = ShortcutsHelper::defined();
    std::vector<ShortcutBinding> bindings;
    bindings.push_back(keys.submit.bind([self] {
        if (self) self->onConfirm();
    }));
    bindings.push_back(keys.submitNumpad.bind([self] {
        if (self) self->onConfirm();
    }));
    bindings.push_back(keys.remove.bind([self] {
        if (self) self->onSkip();
    }));
    new GlobalCallbackShortcuts(this, ShortcutsHelper::createBindings(std::move(bindings)));
    cubit->listen(this, [self](const SelectCustomerContactState &previous, const SelectCustomerContactState &now) {
        if (self) self->onState(previous, now);
    });
}

QWidget *SelectCustomerContactDialog::buildBody(const QString &skipLabel) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    choiceRow_ = new QHBoxLayout;
    choiceRow_->setContentsMargins(0, 0, 0, 0);
    choiceRow_->setSpacing(16);
    QPointer<SelectCustomerContactDialog> self(this);
    GlobalButtonArgs add;
    add.label = t.add();
    add.icon = addIcon;
    add.onPressed = [self] {
        if (self) startUnawaited(self->onAddPressed(), self);
    };
    auto *addButton = new GlobalButtonSecondary(std::move(add));
    addButton->setObjectName(QStringLiteral("selectCustomerContactAdd"));
    choiceRow_->addWidget(addButton, 0, Qt::AlignVCenter);
    column->addLayout(choiceRow_);
    rebuildChoice();

    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.disabled = true;
    confirm_ = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->onConfirm();
        },
        wide);
    confirm_->setObjectName(QStringLiteral("selectCustomerContactConfirm"));
    column->addWidget(confirm_);
    GlobalButtonArgs skipWide;
    skipWide.expandWidth = true;
    GlobalButtonBody *skip = GlobalButtonSecondary::withShortcutHint(
        skipLabel,
        [self] {
            if (self) self->onSkip();
        },
        ShortcutsHelper::defined().remove, skipWide);
    skip->setObjectName(QStringLiteral("selectCustomerContactSkip"));
    column->addWidget(skip);
    return content;
}

void SelectCustomerContactDialog::rebuildChoice() {
    const bool hadFocus = choice_ && QApplication::focusWidget() && choice_->isAncestorOf(QApplication::focusWidget());
    const bool first = !choice_;
    if (choice_) {
        choice_->hide();
        choice_->deleteLater();
    }
    const SelectCustomerContactState &s = cubit_->state();
    const AppLocalizations &t = AppLocalizations::current();
    QWidget *choice = nullptr;
    if (s.customerContacts.isComplete()) {
        CustomerContactDropdownArgs drop;
        drop.items = s.customerContacts.value();
        drop.value = s.selectedCustomerContact;
        drop.autofocus = first;
        QPointer<SelectCustomerContactCubit> c(cubit_);
        drop.onChanged = [c](const std::optional<CustomerContact> &contact) {
            if (c) c->onCustomerContactSelected(contact);
        };
        choice = new CustomerContactDropdownWidget(std::move(drop));
        choice->setObjectName(QStringLiteral("selectCustomerContactDropdown"));
    } else if (s.customerContacts.isError()) {
        QPointer<SelectCustomerContactCubit> c(cubit_);
        choice = GlobalErrorWidget::retry(
            [c] {
                if (c) startUnawaited(c->onRefreshCustomerContacts());
            },
            t.customerContactDropdownErrorText(), s.customerContacts.error);
        choice->setObjectName(QStringLiteral("selectCustomerContactError"));
    } else {
        choice = new GlobalWorkingIndicatorWidget;
        choice->setObjectName(QStringLiteral("selectCustomerContactWorking"));
    }
    choice_ = choice;
    choiceRow_->insertWidget(0, choice, 1);
    if (hadFocus) choice->setFocus(Qt::OtherFocusReason);
}

void SelectCustomerContactDialog::onState(const SelectCustomerContactState &previous,
                                          const SelectCustomerContactState &now) {
    if (confirm_) confirm_->setButtonDisabled(!now.selectedCustomerContact);
    if (previous.customerContacts == now.customerContacts) {
        // A choice in the drop-down is shown there already; a choice from elsewhere is not.
        auto *drop = dynamic_cast<CustomerContactDropdownWidget *>(choice_.data());
        if (!drop || drop->value() == now.selectedCustomerContact) return;
    }
    // Not now: the change may come from the drop-down that goes.
    QPointer<SelectCustomerContactDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->rebuildChoice();
    });
}

void SelectCustomerContactDialog::onConfirm() {
    const std::optional<CustomerContact> &selected = cubit_->state().selectedCustomerContact;
    if (!selected) return;
    if (Route *r = route(); r && r->isPending()) r->pop(*selected);
}

void SelectCustomerContactDialog::onSkip() {
    if (Route *r = route(); r && r->isPending()) r->dismiss();
}

QCoro::Task<> SelectCustomerContactDialog::onAddPressed() {
    // One search at a time, and none while a link or a read runs.
    if (searching_ || cubit_->state().customerContacts.isInProgress()) co_return;
    searching_ = true;
    QPointer<SelectCustomerContactDialog> self(this);
    auto search = CustomerContactSearchDialog::open(this, cubit_->customer(),
                                                    createNewSendTwoInvoiceExtensionActivationInitial_);
    const std::optional<CustomerContactAction> action = co_await std::move(search);
    if (!self) co_return;
    self->searching_ = false;
    if (!action || self->cubit_->isClosed()) co_return;
    QPointer<SelectCustomerContactCubit> c(self->cubit_);
    if (action->is(CustomerContactAction::Kind::createdAndAdded) && action->onCustomer()) {
        auto taken = c->onCustomerContactCreated(*action->onCustomer());
        co_await std::move(taken);
    } else if (action->is(CustomerContactAction::Kind::selected) && action->withCustomers()) {
        auto link = c->onAddExistingContact(*action->withCustomers());
        co_await std::move(link);
    }
}

QCoro::Task<std::optional<CustomerContact>>
SelectCustomerContactDialog::open(QWidget *from, QString skipLabel, Customer customer,
                                  bool createNewSendTwoInvoiceExtensionActivationInitial) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return std::nullopt;
    auto *cubit = new SelectCustomerContactCubit(std::move(customer), scope->repositories().customerContactRepository());
    auto *dialog = new SelectCustomerContactDialog(cubit, std::move(skipLabel),
                                                   createNewSendTwoInvoiceExtensionActivationInitial);
    co_return co_await GlobalDialog::open<CustomerContact>(from, dialog, QString::fromLatin1(routeName));
}

QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *from, Customer customer) {
    if (!customer.isCompanyOrB2B()) co_return std::nullopt;
    auto open = SelectCustomerContactDialog::open(from, AppLocalizations::current().buttonTextSkip(), std::move(customer));
    co_return co_await std::move(open);
}

} // namespace palvik
