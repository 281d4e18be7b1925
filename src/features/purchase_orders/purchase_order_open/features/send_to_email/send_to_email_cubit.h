// SendToEmailCubit: the e-mail of a purchase order to one address: the typed address and the
// send, which has the backend render and send the purchase order.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseRepository;

struct SendToEmailState {
    std::optional<QString> email;
    // One-shot: back to idle on every other change.
    AsyncState<> sendEmailState;

    SendToEmailState next() const {
        SendToEmailState n = *this;
        n.sendEmailState = {};
        return n;
    }
    bool operator==(const SendToEmailState &) const = default;
};

class SendToEmailCubit final : public Cubit<SendToEmailState> {
public:
    SendToEmailCubit(PurchaseOrder purchaseOrder, PurchaseRepository &repository,
                     std::optional<QString> email, QObject *parent = nullptr);

    const PurchaseOrder &purchaseOrder() const { return purchaseOrder_; }

    void onEmailChanged(QString text);
    // Ignored while a send runs. A send whose answer was lost is reported as failed and never
    // repeated here: the backend cannot tell whether it went, so the user decides.
    QCoro::Task<> onSendEmail();

private:
    PurchaseOrder purchaseOrder_;
    PurchaseRepository &repository_;
};

} // namespace palvik
