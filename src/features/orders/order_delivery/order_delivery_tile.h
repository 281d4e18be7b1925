// OrderDeliveryTile: one delivery or store pickup of the change-delivery dialog, worked by its own
// state holder. OrderDeliveryTileState is the part of that holder's state the dialog reads; each
// change of the tile hands out a fresh snapshot. OrderDeliveryTile is what the dialog's holder
// asks of a tile's holder: its snapshots, the lines' move, the save steps and the fresh order.
#pragma once

#include "core/date_time.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery.h"
#include "core/ui/dropdowns/warehouse_info.h"
#include "data/models/warehouse/warehouse.h"
#include "features/orders/order_delivery/order_delivery_move.h"
#include "features/orders/order_delivery/order_delivery_shared_data.h"

#include <QList>
#include <QString>
#include <memory>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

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
    // The warehouse the tile delivers from, when it has one.
    virtual std::optional<WarehouseInfo> warehouseInfo() const { return std::nullopt; }
};

using OrderDeliveryTileSnapshot = std::shared_ptr<const OrderDeliveryTileState>;

// What a tile starts from.
struct OrderDeliveryTileArgs {
    // None for a delivery or pickup to be created.
    std::optional<OrderDeliveryWithDetails> existing;
    bool isSelected = false;
    bool isNewPickup = false;
    OrderDeliveryMove move;
    OrderDeliverySharedData sharedData;
};

class OrderDeliveryTile {
public:
    virtual ~OrderDeliveryTile() = default;

    virtual OrderDeliveryTileSnapshot snapshot() const = 0;
    // Calls fn with every new snapshot until context is gone or the id is passed to
    // unlistenSnapshots.
    virtual int listenSnapshots(QObject *context, std::function<void(OrderDeliveryTileSnapshot)> fn) = 0;
    virtual void unlistenSnapshots(int id) = 0;
    virtual QCoro::Task<> loadTimeslots() = 0;
    // Nothing happens when both are unchanged.
    virtual void onChoiceChanged(bool isSelected, OrderDeliveryMove move) = 0;
    // Fails with the backend's error.
    virtual QCoro::Task<> onSaveStep(OrderDeliverySaveStep step) = 0;
    // The same shared data for the order as it now is.
    virtual void onSharedDataChanged(OrderDeliverySharedData sharedData) = 0;
    // Closes the holder and lets it go; it is not used after.
    virtual void dispose() = 0;
};

struct OrderDeliveryTileDisposer {
    void operator()(OrderDeliveryTile *tile) const {
        if (tile) tile->dispose();
    }
};
using OrderDeliveryTileHandle = std::unique_ptr<OrderDeliveryTile, OrderDeliveryTileDisposer>;

} // namespace palvik
