// The save of the change-delivery dialog as tasks, their outcome, and what the dialog answers the
// sale with.
#pragma once

#include "data/models/order/order.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/orders/order_delivery/order_delivery_tile.h"
#include "features/sale/sale_state.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace palvik {

// One save step of one tile.
struct ChangeDeliveryTileTask {
    QString tileKey;
    OrderDeliverySaveStep step = OrderDeliverySaveStep::createDelivery;
    // The tile's label when the task list was built.
    QString deliveryLabel;
    bool isNew = false;
    bool isPickup = false;
    // The lines the step concerns.
    QList<QString> itemNames;

    bool operator==(const ChangeDeliveryTileTask &) const = default;
};

// The write of one order line.
struct ChangeDeliveryItemTask {
    QString orderItemUid;
    QString name;

    bool operator==(const ChangeDeliveryItemTask &) const = default;
};

using ChangeDeliveryTask = std::variant<ChangeDeliveryTileTask, ChangeDeliveryItemTask>;

enum class ChangeDeliveryTaskStatus { done, failed, notRun };

struct ChangeDeliveryTaskResult {
    ChangeDeliveryTask task;
    ChangeDeliveryTaskStatus status = ChangeDeliveryTaskStatus::notRun;
    // The user's text of the failure, on the failed task only.
    std::optional<QString> error;

    bool operator==(const ChangeDeliveryTaskResult &) const = default;
};

struct OrderItemChangeDeliveryResult {
    // The order after the save; none when reading it failed or a closed dialog reports an
    // earlier failed save.
    std::optional<Order> order;
    // One per line written with a purchase selection of its own.
    QList<OrderLineUpdateResultData> itemResults;
    // Created or chosen during the save, for the sale to open.
    std::optional<PurchaseOrder> purchaseOrder;

    bool operator==(const OrderItemChangeDeliveryResult &) const = default;
};

} // namespace palvik
