// The state holder of the purchase order's e-mail.
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_to_email_cubit.h"

#include "api/device_context.h"
#include "data/repository/purchase_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

SendToEmailCubit::SendToEmailCubit(PurchaseOrder purchaseOrder, PurchaseRepository &repository,
                                   std::optional<QString> email, QObject *parent)
    : Cubit(SendToEmailState{std::move(email), {}}, parent), purchaseOrder_(std::move(purchaseOrder)),
      repository_(repository) {}

void SendToEmailCubit::onEmailChanged(QString text) {
    SendToEmailState n = state().next();
    n.email = std::move(text);
    emit(std::move(n));
}

QCoro::Task<> SendToEmailCubit::onSendEmail() {
    if (state().sendEmailState.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    SendToEmailState sending = state().next();
    sending.sendEmailState = AsyncState<>::inProgress();
    emit(sending);
    std::optional<QString> failure;
    try {
        QString tenantUid = requireDeviceContext().tenantUid();
        QString email = sending.email.value_or(QString());
        QString purchaseOrderUid = purchaseOrder_.purchaseOrderUid;
        QString storeUid = purchaseOrder_.storeUid;
        co_await repository_.sendPurchaseOrderEmail(std::move(email), std::move(purchaseOrderUid),
                                                    std::move(storeUid), std::move(tenantUid));
    } catch (...) {
        failure = exceptionMessage(std::current_exception());
    }
    if (!self) co_return;
    SendToEmailState done = state().next();
    done.sendEmailState = failure ? AsyncState<>::failed(*failure) : AsyncState<>::complete();
    emit(std::move(done));
}

} // namespace palvik
