// The address type question.
#include "features/customers/customer_info_dialog/tabs/select_address_type_dialog.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_form.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs addressTypeFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().selectCustomerAddressTypeDialogTitle();
    frame.child = new QWidget;
    return frame;
}

} // namespace

SelectAddressTypeDialog::SelectAddressTypeDialog(QWidget *parent) : GlobalDialog(addressTypeFrame(), parent) {
    setObjectName(QString::fromLatin1(routeName));
    auto *row = new QHBoxLayout(body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    GlobalDropDownArgs<CustomerAddressTypeENUM> type;
    type.label = AppLocalizations::current().selectCustomerAddressTypeDialogFieldLabel();
    type.variant = DropdownVariant::outlined;
    type.autofocus = true;
    type.items = {CustomerAddressTypeENUM::invoiceAddress, CustomerAddressTypeENUM::deliveryAddress};
    type.itemLabel = [](const CustomerAddressTypeENUM &t) { return label(t); };
    type.onChanged = [this](const std::optional<CustomerAddressTypeENUM> &t) {
        chosen_ = t;
        if (!submit_) return;
        submit_->setButtonDisabled(!chosen_);
        if (!chosen_) return;
        // After the closing menu has given the focus back to the drop-down.
        QPointer<GlobalButtonBody> next(submit_);
        QMetaObject::invokeMethod(
            this,
            [next] {
                if (next) next->setFocus(Qt::TabFocusReason);
            },
            Qt::QueuedConnection);
    };
    field_ = new GlobalDropDownButtonWidget<CustomerAddressTypeENUM>(std::move(type));
    field_->setObjectName(QStringLiteral("selectAddressTypeField"));
    row->addWidget(field_, 1);
    GlobalButtonArgs named;
    named.disabled = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, named);
    submit_->setObjectName(QStringLiteral("selectAddressTypeSubmit"));
    row->addWidget(submit_, 0, Qt::AlignTop);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
}

void SelectAddressTypeDialog::submit() {
    if (!chosen_ || !GlobalForm::validate(body())) return;
    if (Route *r = route()) r->pop(*chosen_);
}

QCoro::Task<std::optional<CustomerAddressTypeENUM>> SelectAddressTypeDialog::open(QWidget *from) {
    auto shown = GlobalDialog::open<CustomerAddressTypeENUM>(from, new SelectAddressTypeDialog, QString::fromLatin1(routeName));
    co_return co_await std::move(shown);
}

} // namespace palvik
