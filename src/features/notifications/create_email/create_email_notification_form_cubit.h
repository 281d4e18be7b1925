// CreateEmailNotificationFormCubit: the state holder of the e-mail form. Each change replaces one
// field; picked files are encoded as a whole new list, and a file that cannot be read leaves the
// attachments as they were.
#pragma once

#include "core/cubit.h"
#include "features/notifications/create_email/email_create_form_data.h"

#include <QList>
#include <QString>

namespace palvik {

struct PickedFile;

struct CreateEmailNotificationFormState {
    EmailCreateFormData formData;

    bool operator==(const CreateEmailNotificationFormState &) const = default;
};

class CreateEmailNotificationFormCubit final : public Cubit<CreateEmailNotificationFormState> {
public:
    explicit CreateEmailNotificationFormCubit(EmailCreateFormData initialData, QObject *parent = nullptr);

    void onEmailRecipientChanged(const QString &text);
    void onEmailSubjectChanged(const QString &text);
    void onEmailBodyChanged(const QString &text);
    // The files in list order, each under its bare name with the picker's type (empty when it
    // knows none). Throws AppException when a file cannot be read; nothing is emitted then.
    void onAttachmentsChanged(const QList<PickedFile> &files);
};

} // namespace palvik
