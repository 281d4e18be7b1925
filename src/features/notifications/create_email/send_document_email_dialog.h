// SendDocumentEmailDialog: the contents of the dialog that e-mails a purchasing document to a
// supplier: the e-mail form, whether the document's PDF goes along, and the send button
// (Ctrl+Enter). The dialog stays open with what was typed when the send fails.
#pragma once

#include "core/async_data.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace palvik {

class CreateEmailNotificationForm;
class GlobalButtonPrimary;
class GlobalCheckboxListTileWidget;
class SendDocumentEmailCubit;
struct SendDocumentEmailState;

struct SendDocumentEmailDialogArgs {
    // The label of the PDF checkbox.
    QString includePdfLabel;
    // The success banner of a sent state.
    std::function<QString(const SendDocumentEmailState &)> sentBanner;
    // Prefix of the children's object names.
    QString namePrefix;
};

// What an e-mail dialog shows of its send: the loading overlay while it runs (no closing then),
// the error banner, or the success banner (sentBanner) and closing.
void followEmailSend(QWidget *dialog, const AsyncState<> &was, const AsyncState<> &is,
                     const std::function<QString()> &sentBanner);

class SendDocumentEmailDialog : public QWidget {
    Q_OBJECT
public:
    // Takes the holder.
    SendDocumentEmailDialog(SendDocumentEmailCubit *cubit, SendDocumentEmailDialogArgs args,
                            QWidget *parent = nullptr);

    CreateEmailNotificationForm *form() const { return form_; }
    GlobalCheckboxListTileWidget *includePdfBox() const { return includePdf_; }
    GlobalButtonPrimary *sendButton() const { return send_; }

    // Sends when the form is valid; shows the fields' errors otherwise.
    void submit();

private:
    void follow(const SendDocumentEmailState &previous, const SendDocumentEmailState &now);

    SendDocumentEmailCubit *documentCubit_;
    SendDocumentEmailDialogArgs args_;
    CreateEmailNotificationForm *form_ = nullptr;
    GlobalCheckboxListTileWidget *includePdf_ = nullptr;
    GlobalButtonPrimary *send_ = nullptr;
};

} // namespace palvik
