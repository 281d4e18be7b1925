// SendReceivementToEmailCubit: the e-mail about a goods receipt to the supplier: the whole
// message (recipient, subject, body, attachments) and whether the goods receipt PDF goes along.
#pragma once

#include "data/models/purchase_and_receivement/receivement.h"
#include "features/notifications/create_email/send_document_email_cubit.h"

namespace palvik {

class ReceivementRepository;

using SendReceivementToEmailState = SendDocumentEmailState;

class SendReceivementToEmailCubit final : public SendDocumentEmailCubit {
public:
    // The recipient starts as the given address; subject, body and attachments empty. storeUid
    // is the purchase order's store.
    SendReceivementToEmailCubit(Receivement receivement, QString storeUid, ReceivementRepository &repository,
                                QString recipientEmail, QObject *parent = nullptr);

    const Receivement &receivement() const { return receivement_; }
    const QString &storeUid() const { return storeUid_; }

    QCoro::Task<> onSendReceivementToEmail() { return onSendEmail(); }

private:
    Receivement receivement_;
    QString storeUid_;
};

} // namespace palvik
