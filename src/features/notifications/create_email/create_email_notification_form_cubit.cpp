// The e-mail form's state holder.
#include "features/notifications/create_email/create_email_notification_form_cubit.h"

#include "core/file_utils.h"

namespace palvik {

CreateEmailNotificationFormCubit::CreateEmailNotificationFormCubit(EmailCreateFormData initialData, QObject *parent)
    : Cubit(CreateEmailNotificationFormState{std::move(initialData)}, parent) {}

void CreateEmailNotificationFormCubit::onEmailRecipientChanged(const QString &text) {
    CreateEmailNotificationFormState next = state();
    next.formData.recipientEmail = text;
    emit(std::move(next));
}

void CreateEmailNotificationFormCubit::onEmailSubjectChanged(const QString &text) {
    CreateEmailNotificationFormState next = state();
    next.formData.subject = text;
    emit(std::move(next));
}

void CreateEmailNotificationFormCubit::onEmailBodyChanged(const QString &text) {
    CreateEmailNotificationFormState next = state();
    next.formData.body = text;
    emit(std::move(next));
}

void CreateEmailNotificationFormCubit::onAttachmentsChanged(const QList<PickedFile> &files) {
    QList<Base64EncodedFile> encoded;
    encoded.reserve(files.size());
    for (const PickedFile &file : files) {
        Base64EncodedFile one = file.toBase64EncodedFile();
        // The picker's own type; the name splits at either separator, so a local path never
        // goes out as the file's name.
        one.contentType = file.mimeType;
        one.fileName = file.name();
        encoded << std::move(one);
    }
    CreateEmailNotificationFormState next = state();
    next.formData.attachments = std::move(encoded);
    emit(std::move(next));
}

} // namespace palvik
