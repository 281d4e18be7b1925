// The SMS sending state holder.
#include "features/notifications/create_sms/create_sms_notification_cubit.h"

#include "api/device_context.h"
#include "core/time_source.h"
#include "core/write_outcome.h"
#include "data/models/notification/notification_create_request.h"
#include "data/repository/notification_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>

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
        unanswered_.clear();
        reachedMessage_ = message.message;
        reachedLinks_ = links;
    }
    emit({AsyncState<>::inProgress()});
    QString sending;
    DateTime sentAt;
    try {
        const DeviceContext &device = requireDeviceContext();
        const QString tenantUid = device.tenantUid();
        const QString storeUid = device.storeUid();
        for (const QString &recipient : message.recipients) {
            if (reached_.contains(recipient)) continue;
            if (unanswered_.contains(recipient)) {
                NotificationSearchSchema search;
                search.messageType = MessageTypeENUM::sms;
                search.storeUid = storeUid;
                search.fromDateTime = unanswered_.value(recipient);
                search.query = recipient;
                if (links.customerUid && !links.customerUid->isEmpty()) search.customerUid = links.customerUid;
                if (links.orderUid && !links.orderUid->isEmpty()) search.orderUid = links.orderUid;
                if (links.purchaseOrderUid && !links.purchaseOrderUid->isEmpty())
                    search.purchaseOrderUid = links.purchaseOrderUid;
                const std::optional<QString> sortBy = QStringLiteral("createdAt");
                auto read = repository_.searchNotifications(search, 1, sortBy, tenantUid);
                const NotificationListResponse page = co_await std::move(read);
                if (!self) co_return;
                unanswered_.remove(recipient);
                const bool sent = std::any_of(page.items.begin(), page.items.end(), [&](const Notification &n) {
                    return n.recipient == recipient && n.message == message.message;
                });
                if (sent) {
                    reached_ << recipient;
                    continue;
                }
            }
            NotificationCreateRequest request;
            request.messageType = MessageTypeENUM::sms;
            request.recipient = recipient;
            request.message = message.message;
            request.customerUid = links.customerUid;
            request.orderUid = links.orderUid;
            request.purchaseOrderUid = links.purchaseOrderUid;
            request.receivementUid = links.receivementUid;
            sending = recipient;
            // Some slack for the backend's clock when the send is looked for.
            sentAt = TimeSource::current().nowUtc().addSeconds(-120);
            co_await repository_.sendNotification(std::move(request), storeUid, tenantUid);
            if (!self) co_return;
            sending.clear();
            reached_ << recipient;
        }
    } catch (...) {
        if (!self) co_return;
        if (!sending.isEmpty() && isWriteOutcomeUnknown(std::current_exception())) unanswered_.insert(sending, sentAt);
        const QString text = exceptionMessage(std::current_exception());
        if (self) emit({AsyncState<>::failed(text)});
        co_return;
    }
    if (self) emit({AsyncState<>::complete()});
}

} // namespace palvik
