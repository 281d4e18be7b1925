// The e-mail form.
#include "features/notifications/create_email/create_email_notification_form.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/file_utils.h"
#include "core/form_validator.h"
#include "core/ui/global_file_picker_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/models/enums/screens_enums.h"
#include "features/notifications/create_email/create_email_notification_form_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

CreateEmailNotificationForm::CreateEmailNotificationForm(EmailCreateFormData initialData,
                                                         std::function<void(const EmailCreateFormData &)> onChanged,
                                                         QWidget *parent)
    : QWidget(parent), cubit_(new CreateEmailNotificationFormCubit(initialData, this)),
      onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("createEmailNotificationForm"));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CreateEmailNotificationForm> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    // The text fields leave by direction at their first and last line.
    const auto field = [](GlobalTextFieldArgs args) {
        args.leaveOnArrowUp = true;
        args.leaveOnArrowDown = true;
        return new GlobalTextFieldWidget(std::move(args));
    };

    GlobalTextFieldArgs recipient;
    recipient.autofocus = true;
    recipient.label = t.recipient() + QStringLiteral(" *");
    recipient.initialValue = initialData.recipientEmail;
    recipient.required = true;
    recipient.requiredErrorText = t.fieldIsRequired();
    recipient.validator = [](const QString &text) { return FormValidator::ensureValidEmail(text); };
    recipient.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onEmailRecipientChanged(text);
    };
    recipient_ = field(std::move(recipient));
    recipient_->setObjectName(QStringLiteral("emailRecipientField"));
    column->addWidget(recipient_);

    GlobalTextFieldArgs subject;
    subject.label = t.subject();
    subject.initialValue = initialData.subject;
    subject.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onEmailSubjectChanged(text);
    };
    subject_ = field(std::move(subject));
    subject_->setObjectName(QStringLiteral("emailSubjectField"));
    column->addWidget(subject_);

    GlobalTextFieldArgs content;
    content.label = t.content();
    content.initialValue = initialData.body;
    content.minLines = 3;
    content.maxLines = 8;
    content.textInputAction = TextInputAction::newline;
    content.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onEmailBodyChanged(text);
    };
    content_ = field(std::move(content));
    content_->setObjectName(QStringLiteral("emailContentField"));
    column->addWidget(content_);

    GlobalFilePickerArgs files;
    files.enabledMimeTypes = GlobalFilePickerEnabledMimeTypesENUM::all;
    files.onChanged = [self](const QList<PickedFile> &picked) {
        if (!self) return;
        try {
            self->cubit_->onAttachmentsChanged(picked);
        } catch (...) {
            GlobalBanner::showErrorBanner(exceptionMessage(std::current_exception()));
        }
    };
    picker_ = new GlobalFilePickerWidget(std::move(files));
    picker_->setObjectName(QStringLiteral("emailFilePicker"));
    column->addWidget(new GlobalKeyboardTraversalWidget(picker_));

    cubit_->listen(this, [self](const CreateEmailNotificationFormState &previous,
                                const CreateEmailNotificationFormState &now) {
        if (!self || previous.formData == now.formData || !self->onChanged_) return;
        self->onChanged_(now.formData);
    });
}

} // namespace palvik
