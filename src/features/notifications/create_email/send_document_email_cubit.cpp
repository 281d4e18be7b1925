// The state holder of a purchasing document's e-mail.
#include "features/notifications/create_email/send_document_email_cubit.h"

#include "api/device_context.h"
#include "data/models/notification/email_notification_request.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

SendDocumentEmailCubit::SendDocumentEmailCubit(EmailCreateFormData formData, Send send, QObject *parent)
    : Cubit(SendDocumentEmailState{std::move(formData), true, {}}, parent), send_(std::move(send)) {}

void SendDocumentEmailCubit::onFormDataChanged(EmailCreateFormData formData) {
    SendDocumentEmailState n = state().next();
    n.formData = std::move(formData);
    emit(std::move(n));
}

void SendDocumentEmailCubit::onIncludePDFToggled() {
    SendDocumentEmailState n = state().next();
    n.includePDF = !n.includePDF;
    emit(std::move(n));
}

QCoro::Task<> SendDocumentEmailCubit::onSendEmail() {
    if (state().sendEmailState.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    SendDocumentEmailState sending = state().next();
    sending.sendEmailState = AsyncState<>::inProgress();
    emit(sending);
    EmailNotificationRequest request;
    request.recipients = {sending.formData.recipientEmail};
    request.subject = sending.formData.subject;
    request.body = sending.formData.body;
    request.attachments = sending.formData.attachments;
    request.includePDF = sending.includePDF;
    std::optional<QString> failure;
    try {
        QString tenantUid = requireDeviceContext().tenantUid();
        co_await send_(std::move(request), std::move(tenantUid));
    } catch (...) {
        failure = exceptionMessage(std::current_exception());
    }
    if (!self) co_return;
    SendDocumentEmailState done = state().next();
    done.sendEmailState = failure ? AsyncState<>::failed(*failure) : AsyncState<>::complete();
    emit(std::move(done));
}

} // namespace palvik
