// SendRMAToEmailCubit: the e-mail of an RMA order to its supplier: the form's latest data, the
// choice of the order's PDF as an attachment, and the send.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/rma/rma_order.h"
#include "features/notifications/create_email/email_create_form_data.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class RMAOrderRepository;

struct SendRMAToEmailState {
    EmailCreateFormData formData;
    bool includePDF = true;
    // One-shot: back to idle on every other change.
    AsyncState<> sendEmailState;

    SendRMAToEmailState next() const {
        SendRMAToEmailState n = *this;
        n.sendEmailState = {};
        return n;
    }
    bool operator==(const SendRMAToEmailState &) const = default;
};

class SendRMAToEmailCubit final : public Cubit<SendRMAToEmailState> {
public:
    // The recipient starts as the given address, the subject as the order's RMA reason.
    SendRMAToEmailCubit(RMAOrder order, RMAOrderRepository &repository, QString recipientEmail,
                        QObject *parent = nullptr);

    const RMAOrder &order() const { return order_; }

    void onFormDataChanged(EmailCreateFormData formData);
    void onIncludePDFToggled();
    // Ignored while a send runs.
    QCoro::Task<> onSendEmail();

private:
    RMAOrder order_;
    RMAOrderRepository &repository_;
};

} // namespace palvik
