// The SMS sending state holder.
#include "features/notifications/create_sms/create_sms_notification_cubit.h"

#include "api/device_context.h"
#include "data/models/notification/notification_create_request.h"
#include "data/repository/notification_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

CreateSmsNotificationCubit::CreateSmsNotificationCubit(NotificationRepository &repository, QObject *parent)
    : Cubit(CreateSmsNotificationState{}, parent), repository_(repository) {}

QCoro::Task<> CreateSmsNotificationCubit::onSendCustomerSMSMessage(CustomerMessage message,
                                                                   SmsNotificationLinks links) {
    if (state().state.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    // Another text or other links make it a new message that everyone gets.
    if (message.message != reachedMessage_ || links != reachedLinks_) {
        reached_.clear();
        reachedMessage_ = message.message;
        reachedLinks_ = links;
    }
    emit({AsyncState<>::inProgress()});
    try {
        const DeviceContext &device = requireDeviceContext();
        const QString tenantUid = device.tenantUid();
        const QString storeUid = device.storeUid();
        for (const QString &recipient : message.recipients) {
            if (reached_.contains(recipient)) continue;
            NotificationCreateRequest request;
            request.messageType = MessageTypeENUM::sms;
            request.recipient = recipient;
            request.message = message.message;
            request.customerUid = links.customerUid;
            request.orderUid = links.orderUid;
            request.purchaseOrderUid = links.purchaseOrderUid;
            request.receivementUid = links.receivementUid;
            co_await repository_.sendNotification(std::move(request), storeUid, tenantUid);
            if (!self) co_return;
            reached_ << recipient;
        }
    } catch (...) {
        const QString text = exceptionMessage(std::current_exception());
        if (self) emit({AsyncState<>::failed(text)});
        co_return;
    }
    if (self) emit({AsyncState<>::complete()});
}

} // namespace palvik
