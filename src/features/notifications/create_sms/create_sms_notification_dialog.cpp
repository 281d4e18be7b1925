// The SMS dialog.
#include "features/notifications/create_sms/create_sms_notification_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/notifications/create_sms/create_sms_notification_cubit.h"
#include "features/notifications/create_sms/create_sms_recipient_fields_widget.h"
#include "features/notifications/create_sms/sms_counter_widget.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

QString CreateSmsNotificationDialog::title(const std::optional<QString> &recipientName) {
    const AppLocalizations &t = AppLocalizations::current();
    if (recipientName && !recipientName->isEmpty()) return t.sendSmsTo(*recipientName);
    return t.sendSms();
}

CreateSmsNotificationDialog::CreateSmsNotificationDialog(CreateSmsNotificationCubit *cubit,
                                                         CreateSmsNotificationArgs args, QWidget *parent)
    : QWidget(parent), cubit_(cubit), args_(std::move(args)) {
    setObjectName(routeName());
    cubit_->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CreateSmsNotificationDialog> self(this);
    messageText_ = args_.initialMessage.value_or(QString());
    const QString firstNumber = args_.recipientMobileNumber.value_or(QString()).trimmed();
    recipientList_ = {firstNumber};

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    recipients_ = new CreateSmsRecipientFieldsWidget(args_.allowMultipleRecipients, recipientList_,
                                                     [self](QList<QString> list) {
                                                         if (self) self->recipientList_ = std::move(list);
                                                     });
    column->addWidget(recipients_);

    GlobalTextFieldArgs field;
    field.initialValue = messageText_;
    field.label = t.smsDialogMessage();
    field.minLines = 5;
    field.maxLines = 10;
    field.textInputAction = TextInputAction::newline;
    field.required = true;
    field.requiredErrorText = t.fieldIsRequired();
    field.autovalidateMode = AutovalidateMode::onUserInteraction;
    field.onChanged = [self](const QString &text) {
        if (!self) return;
        self->messageText_ = text;
        self->counter_->setMessage(text);
    };
    message_ = new GlobalTextFieldWidget(std::move(field));
    message_->setObjectName(QStringLiteral("smsMessageField"));
    column->addWidget(message_);

    counter_ = new SmsCounterWidget(messageText_);
    column->addSpacing(4 - column->spacing());
    column->addWidget(counter_);

    GlobalButtonPrimary *send = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->onConfirm();
        },
        {.expandWidth = true}, t.sendSms());
    send->setObjectName(QStringLiteral("smsSendButton"));
    column->addWidget(send);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->onConfirm();
        });

    cubit_->listen(this, [self](const CreateSmsNotificationState &previous, const CreateSmsNotificationState &current) {
        if (self) self->onState(previous, current);
    });

    // A given number: the text is what is left to write.
    QWidget *first = firstNumber.isEmpty() ? recipients_->firstFocusNode() : message_->focusNode();
    QPointer<QWidget> target(first);
    QTimer::singleShot(0, this, [target] {
        if (target) target->setFocus(Qt::OtherFocusReason);
    });
}

void CreateSmsNotificationDialog::onConfirm() {
    if (cubit_->state().state.isInProgress()) return;
    if (!GlobalForm::validate(this)) return;
    CustomerMessage message;
    for (const QString &number : std::as_const(recipientList_)) message.recipients << number.trimmed();
    message.message = messageText_;
    SmsNotificationLinks links{args_.customerUid, args_.orderUid, args_.purchaseOrderUid, args_.receivementUid};
    startUnawaited(cubit_->onSendCustomerSMSMessage(std::move(message), std::move(links)), this);
}

void CreateSmsNotificationDialog::onState(const CreateSmsNotificationState &previous,
                                          const CreateSmsNotificationState &current) {
    if (previous.state == current.state) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (current.state.isInProgress()) {
        if (overlay) overlay->show();
        return;
    }
    if (overlay) overlay->hide();
    const AppLocalizations &t = AppLocalizations::current();
    if (current.state.isComplete()) {
        GlobalBanner::showSuccessBanner(t.smsSentSuccessfully());
        if (Route *r = Route::of(this)) r->pop(true);
    } else if (current.state.isError()) {
        const QString text = current.state.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
    }
}

QCoro::Task<std::optional<bool>> CreateSmsNotificationDialog::open(QWidget *from, CreateSmsNotificationArgs args) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    auto *cubit = new CreateSmsNotificationCubit(scope->repositories().notificationRepository());
    const QString dialogTitle = title(args.recipientName);
    GlobalDialogArgs frame;
    frame.title = dialogTitle;
    frame.child = new CreateSmsNotificationDialog(cubit, std::move(args));
    co_return co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)), routeName());
}

} // namespace palvik
