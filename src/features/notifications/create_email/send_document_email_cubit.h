// SendDocumentEmailCubit: the e-mail that sends a purchasing document (an RMA order, a goods
// receipt) to a supplier: the form's latest data, whether the document's PDF goes along, and the
// send. The owner of the document says where the request goes.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "features/notifications/create_email/email_create_form_data.h"

#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct EmailNotificationRequest;

struct SendDocumentEmailState {
    EmailCreateFormData formData;
    bool includePDF = true;
    // One-shot: back to idle on every other change.
    AsyncState<> sendEmailState;

    SendDocumentEmailState next() const {
        SendDocumentEmailState n = *this;
        n.sendEmailState = {};
        return n;
    }
    bool operator==(const SendDocumentEmailState &) const = default;
};

class SendDocumentEmailCubit : public Cubit<SendDocumentEmailState> {
public:
    // Sends one request for the tenant; throws what the backend refused. It hands on the
    // repository's task (it is not a coroutine of its own), so that nothing of it is needed
    // once it returned.
    using Send = std::function<QCoro::Task<>(EmailNotificationRequest request, QString tenantUid)>;

    SendDocumentEmailCubit(EmailCreateFormData formData, Send send, QObject *parent = nullptr);

    void onFormDataChanged(EmailCreateFormData formData);
    void onIncludePDFToggled();
    // Ignored while a send runs. A send whose answer was lost is reported as failed and never
    // repeated here: the backend cannot tell whether it went, so the user decides.
    QCoro::Task<> onSendEmail();

private:
    Send send_;
};

} // namespace palvik
