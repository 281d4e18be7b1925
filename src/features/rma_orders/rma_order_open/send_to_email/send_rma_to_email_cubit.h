// SendRMAToEmailCubit: the e-mail of an RMA order to its supplier: the form's latest data, the
// choice of the order's PDF as an attachment, and the send.
#pragma once

#include "data/models/rma/rma_order.h"
#include "features/notifications/create_email/send_document_email_cubit.h"

namespace palvik {

class RMAOrderRepository;

using SendRMAToEmailState = SendDocumentEmailState;

class SendRMAToEmailCubit final : public SendDocumentEmailCubit {
public:
    // The recipient starts as the given address, the subject as the order's RMA reason.
    SendRMAToEmailCubit(RMAOrder order, RMAOrderRepository &repository, QString recipientEmail,
                        QObject *parent = nullptr);

    const RMAOrder &order() const { return order_; }

private:
    RMAOrder order_;
};

} // namespace palvik
