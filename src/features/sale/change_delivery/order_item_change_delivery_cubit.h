// OrderItemChangeDeliveryCubit: the state holder of the sale's change-delivery dialog. It loads
// what the dialog needs, keeps one delivery tile holder per tile in step with the cashier's
// choices, checks serial numbers, and saves the dialog as an ordered list of writes.
#pragma once

#include "core/cubit.h"
#include "features/sale/change_delivery/change_delivery_tasks.h"
#include "features/sale/change_delivery/order_item_change_delivery_state.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerRepository;
class DeliveryRepository;
class OrderRepository;
class ProductRepository;
class PurchaseRepository;
class StockRepository;
class TimeslotRepository;
class WarehouseRepository;

struct ChangeDeliveryRepositories {
    CustomerRepository &customers;
    DeliveryRepository &deliveries;
    OrderRepository &orders;
    ProductRepository &products;
    PurchaseRepository &purchases;
    StockRepository &stock;
    TimeslotRepository &timeslots;
    WarehouseRepository &warehouses;
};

struct OrderItemChangeDeliveryArgs {
    // The order's address deliveries and store pickups to show.
    QList<OrderDeliveryWithDetails> deliveries;
    Order order;
    QList<OrderItem> orderItems;
    QList<OrderDeliveryWithDetails> storePickups;
};

// A delivered delivery is shown only when it holds one of the lines (deliveryUids).
bool isDeliveryShown(const OrderDelivery &delivery, const QList<QString> &deliveryUids);
// The warehouse after the selected tile changed what it allows.
QString fraWarehouseAfterTileChange(const QList<QString> &allowedUids, bool lockedByTile,
                                    const QString &current);
// The only pickup not collected yet; empty for none or several.
QString pickupToPreselect(const QList<OrderDeliveryWithDetails> &pickups);
// The latest confirmed date over the products' first items; none when a product lacks one.
std::optional<SupplyForecastItem> latestSupplyForecast(const QList<SupplyForecastItem> &items,
                                                       const QList<QString> &productUids);

class OrderItemChangeDeliveryCubit : public Cubit<OrderItemChangeDeliveryState> {
public:
    // Starts the warehouse, supply forecast and shared data loads side by side.
    OrderItemChangeDeliveryCubit(OrderItemChangeDeliveryArgs args, ChangeDeliveryRepositories repositories,
                                 QObject *parent = nullptr);
    ~OrderItemChangeDeliveryCubit() override;

    QCoro::Task<> onLoadSharedData();
    QCoro::Task<> onLoadWarehouses();

    void onDeliverOutOptionChanged(DeliverOutOption option);
    void onItemSourceChanged(ItemSource source);
    void onPurchaseSelected(OrderItemPurchaseSelection selection,
                            QHash<QString, OrderItemPurchaseSelection> selectionsByItem);
    void onDeliverySelected(const QString &deliveryUid);
    void onCreateNewDeliverySelected();
    void onPickupSelected(const QString &pickupDeliveryUid);
    void onNewPickupSelected();
    void onNoAgreedPickupSelected();
    void onWarehouseChanged(const QString &warehouseUid);

    void onSerialnumberChanged(const QString &orderItemUid, const QString &text);
    QCoro::Task<> onSerialnumberValidated(QString orderItemUid);
    // True when the dialog may be saved.
    QCoro::Task<bool> onValidated();

    // purchaseOrder: the one created or chosen for a pending purchase order, else none.
    QCoro::Task<> onSubmitted(std::optional<PurchaseOrder> purchaseOrder);
    QCoro::Task<> onReloadAfterFailedSave();

    // The tile's holder, or nullptr.
    OrderDeliveryTile *tileCubit(const QString &key) const;
    // Closes the tiles, then itself.
    void close();

private:
    struct SerialCheckResult {
        std::optional<QString> error;
        QString serialnumber;
        QString warehouseUid;
    };

    // The next state to emit: one-shot outcomes back to idle, a running save kept.
    OrderItemChangeDeliveryState working() const;
    QList<OrderItem> freshOrderItems() const;
    std::optional<OrderItem> freshOrderItem(const QString &uid) const;
    OrderDeliveryMove moveFor(const QString &key) const;
    void closeTiles();
    void onTileChanged(const QString &key, OrderDeliveryTileSnapshot snapshot);
    void updateTiles();
    void ensureFraWarehouseAllowed();
    void
    forgetObtainedPurchaseOrderWhenChoiceChanged(std::optional<OrderItemPurchaseSelectionKind> kindBefore);
    void preselectNewDeliveryWhenNoDeliveries();
    void preselectPickup();
    QCoro::Task<> loadSupplyForecast();

    QString serialnumberWarehouseUid(const OrderItem &line) const;
    void revalidateSerialnumbersOnWarehouseChange();

    QList<ChangeDeliveryTask> buildTasks() const;
    QCoro::Task<> runTask(ChangeDeliveryTask task, std::optional<PurchaseOrder> &purchaseOrder,
                          QList<OrderLineUpdateResultData> &results);
    QCoro::Task<> refreshTileOrders();
    QCoro::Task<std::optional<OrderLineUpdateResultData>> saveItemChange(OrderItem line);
    QCoro::Task<PurchaseOrder> putOnPurchaseOrder(OrderItem line, PurchaseOrder purchaseOrder);

    ChangeDeliveryRepositories repositories_;
    std::map<QString, OrderDeliveryTileHandle> tileCubits_;
    QList<std::pair<OrderDeliveryTile *, int>> tileSubscriptions_;
    std::optional<WarehouseAccessRoleENUM> requestedAccessRole_;
    // Drops the answer of a shared data load that a newer one replaced.
    int sharedDataLoad_ = 0;
    QHash<QString, QString> validatedWarehouseUids_;
    QHash<QString, int> checkGenerations_;
    QHash<QString, SerialCheckResult> checkResults_;
};

} // namespace palvik
