// The purchase order's e-mail dialog.
#include "features/purchase_orders/purchase_order_open/features/send_to_email/purchase_order_send_to_email_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/notifications/create_email/send_document_email_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_to_email_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QPointer>

namespace palvik {

PurchaseOrderSendToEmailDialog::PurchaseOrderSendToEmailDialog(SendToEmailCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<PurchaseOrderSendToEmailDialog> self(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);

    GlobalTextFieldArgs args;
    args.autofocus = true;
    args.label = t.emailAddress();
    args.initialValue = cubit_->state().email.value_or(QString());
    // An empty address is refused with the same text as a malformed one.
    args.required = true;
    args.requiredErrorText = t.invalidEmailAddress();
    args.validator = [](const QString &text) { return FormValidator::ensureValidEmail(text); };
    args.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onEmailChanged(text);
    };
    field_ = new GlobalTextFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("purchaseOrderEmailField"));
    row->addWidget(field_, 1);

    send_ = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->submit();
        },
        {}, t.send());
    send_->setObjectName(QStringLiteral("purchaseOrderEmailSendButton"));
    row->addWidget(send_, 0, Qt::AlignTop);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding :
         {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    cubit_->listen(this, [self](const SendToEmailState &previous, const SendToEmailState &now) {
        if (self) self->follow(previous, now);
    });
}

void PurchaseOrderSendToEmailDialog::submit() {
    if (cubit_->state().sendEmailState.isInProgress()) return;
    if (!GlobalForm::validate(this)) return;
    startUnawaited(cubit_->onSendEmail(), this);
}

void PurchaseOrderSendToEmailDialog::follow(const SendToEmailState &previous, const SendToEmailState &now) {
    followEmailSend(this, previous.sendEmailState, now.sendEmailState, [&] {
        return AppLocalizations::current().purchaseOrderWasSentToEmail(cubit_->purchaseOrder().purchaseNumber,
                                                                       now.email.value_or(QString()));
    });
}

QCoro::Task<> PurchaseOrderSendToEmailDialog::open(QWidget *from, std::optional<QString> email,
                                                   PurchaseOrder purchaseOrder) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *cubit = new SendToEmailCubit(std::move(purchaseOrder), scope->repositories().purchaseRepository(),
                                       std::move(email));
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().sendToEmail();
    frame.child = new PurchaseOrderSendToEmailDialog(cubit);
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)),
                                      QString::fromLatin1(routeName));
}

} // namespace palvik
