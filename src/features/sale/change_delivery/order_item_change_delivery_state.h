// OrderItemChangeDeliveryState: the change-delivery dialog of the sale, for one or several lines
// of the open order — how they leave the store, where they come from, from which warehouse, with
// which serial numbers — and every rule derived from it. The derived values are pure: none reads
// the backend or changes anything.
#pragma once

#include "core/async_data.h"
#include "core/wrapped.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/order.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/supply_forecast_item.h"
#include "data/models/stock/stock.h"
#include "features/orders/order_delivery/order_delivery_shared_data.h"
#include "features/orders/order_delivery/order_delivery_tile.h"
#include "features/sale/change_delivery/change_delivery_result.h"
#include "features/sale/change_delivery/order_item_purchase_selection.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {

// Tile keys: an address delivery's uid, the empty text for a new delivery, a pickup's uid, or
// newPickupTileKey for a pickup to be created (order_delivery_move.h).

// How the lines leave, in the order the dialog offers them.
enum class DeliverOutOption { deliverOutNow, pickedUpLater, deliverToAddress };

enum class ItemSource { warehouse, purchase };

// The mark chips colour by position: joins green, leaves red, changes amber.
enum class ChangeDeliveryItemMarkType { joins, leaves, changes };

// Where one line is to be, or was when the dialog opened.
struct OrderItemDeliveryChange {
    DeliverOutOption deliverOutOption = DeliverOutOption::deliverOutNow;
    QString warehouseUid;
    std::optional<OrderItemPurchaseSelection> purchaseSelection;
    // Empty for no address delivery.
    QString deliveryUid;
    bool createNewDelivery = false;
    // Empty for no pickup.
    QString pickupDeliveryUid;

    bool operator==(const OrderItemDeliveryChange &) const = default;

    // The line's current situation among the order's address deliveries and pickups; a line
    // without a warehouse counts as in defaultWarehouseUid.
    static OrderItemDeliveryChange fromOrderItem(const QList<OrderDeliveryWithDetails> &deliveries,
                                                 const OrderItem &line,
                                                 const QList<OrderDeliveryWithDetails> &pickups,
                                                 const QString &defaultWarehouseUid);
};

// The one distinct value of values; none for no value or several distinct ones.
template <typename T> std::optional<T> commonValue(const QList<T> &values) {
    if (values.isEmpty()) return std::nullopt;
    for (const T &v : values)
        if (!(v == values.first())) return std::nullopt;
    return values.first();
}

// A warehouse choice is missing only while warehouses are shown: while the list is not loaded, or
// when a loaded, non-empty list does not hold the chosen one.
bool isListedWarehouseMissing(bool listLoaded, const QList<QString> &listedUids, bool showWarehouses,
                              const QString &warehouseUid);
// The supply forecast is shown for lines collected later on a purchase request.
bool showEstimatedDateToStore(DeliverOutOption option, bool forecastLoaded, bool isRequest);

// Complete with the dialog's answer (or none); failed with the report of every task.
using ChangeDeliverySubmission = AsyncState<OrderItemChangeDeliveryResult, QList<ChangeDeliveryTaskResult>>;

struct OrderItemChangeDeliveryState {
    // Never change after the start.
    Order order;
    QList<OrderItem> orderItems;
    // The order's deliveries with an address, as the sale passed them.
    QList<OrderDeliveryWithDetails> deliveries;
    QHash<QString, OrderItemDeliveryChange> initialChanges;

