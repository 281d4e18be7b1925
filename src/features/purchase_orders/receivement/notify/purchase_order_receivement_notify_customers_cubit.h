// PurchaseOrderReceivementNotifyCustomersCubit: after a supplier's confirmation, one entry per
// customer order waiting for the confirmed goods that has a mobile number, the tenant's
// delivery-confirmation SMS template, the user's ticks, and one SMS request per ticked order.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/wrapped.h"
#include "data/models/order/order.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/receivement.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

class NotificationRepository;
class OrderRepository;
class TemplateRepository;

// The template the backend renders the message from.
inline constexpr const char *kSmsDeliveryConfirmationTemplate = "SMS_DELIVERY_CONFIRMATION";

struct OrderNotificationItem {
    Order order;
    NotificationInfo notificationInfo;
    // This order's reservations on the receivement's lines, in the order met.
    QList<OrderItemReservation> reservations;
    bool isNotified = false;

    // The same item, notified.
    OrderNotificationItem copyWith() const {
        OrderNotificationItem out = *this;
        out.isNotified = true;
        return out;
    }
    bool operator==(const OrderNotificationItem &) const = default;
};

struct PurchaseOrderReceivementNotifyCustomersState {
    AsyncState<> initStatus;
    std::vector<OrderNotificationItem> orderNotificationItems;
    QSet<QString> selectedOrderUids;
    QSet<QString> notifiedOrderUids;
    std::optional<QString> smsTemplate;
    AsyncState<> sendNotificationStatus;
    Receivement receivement;
    PurchaseOrder purchaseOrder;

    struct Changes {
        std::optional<AsyncState<>> initStatus;
        std::optional<std::vector<OrderNotificationItem>> orderNotificationItems;
        std::optional<QSet<QString>> selectedOrderUids;
        std::optional<QSet<QString>> notifiedOrderUids;
        std::optional<Wrapped<QString>> smsTemplate;
        std::optional<AsyncState<>> sendNotificationStatus;
    };
    PurchaseOrderReceivementNotifyCustomersState copyWith(const Changes &changes) const;

    // In list order.
    std::vector<OrderNotificationItem> selectedOrders() const;
    bool hasSelectedOrders() const { return !selectedOrderUids.isEmpty(); }
    bool hasSingleOrderSelected() const { return selectedOrderUids.size() == 1; }
    // One line per reservation found on the receivement and the purchase order: "SKU - name (Qty n)".
    QString getProductDetailsForOrder(const OrderNotificationItem &item) const;

    bool operator==(const PurchaseOrderReceivementNotifyCustomersState &) const = default;
};

class PurchaseOrderReceivementNotifyCustomersCubit final : public Cubit<PurchaseOrderReceivementNotifyCustomersState> {
    Q_OBJECT
public:
    using State = PurchaseOrderReceivementNotifyCustomersState;

    // Starts loading at once.
    PurchaseOrderReceivementNotifyCustomersCubit(NotificationRepository &notifications, OrderRepository &orders,
                                                 PurchaseOrder purchaseOrder, Receivement receivement,
                                                 TemplateRepository &templates, QObject *parent = nullptr);

    void onToggleOrderSelection(const QString &orderUid);
    void markOrderAsNotified(const QString &orderUid);
    // Each ticked order in turn; failures are counted, not stopping the rest.
    QCoro::Task<> sendNotifications();

private:
    QCoro::Task<> init();

    NotificationRepository &notifications_;
    OrderRepository &orders_;
    TemplateRepository &templates_;
    bool sending_ = false;
};

} // namespace palvik
