// OrderDeliveryTile: one delivery or store pickup of the change-delivery dialog, worked by its own
// state holder. OrderDeliveryTileState is the part of that holder's state the dialog reads; each
// change of the tile hands out a fresh snapshot.
#pragma once

#include "core/date_time.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/warehouse/warehouse.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace palvik {

enum class OrderDeliverySaveStep { createDelivery, takeItemsOff, moveWarehouses, putItemsOn, saveDelivery, deleteDelivery, setCustomer };

class OrderDeliveryTileState {
public:
    virtual ~OrderDeliveryTileState() = default;

    // Lines join or leave, it is marked for deletion, warehouses change or its form changed.
    virtual bool isTouched() const = 0;
    virtual bool canSubmit() const = 0;
    virtual bool willBeDeleted() const = 0;
    // The ordered writes of a save.
    virtual QList<OrderDeliverySaveStep> saveSteps() const = 0;
    // The warehouse the tile delivers the line from, when the tile decides it.
    virtual std::optional<QString> warehouseOfItem(const OrderItem &line) const = 0;
    virtual bool useSameWarehouseForSelectedItems() const = 0;
    virtual QList<WarehouseAccess> validWarehouses() const = 0;
    virtual bool useDeliveryOptionsLookup() const = 0;
    virtual QList<OrderItem> joiningItems() const = 0;
    virtual QList<OrderItem> leavingItems() const = 0;
    virtual bool isPickup() const = 0;
    // The delivery its create step saved.
    virtual std::optional<OrderDelivery> savedDelivery() const = 0;
    virtual std::optional<DateTime> agreedPickupDate() const = 0;
};

using OrderDeliveryTileSnapshot = std::shared_ptr<const OrderDeliveryTileState>;

} // namespace palvik
