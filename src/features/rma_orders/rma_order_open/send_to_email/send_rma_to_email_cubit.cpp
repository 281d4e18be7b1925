// The state holder of the RMA order's e-mail.
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_cubit.h"

#include "api/device_context.h"
#include "data/models/notification/email_notification_request.h"
#include "data/repository/rma_order_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

SendRMAToEmailState firstState(const RMAOrder &order, QString recipientEmail) {
    SendRMAToEmailState s;
    s.formData.recipientEmail = std::move(recipientEmail);
    s.formData.subject = order.reason;
    return s;
}

} // namespace

SendRMAToEmailCubit::SendRMAToEmailCubit(RMAOrder order, RMAOrderRepository &repository, QString recipientEmail,
                                         QObject *parent)
    : Cubit(firstState(order, std::move(recipientEmail)), parent), order_(std::move(order)),
      repository_(repository) {}

void SendRMAToEmailCubit::onFormDataChanged(EmailCreateFormData formData) {
    SendRMAToEmailState n = state().next();
    n.formData = std::move(formData);
    emit(std::move(n));
}

void SendRMAToEmailCubit::onIncludePDFToggled() {
    SendRMAToEmailState n = state().next();
    n.includePDF = !n.includePDF;
    emit(std::move(n));
}

QCoro::Task<> SendRMAToEmailCubit::onSendEmail() {
    if (state().sendEmailState.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    SendRMAToEmailState sending = state().next();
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
        const QString tenantUid = requireDeviceContext().tenantUid();
        co_await repository_.sendRMAOrderToSupplierByEmail(std::move(request), order_.rmaOrderUid, tenantUid);
    } catch (...) {
        failure = exceptionMessage(std::current_exception());
    }
    if (!self) co_return;
    SendRMAToEmailState done = state().next();
    done.sendEmailState = failure ? AsyncState<>::failed(*failure) : AsyncState<>::complete();
    emit(std::move(done));
}

} // namespace palvik
