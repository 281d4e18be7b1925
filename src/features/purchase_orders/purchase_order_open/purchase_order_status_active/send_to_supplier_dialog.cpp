// The send-to-supplier dialog.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/send_to_supplier_dialog.h"

#include "core/form_validator.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_info_box_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs sendFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().sendToSupplier();
    frame.dialogType = GlobalDialogType::regular;
    frame.child = new QWidget;
    return frame;
}

QWidget *keyValue(const QString &key, const QString &value) {
    GlobalFlexKeyValueArgs args;
    args.label = key;
    args.value = value;
    return new GlobalFlexKeyValueWidget(std::move(args));
}

} // namespace

SendToSupplierDialog::SendToSupplierDialog(PurchaseOrder purchaseOrder, Supplier supplier, QWidget *parent)
    : GlobalDialog(sendFrame(), parent), purchaseOrder_(std::move(purchaseOrder)), supplier_(std::move(supplier)),
      email_(supplier_.email.trimmed()) {
    setObjectName(QStringLiteral("SendToSupplierDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    GlobalInfoBoxArgs info;
    info.children = {keyValue(t.confirmSendingOfPurchaseOrder(), purchaseOrder_.purchaseNumber),
                     keyValue(t.toStore(), purchaseOrder_.storeName),
                     keyValue(t.totalCost(), Price::fromInt(purchaseOrder_.totalCost()).displayable())};
    column->addWidget(new GlobalInfoBoxWidget(std::move(info)));

    auto *form = new QWidget;
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(12);
    QPointer<SendToSupplierDialog> self(this);
    GlobalCheckboxListTileArgs box;
    box.value = true;
    box.title = new QLabel(t.sendPurchaseOrderToEmail());
    box.onChanged = [self](bool on) {
        if (!self) return;
        self->sendEmail_ = on;
        self->sendEmailBox_->setValue(on);
        self->syncEmailField();
    };
    sendEmailBox_ = new GlobalCheckboxListTileWidget(std::move(box));
    formColumn->addWidget(sendEmailBox_);
    emailHolder_ = new QWidget;
    auto *holderLayout = new QVBoxLayout(emailHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    formColumn->addWidget(emailHolder_);

    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(12);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    GlobalButtonArgs cancelArgs = wide;
    cancelArgs.destructive = true;
    cancel_ = GlobalButtonSecondary::closeOrDismiss(t.cancel(), [self] {
        if (self) self->cancel();
    }, cancelArgs);
    GlobalButtonArgs submitArgs = wide;
    submitArgs.autofocus = true;
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, submitArgs);
    buttonRow->addWidget(cancel_, 1);
    buttonRow->addWidget(submit_, 1);
    formColumn->addWidget(buttons);
    column->addWidget(new GlobalKeyboardTraversalWidget(form, {}));
    syncEmailField();
    new GlobalFormShortcuts(body(), {.submit = [self] {
        if (self) self->submit();
    }});
}

void SendToSupplierDialog::syncEmailField() {
    if (!sendEmail_) {
        // Gone and not checked; what was typed still goes into the result.
        delete emailField_;
        emailField_ = nullptr;
        return;
    }
    if (emailField_) return;
    QPointer<SendToSupplierDialog> self(this);
    GlobalTextFieldArgs args;
    args.label = AppLocalizations::current().emailAddress();
    args.initialValue = email_;
    args.required = true;
    args.requiredErrorText = AppLocalizations::current().invalidEmailAddress();
    args.validator = [](const QString &text) { return FormValidator::ensureValidEmail(text.trimmed()); };
    args.onChanged = [self](const QString &text) {
        if (self) self->email_ = text.trimmed();
    };
    emailField_ = new GlobalTextFieldWidget(std::move(args));
    emailField_->setObjectName(QStringLiteral("sendToSupplierEmail"));
    emailHolder_->layout()->addWidget(emailField_);
}

void SendToSupplierDialog::submit() {
    if (sendEmail_ && emailField_ && !GlobalForm::validate(emailHolder_)) return;
    if (Route *r = route()) r->pop(SendToSupplierDialogResult{true, sendEmail_, email_});
}

void SendToSupplierDialog::cancel() {
    if (Route *r = route()) r->pop(SendToSupplierDialogResult::cancelled());
}

QCoro::Task<std::optional<SendToSupplierDialogResult>> SendToSupplierDialog::open(QWidget *from, PurchaseOrder purchaseOrder,
                                                                                 Supplier supplier) {
    auto *dialog = new SendToSupplierDialog(std::move(purchaseOrder), std::move(supplier));
    co_return co_await GlobalDialog::open<SendToSupplierDialogResult>(from, dialog, QStringLiteral("SendToSupplierDialog"));
}

} // namespace palvik
