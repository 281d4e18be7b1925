// The notify-customers state holder: the orders of the receivement's reservations with their
// mobile numbers, the SMS template, the ticks, and sending one order after the other.
#include "features/purchase_orders/receivement/notify/purchase_order_receivement_notify_customers_cubit.h"

#include "api/device_context.h"
#include "data/models/notification/notification_create_request.h"
#include "data/models/template/transaction_template_response.h"
#include "data/repository/notification_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/template_repository.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"
#include "l10n/unreported_exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

const QString kNotifyLogName = QStringLiteral("PurchaseOrderReceivementNotifyCustomersCubit");

// Reservations of one order each, orders in first-seen order.
QList<std::pair<QString, QList<OrderItemReservation>>> reservationsByOrder(const Receivement &receivement) {
    QList<std::pair<QString, QList<OrderItemReservation>>> groups;
    for (const ReceivementItem &item : receivement.items)
        for (const OrderItemReservation &r : item.reservations) {
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == r.orderUid; });
            if (it == groups.end())
                groups.append({r.orderUid, {r}});
            else
                it->second << r;
        }
    return groups;
}

} // namespace

PurchaseOrderReceivementNotifyCustomersState
PurchaseOrderReceivementNotifyCustomersState::copyWith(const Changes &c) const {
    PurchaseOrderReceivementNotifyCustomersState s = *this;
    if (c.initStatus) s.initStatus = *c.initStatus;
    if (c.orderNotificationItems) s.orderNotificationItems = *c.orderNotificationItems;
    if (c.selectedOrderUids) s.selectedOrderUids = *c.selectedOrderUids;
    if (c.notifiedOrderUids) s.notifiedOrderUids = *c.notifiedOrderUids;
    s.smsTemplate = applyWrapped(smsTemplate, c.smsTemplate);
    if (c.sendNotificationStatus) s.sendNotificationStatus = *c.sendNotificationStatus;
    return s;
}

std::vector<OrderNotificationItem> PurchaseOrderReceivementNotifyCustomersState::selectedOrders() const {
    std::vector<OrderNotificationItem> out;
    for (const OrderNotificationItem &item : orderNotificationItems)
        if (selectedOrderUids.contains(item.order.orderUid)) out.push_back(item);
    return out;
}

QString PurchaseOrderReceivementNotifyCustomersState::getProductDetailsForOrder(const OrderNotificationItem &item) const {
    const AppLocalizations &t = AppLocalizations::current();
    QStringList lines;
    for (const OrderItemReservation &reservation : item.reservations) {
        const ReceivementItem *onReceivement = nullptr;
        for (const ReceivementItem &r : receivement.items) {
            const bool holds = std::any_of(r.reservations.cbegin(), r.reservations.cend(), [&](const OrderItemReservation &x) {
                return x.orderItemUid == reservation.orderItemUid;
            });
            if (holds) {
                onReceivement = &r;
                break;
            }
        }
        if (!onReceivement) continue;
        const PurchaseOrderItem *line = nullptr;
        for (const PurchaseOrderItem &l : purchaseOrder.items)
            if (l.purchaseOrderItemUid == onReceivement->purchaseOrderItemUid) {
                line = &l;
                break;
            }
        if (!line) continue;
        lines << line->productSku + QStringLiteral(" - ") + line->productName + QStringLiteral(" (") + t.qty() +
                     u' ' + QString::number(reservation.quantity / 100) + u')';
    }
    return lines.isEmpty() ? t.noProductDetailsAvailable() : lines.join(u'\n');
}

PurchaseOrderReceivementNotifyCustomersCubit::PurchaseOrderReceivementNotifyCustomersCubit(
    NotificationRepository &notifications, OrderRepository &orders, PurchaseOrder purchaseOrder, Receivement receivement,
    TemplateRepository &templates, QObject *parent)
    : Cubit(State{.receivement = std::move(receivement), .purchaseOrder = std::move(purchaseOrder)}, parent),
      notifications_(notifications), orders_(orders), templates_(templates) {
    init();
}