    DeliverOutOption deliverOutOption = DeliverOutOption::pickedUpLater;
    // False while the lines disagree and nothing is chosen.
    bool isDeliverOutOptionChosen = false;
    ItemSource itemSource = ItemSource::warehouse;
    QString warehouseUid;
    std::optional<OrderItemPurchaseSelection> purchaseSelection;
    QString deliveryUid;
    bool createNewDelivery = false;
    // Never changes after the start.
    QList<OrderDeliveryWithDetails> storePickups;
    QString pickupDeliveryUid;
    bool createNewPickup = false;
    // An existing pickup, a new one, or no agreed pickup.
    bool isPickupChosen = false;
    AsyncData<QList<WarehouseStockDetails>> warehouseStockDetails;
    AsyncData<SupplyForecastItem> supplyForecastItem;
    AsyncData<OrderDeliverySharedData> sharedData;
    // Tile key to the tile's latest state; empty until the shared data is loaded.
    QHash<QString, OrderDeliveryTileSnapshot> tileStates;
    // One-shot: next() sets it back to idle.
    ChangeDeliverySubmission submission;
    QHash<QString, QString> serialnumbers;
    QHash<QString, QString> serialnumberErrors;
    QSet<QString> serialnumberChecksInProgress;
    bool hasSavedPartially = false;
    // A purchase order line per line, when lines were matched one by one.
    QHash<QString, OrderItemPurchaseSelection> purchaseSelectionsByItem;
    std::optional<PurchaseOrder> obtainedPurchaseOrder;
    // Lines added to the obtained purchase order and reserved on it.
    QSet<QString> itemsOnObtainedPurchaseOrder;
    // Lines added to the obtained purchase order whose reservation is not written yet, to the
    // purchase order line.
    QHash<QString, QString> unreservedPurchaseOrderItems;

    bool operator==(const OrderItemChangeDeliveryState &) const = default;

    static OrderItemChangeDeliveryState initial(QList<OrderDeliveryWithDetails> deliveries, Order order,
                                                QList<OrderItem> orderItems,
                                                QList<OrderDeliveryWithDetails> storePickups,
                                                const QString &defaultWarehouseUid);
    OrderItemChangeDeliveryState next() const;

    // Tiles.
    std::optional<QString> selectedTileKey() const;
    OrderDeliveryTileSnapshot selectedTileState() const;
    QList<OrderDeliveryWithDetails> pickups() const;
    QString deliveryLabel(const QString &key) const;
    QList<QString> touchedTileKeys() const;
    QList<QString> leavingTileKeys() const;

    // The lines.
    bool isStockProduct() const;
    QList<OrderItem> purchasableOrderItems() const;
    QList<OrderItem> notPurchasableOrderItems() const;
    bool isReturn() const;
    WarehouseAccessRoleENUM accessRole() const;
    bool isFromPurchase() const;
    bool isPurchased(const OrderItem &line) const;
    bool showSerialnumberField(const OrderItem &line) const;
    QString serialnumberOf(const OrderItem &line) const;
    bool serialnumberChanged(const OrderItem &line) const;

    // What the dialog offers.
    std::optional<OrderItem> itemNotAllowedToDeliverOutNow() const;
    bool isDeliverOutNowAllowed() const { return !itemNotAllowedToDeliverOutNow(); }
    QList<DeliverOutOption> deliverOutOptions() const;
    bool showItemSource() const;
    bool showWarehouses() const;
    bool showWarehouseDropdown() const;
    QList<WarehouseAccess> fraWarehouses() const;
    bool isFraWarehouseLockedByTile() const;
    bool isWarehouseChoiceMissing() const;
    bool showWarehouseStock() const;
    bool noWarehousesHaveStock() const;
    QList<WarehouseStockDetails> warehouseStockDetailsOrderStore() const;
    QList<WarehouseStockDetails> warehouseStockDetailsOtherStores() const;
    std::optional<SupplyForecastItem> estimatedDateToStoreForecast() const;

    // What a save will write.
    OrderItemDeliveryChange change() const;
    OrderItemDeliveryChange initialChangeOf(const OrderItem &line) const;
    std::optional<OrderItemPurchaseSelection> purchaseSelectionFor(const OrderItem &line) const;
    QString effectiveWarehouseUidOf(const OrderItem &line) const;
    bool itemChanges(const OrderItem &line) const;
    bool hasChanges() const;
    std::optional<OrderItemPurchaseSelectionKind> pendingPurchaseOrderKind() const;
    static bool canStartSubmission(const ChangeDeliverySubmission &submission);
    bool canSubmit() const;

private:
    bool isPickupTile(const QString &key) const;
};

} // namespace palvik
