// Notifications of the demo tenant: the search over the SMS and e-mails sent for the store,
// newest first, a page at a time. The routes seed a history: SMS and e-mails of the store, one
// for a customer, an order and a purchase order, one still in progress with the provider's
// error, one failed, and enough plain ones for a second page.
#include "api/gen/general_notification_request_schema.h"
#include "api/gen/notification_list_response.h"
#include "api/gen/notification_search_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <algorithm>
#include <memory>

namespace palvik::devbackend {

namespace {

struct DemoNotification {
    api::NotificationResponseSchema record;
    QString storeUid;
    QString organizationUid;
};

using Notifications = std::shared_ptr<QList<DemoNotification>>;

api::NotificationResponseSchema notification(const QString &uid, api::MessageTypeENUM type, const QString &recipient,
                                             const QString &subject, const QString &message,
                                             api::NotificationStateENUM state, const DateTime &createdAt) {
    api::NotificationResponseSchema n;
    n.notificationUid = uid;
    n.messageType = type;
    n.recipient = recipient;
    n.subject = subject;
    n.message = message;
    n.state = state;
    n.createdAt = createdAt;
    n.lastModifiedAt = createdAt;
    return n;
}

Notifications seed(const DemoTenant &tenant) {
    auto list = std::make_shared<QList<DemoNotification>>();
    const DateTime start = DemoTenant::recordTime();
    int minute = 0;
    const auto add = [&](api::NotificationResponseSchema n) {
        n.createdAt = start.addSeconds(60LL * minute++);
        n.lastModifiedAt = n.createdAt;
        list->append({std::move(n), tenant.storeUid, tenant.organizationUid});
    };
    using T = api::MessageTypeENUM;
    using S = api::NotificationStateENUM;
    for (int i = 1; i <= 30; ++i)
        add(notification(QStringLiteral("dev-notification-%1").arg(i), T::sms, QStringLiteral("+47400000%1").arg(i, 2, 10, QLatin1Char('0')),
                         QString(), QStringLiteral("Your order is ready for pick-up (%1)").arg(i), S::complete, start));
    api::NotificationResponseSchema mail =
        notification(QStringLiteral("dev-notification-email"), T::email, QStringLiteral("kari@example.com"),
                     QStringLiteral("Your <b>receipt</b>"), QStringLiteral("Thank you for shopping.\nWelcome back!"),
                     S::complete, start);
    add(mail);
    api::NotificationResponseSchema customer =
        notification(QStringLiteral("dev-notification-customer"), T::sms, QStringLiteral("+4798765432"), QString(),
                     QStringLiteral("Hello from the store"), S::complete, start);
    if (!tenant.customers.isEmpty()) customer.customerUid = tenant.customers.first().customerUid;
    add(customer);
    api::NotificationResponseSchema order =
        notification(QStringLiteral("dev-notification-order"), T::sms, QStringLiteral("+4791234567"), QString(),
                     QStringLiteral("Your order has arrived"), S::complete, start);
    order.orderUid = QStringLiteral("dev-order-notified");
    add(order);
    api::NotificationResponseSchema purchase =
        notification(QStringLiteral("dev-notification-purchase-order"), T::email, QStringLiteral("orders@supplier.example"),
                     QStringLiteral("Purchase order"), QStringLiteral("Please find the order attached."), S::complete, start);
    purchase.purchaseOrderUid = QStringLiteral("dev-purchase-order-notified");
    add(purchase);
    api::NotificationResponseSchema failed =
        notification(QStringLiteral("dev-notification-failed"), T::sms, QStringLiteral("+4740000099"), QString(),
                     QStringLiteral("Reminder"), S::failed, start);
    failed.errorText = QStringLiteral("Number not in service");
    add(failed);
    api::NotificationResponseSchema uncertain =
        notification(QStringLiteral("dev-notification-in-progress"), T::sms, QStringLiteral("+4740000098"), QString(),
                     QStringLiteral("Your repair is done"), S::inProgress, start);
    uncertain.errorText = QStringLiteral("No delivery report from the operator");
    add(uncertain);
    return list;
}

bool matches(const DemoNotification &n, const api::NotificationSearchSchema &s) {
    const api::NotificationResponseSchema &r = n.record;
    if (s.messageType && r.messageType != *s.messageType) return false;
    if (s.organizationUid && n.organizationUid != *s.organizationUid) return false;
    if (s.storeUid && n.storeUid != *s.storeUid) return false;
    if (s.customerUid && r.customerUid != *s.customerUid) return false;
    if (s.orderUid && r.orderUid != *s.orderUid) return false;
    if (s.purchaseOrderUid && r.purchaseOrderUid != *s.purchaseOrderUid) return false;
    if (s.fromDateTime && r.createdAt.microsecondsSinceEpoch() < s.fromDateTime->microsecondsSinceEpoch()) return false;
    if (s.toDateTime && r.createdAt.microsecondsSinceEpoch() > s.toDateTime->microsecondsSinceEpoch()) return false;
    const QString query = s.query.value_or(QString()).trimmed();
    if (query.isEmpty()) return true;
    return r.recipient.contains(query, Qt::CaseInsensitive) || r.message.contains(query, Qt::CaseInsensitive) ||
           r.subject.contains(query, Qt::CaseInsensitive);
}

} // namespace

void addNotificationRoutes(DevBackend &backend) {
    const Notifications notifications = seed(backend.tenant());
    backend.serve<api::NotificationSearchSchema>(
        "searchNotifications", [notifications](const Call &call, const api::NotificationSearchSchema &search) {
            const PageRequest page = pageOf(call, 30);
            QList<const DemoNotification *> hits;
            for (const DemoNotification &n : std::as_const(*notifications))
                if (matches(n, search)) hits << &n;
            // Newest first, whatever the sort field: the stand-in knows only the creation time.
            std::stable_sort(hits.begin(), hits.end(), [](const DemoNotification *a, const DemoNotification *b) {
                return a->record.createdAt.microsecondsSinceEpoch() > b->record.createdAt.microsecondsSinceEpoch();
            });
            api::NotificationListResponse answer;
            for (qint64 i = page.offset(); i < hits.size() && i < page.offset() + page.size; ++i)
                answer.items << hits[i]->record;
            answer.paging = pagingOf(hits.size(), page.number, page.size);
            return ok(answer);
        });

    // The backend fills a named template itself; the stand-in keeps the record where the search
    // finds it, so a send whose answer was lost can be looked for.
    DevBackend *owner = &backend;
    backend.serve<api::GeneralNotificationRequestSchema>(
        "sendNotification", [owner, notifications](const Call &call, const api::GeneralNotificationRequestSchema &body) {
            if (body.recipient.value_or(QString()).isEmpty()) return badRequest(QStringLiteral("recipient is missing"));
            DemoTenant &tenant = owner->tenant();
            api::NotificationResponseSchema n;
            n.notificationUid = tenant.newUid(QStringLiteral("notification"));
            if (body.messageType) n.messageType = *body.messageType;
            n.recipient = *body.recipient;
            n.subject = body.subject.value_or(QString());
            n.message = body.message.value_or(QString());
            n.customerUid = body.customerUid.value_or(QString());
            n.orderUid = body.orderUid.value_or(QString());
            n.purchaseOrderUid = body.purchaseOrderUid.value_or(QString());
            n.createdAt = owner->clock().nowUtc();
            n.lastModifiedAt = n.createdAt;
            const QString store = call.param("storeUid").isEmpty() ? tenant.storeUid : call.param("storeUid");
            notifications->append({n, store, tenant.organizationUid});
            return ok(n);
        });
}

} // namespace palvik::devbackend