QCoro::Task<> PurchaseOrderReceivementNotifyCustomersCubit::init() {
    QPointer<PurchaseOrderReceivementNotifyCustomersCubit> self(this);
    emit(state().copyWith({.initStatus = AsyncState<>::inProgress()}));
    try {
        const auto groups = reservationsByOrder(state().receivement);
        if (groups.isEmpty()) {
            emit(state().copyWith({.initStatus = AsyncState<>::complete(),
                                   .orderNotificationItems = std::vector<OrderNotificationItem>{}}));
            co_return;
        }
        const QString tenantUid = requireDeviceContext().tenantUid();
        const QString storeUid = requireDeviceContext().storeUid();
        std::vector<OrderNotificationItem> items;
        for (const auto &[orderUid, reservations] : groups) {
            std::optional<Order> order;
            try {
                order = co_await orders_.getOrder(orderUid, storeUid, tenantUid);
            } catch (...) {
                developerLog(QStringLiteral("order %1: %2").arg(orderUid, unreportedExceptionMessage(std::current_exception())),
                             kNotifyLogName);
            }
            if (!self) co_return;
            if (!order) continue;
            const std::optional<NotificationInfo> info = order->notificationInfo();
            if (!info) continue;
            items.push_back({*order, *info, reservations, false});
        }
        std::optional<QString> smsTemplate;
        try {
            const TransactionTemplateListResponse templates = co_await templates_.listTransactionTemplates(tenantUid);
            if (!self) co_return;
            for (const TransactionTemplateResponse &t : templates.items)
                if (t.type == QLatin1String(kSmsDeliveryConfirmationTemplate)) {
                    smsTemplate = t.template_;
                    break;
                }
        } catch (...) {
            developerLog(QStringLiteral("templates: ") + unreportedExceptionMessage(std::current_exception()),
                         kNotifyLogName);
        }
        if (!self) co_return;
        emit(state().copyWith({.initStatus = AsyncState<>::complete(),
                               .orderNotificationItems = std::move(items),
                               .smsTemplate = wrapped(smsTemplate)}));
    } catch (...) {
        if (self) emit(state().copyWith({.initStatus = AsyncState<>::failed(exceptionMessage(std::current_exception()))}));
    }
}

void PurchaseOrderReceivementNotifyCustomersCubit::onToggleOrderSelection(const QString &orderUid) {
    QSet<QString> selected = state().selectedOrderUids;
    if (!selected.remove(orderUid)) selected.insert(orderUid);
    emit(state().copyWith({.selectedOrderUids = selected}));
}

void PurchaseOrderReceivementNotifyCustomersCubit::markOrderAsNotified(const QString &orderUid) {
    QSet<QString> notified = state().notifiedOrderUids;
    notified.insert(orderUid);
    std::vector<OrderNotificationItem> items = state().orderNotificationItems;
    for (OrderNotificationItem &item : items)
        if (item.order.orderUid == orderUid) item = item.copyWith();
    emit(state().copyWith({.orderNotificationItems = std::move(items), .notifiedOrderUids = notified}));
}

QCoro::Task<> PurchaseOrderReceivementNotifyCustomersCubit::sendNotifications() {
    const std::vector<OrderNotificationItem> selected = state().selectedOrders();
    // A send that runs already holds the ticks; a second one would text the same customers twice.
    if (selected.empty() || sending_) co_return;
    QPointer<PurchaseOrderReceivementNotifyCustomersCubit> self(this);
    sending_ = true;
    emit(state().copyWith({.sendNotificationStatus = AsyncState<>::inProgress()}));
    QSet<QString> notified = state().notifiedOrderUids;
    int failed = 0;
    QString tenantUid, storeUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        storeUid = requireDeviceContext().storeUid();
    } catch (...) {
        failed = int(selected.size());
    }
    const QString purchaseOrderUid = state().purchaseOrder.purchaseOrderUid;
    const QString receivementUid = state().receivement.receivementUid;
    for (const OrderNotificationItem &item : selected) {
        if (tenantUid.isEmpty()) break;
        NotificationCreateRequest request;
        request.messageType = MessageTypeENUM::sms;
        request.recipient = item.notificationInfo.mobile;
        request.templateType = QString::fromLatin1(kSmsDeliveryConfirmationTemplate);
        request.customerUid = item.notificationInfo.customerUid;
        request.orderUid = item.order.orderUid;
        request.purchaseOrderUid = purchaseOrderUid;
        request.receivementUid = receivementUid;
        bool sent = false;
        try {
            co_await notifications_.sendNotification(request, storeUid, tenantUid);
            sent = true;
        } catch (...) {
            developerLog(QStringLiteral("send to order %1: %2")
                             .arg(item.order.orderUid, unreportedExceptionMessage(std::current_exception())),
                         kNotifyLogName);
        }
        if (!self) co_return;
        if (sent)
            notified.insert(item.order.orderUid);
        else
            ++failed;
    }
    sending_ = false;
    std::vector<OrderNotificationItem> items = state().orderNotificationItems;
    for (OrderNotificationItem &item : items)
        if (notified.contains(item.order.orderUid) && !item.isNotified) item = item.copyWith();
    const AppLocalizations &t = AppLocalizations::current();
    AsyncState<> outcome = AsyncState<>::complete();
    if (failed == 1) outcome = AsyncState<>::failed(t.failedToSendNotificationSms());
    if (failed > 1) outcome = AsyncState<>::failed(t.failedToSendNotifications(failed));
    emit(state().copyWith({.orderNotificationItems = std::move(items),
                           .selectedOrderUids = QSet<QString>{},
                           .notifiedOrderUids = notified,
                           .sendNotificationStatus = outcome}));
    emit(state().copyWith({.sendNotificationStatus = AsyncState<>::idle()}));
}

} // namespace palvik
