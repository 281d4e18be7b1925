// CreateEmailNotificationForm: the body of an e-mail inside a dialog that sends it: recipient
// (required, an e-mail address), subject, content and attached files. It sends nothing; the
// dialog validates its form (which holds these fields) and is told every change of the data.
#pragma once

#include "features/notifications/create_email/email_create_form_data.h"

#include <QWidget>
#include <functional>

namespace palvik {

class CreateEmailNotificationFormCubit;
class GlobalFilePickerWidget;
class GlobalTextFieldWidget;

class CreateEmailNotificationForm : public QWidget {
    Q_OBJECT
public:
    // The data is taken once; onChanged gets the whole data after each change of it.
    CreateEmailNotificationForm(EmailCreateFormData initialData,
                                std::function<void(const EmailCreateFormData &)> onChanged,
                                QWidget *parent = nullptr);

    CreateEmailNotificationFormCubit *cubit() const { return cubit_; }
    GlobalTextFieldWidget *recipientField() const { return recipient_; }
    GlobalTextFieldWidget *subjectField() const { return subject_; }
    GlobalTextFieldWidget *contentField() const { return content_; }
    GlobalFilePickerWidget *filePicker() const { return picker_; }

private:
    CreateEmailNotificationFormCubit *cubit_;
    std::function<void(const EmailCreateFormData &)> onChanged_;
    GlobalTextFieldWidget *recipient_ = nullptr;
    GlobalTextFieldWidget *subject_ = nullptr;
    GlobalTextFieldWidget *content_ = nullptr;
    GlobalFilePickerWidget *picker_ = nullptr;
};

} // namespace palvik
