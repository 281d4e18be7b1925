// DeliveryServices: what other areas use of the sale delivery area (the change-delivery dialog
// of the sale). The default opens the registry's placeholder and answers none until the
// delivery area installs its own; tests install recording fakes.
#pragma once

#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"
#include "features/sale/change_delivery/change_delivery_result.h"
#include "features/sale/sale_state.h"

#include <QList>
#include <QSet>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

class QWidget;

namespace palvik {

struct OrderItemChangeDeliveryDialogArgs {
    QList<OrderDeliveryWithDetails> deliveries;
    // The lines of the selection that may not have an item flow, and why.
    QList<std::pair<OrderItem, DeliveryNotAllowedReason>> refused;
    Order order;
    QList<OrderItem> orderItems;
    QList<OrderDeliveryWithDetails> storePickupDeliveries;
};

// Not delivered yet, or holding one of the lines (by their delivery uids).
bool isDeliveryShown(const OrderDelivery &delivery, const QSet<QString> &deliveryUids);

class DeliveryServices {
public:
    virtual ~DeliveryServices() = default;

    // None when closed.
    virtual QCoro::Task<std::optional<OrderItemChangeDeliveryResult>>
    openOrderItemChangeDeliveryDialog(QWidget *from, OrderItemChangeDeliveryDialogArgs args);

    // Offers to write the customer address on the deliveries; completes when it closed.
    virtual QCoro::Task<> openSetCustomerAddressAsDeliveryAddressDialog(QWidget *from, OrderAddress customerAddress,
                                                                        QList<OrderDeliveryWithDetails> deliveries);

    // The installed services, or nullptr. The caller keeps ownership.
    static DeliveryServices *current();
    static void install(DeliveryServices *services);
    // The installed services, else the placeholders.
    static DeliveryServices &get();
};

// The sale delivery area's own dialogs.
class DeliveryServicesImpl : public DeliveryServices {
public:
    // Takes itself out when it is still the installed one.
    ~DeliveryServicesImpl() override;
    QCoro::Task<std::optional<OrderItemChangeDeliveryResult>>
    openOrderItemChangeDeliveryDialog(QWidget *from, OrderItemChangeDeliveryDialogArgs args) override;
    QCoro::Task<> openSetCustomerAddressAsDeliveryAddressDialog(QWidget *from, OrderAddress customerAddress,
                                                                QList<OrderDeliveryWithDetails> deliveries) override;
};

} // namespace palvik
