// PurchaseOrderReservationsCubit with its line, update, submission result and state: the
// customer reservations on one purchase order's lines, grouped by sales order, marked by the
// user and followed up in a fixed order: set ready to be delivered out from a warehouse, the
// customers told by SMS, pickup labels printed.
#pragma once

#include "core/async_data.h"
#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/enums/products_enums.h"
#include "data/models/order/order.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/warehouse/warehouse.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace palvik {

class DeviceManager;
class NotificationRepository;
class OrderRepository;
class PurchaseRepository;
class WarehouseRepository;

using PurchaseOrderReservationsActionType = PurchaseOrderReservationsActionTypeENUM;

// One purchase order line and one of its reservations.
struct ReservationWithPurchaseOrderItem {
    PurchaseOrderItem purchaseOrderItem;
    OrderItemReservation reservation;
    bool operator==(const ReservationWithPurchaseOrderItem &) const = default;
};

struct PurchaseOrderReservationItemEntity {
    // As read from the backend.
    Order salesOrder;
    ReservationWithPurchaseOrderItem reservation;
    bool operator==(const PurchaseOrderReservationItemEntity &) const = default;
};

struct PurchaseOrderItemReservationActionInputDetails {
    bool selected = false;
    PurchaseOrderItemReservationActionInputDetails copyWith(bool flag) const { return {flag}; }
    bool operator==(const PurchaseOrderItemReservationActionInputDetails &) const = default;
};

struct PurchaseOrderItemReservationUpdate {
    bool selected = false;
    static PurchaseOrderItemReservationUpdate select() { return {true}; }
    static PurchaseOrderItemReservationUpdate deselect() { return {false}; }
    bool operator==(const PurchaseOrderItemReservationUpdate &) const = default;
};

struct PurchaseOrderReservationActionItem
    : GlobalItemsActionItem<PurchaseOrderReservationItemEntity, PurchaseOrderItemReservationActionInputDetails> {
    using GlobalItemsActionItem::GlobalItemsActionItem;

    // The purchase order line's uid directly followed by the reserved order line's uid.
    QString itemUid() const override {
        return item.reservation.purchaseOrderItem.purchaseOrderItemUid + item.reservation.reservation.orderItemUid;
    }
    // Sales to another store are followed up by that store.
    bool isAllowed() const override { return !item.salesOrder.interStorePurchaseOrder.has_value(); }
    bool isFinished() const override { return isHandled(); }
    bool isSelected() const override { return inputDetails.selected; }
    bool isFullySelected() const override { return inputDetails.selected; }
    std::vector<GlobalItemsActionShortcutHint> additionalShortcutHints() const override;

    bool isHandled() const { return item.reservation.reservation.reservationType == SalesReservationTypeENUM::warehouse; }
    const Order &salesOrder() const { return item.salesOrder; }
    const PurchaseOrderItem &purchaseOrderItem() const { return item.reservation.purchaseOrderItem; }
    const OrderItemReservation &reservation() const { return item.reservation.reservation; }

    PurchaseOrderReservationActionItem copyWith(PurchaseOrderItemReservationActionInputDetails details) const {
        return PurchaseOrderReservationActionItem(item, details);
    }
    bool operator==(const PurchaseOrderReservationActionItem &) const = default;
};

// The outcome of one submission: one entry per action run, in the order they ran; no text is a
// success.
struct PurchaseOrderReservationActionSubmissionResult {
    QList<std::pair<PurchaseOrderReservationsActionType, std::optional<QString>>> outcomes;
    // The purchase order could not be read after the reservations were moved (or, on the next
    // submit, before anything was sent); the moves themselves are in outcomes.
    std::optional<QString> refreshError;

    bool isEmpty() const { return outcomes.isEmpty() && !refreshError; }
    bool contains(PurchaseOrderReservationsActionType type) const;
    // The error text of a failed action; none for a success or an action not run.
    std::optional<QString> errorOf(PurchaseOrderReservationsActionType type) const;
    bool operator==(const PurchaseOrderReservationActionSubmissionResult &) const = default;
};

struct PurchaseOrderReservationsState : GlobalItemsActionDialogState<PurchaseOrderReservationActionItem> {
    AsyncData<PurchaseOrder> purchaseOrder;
    QList<PurchaseOrderReservationsActionType> selectedActionTypes;
    std::optional<WarehouseAccess> selectedWarehouse;
    QList<WarehouseAccess> warehouses;
    // One-shot: next() puts it back at idle.
    AsyncState<PurchaseOrderReservationActionSubmissionResult> actionSubmissionState;
    // Of the device when the holder was made.
    bool tenantHasSmsExtension = false;
    bool hasPickupLabelPrinter = false;

    PurchaseOrderReservationsState next() const;

    // Notify, print, ready: in this order, each only when the device, tenant or selection allows it.
    QList<PurchaseOrderReservationsActionType> enabledActions() const;
    bool isActionTypeSelected(PurchaseOrderReservationsActionType type) const;
    // Ready to be delivered out takes the reservations to a warehouse, which must be chosen.
    bool requiresWarehouse() const {
        return isActionTypeSelected(PurchaseOrderReservationsActionType::readyToBeDeliveredOut);
    }
    // The distinct sales orders of the selected lines, in first-seen order.
    QList<Order> selectedItemsOrders() const;
    bool salesOrderHasReservationsOnOtherOrderItems(const PurchaseOrderReservationActionItem &item) const;
    // Hundredths.
    qint64 getTotalReceivedQuantity(const QString &productUid) const;
    qint64 getTotalNeededQuantity(const QString &productUid) const;

    bool operator==(const PurchaseOrderReservationsState &) const = default;
};

class PurchaseOrderReservationsCubit final
    : public GlobalItemsActionDialogCubit<PurchaseOrderReservationActionItem, PurchaseOrderItemReservationUpdate,
                                          PurchaseOrderReservationsState> {
public:
    using Item = PurchaseOrderReservationActionItem;
    using Update = PurchaseOrderItemReservationUpdate;
    using State = PurchaseOrderReservationsState;
    using ActionType = PurchaseOrderReservationsActionType;

    // Only the purchase order's uid and store uid are used. The repositories and the device
    // outlive the holder; onInit starts at once.
    PurchaseOrderReservationsCubit(PurchaseOrder purchaseOrder, QList<ActionType> initialSelectedActionTypes,
                                   PurchaseRepository &purchases, WarehouseRepository &warehouses,
                                   OrderRepository &orders, NotificationRepository &notifications,
                                   DeviceManager &device, QObject *parent = nullptr);

    Update getToggleOnUpdate(const Item &) const override { return Update::select(); }
    Update toggleOffUpdate() const override { return Update::deselect(); }
    QCoro::Task<std::optional<Item>> updateItem(Item item, Update update) override;

    QCoro::Task<> onInit() override;
    // Ready, then notify, then print; each failure becomes that action's outcome. Does nothing
    // without a selection, when ready is selected without a warehouse, or while one runs.
    QCoro::Task<> onSubmitted() override;

    void onWarehouseChanged(WarehouseAccess access);
    void onActionTypeToggled(ActionType type);

    // A reservation move was sent since the lines were read: the next submit reads them first.
    bool needsReloadBeforeSubmit() const { return reloadBeforeSubmit_; }

private:
    struct Loaded {
        PurchaseOrder purchaseOrder;
        std::vector<Item> items;
    };
    // The purchase order and the sales orders of its reservations, one call at a time.
    QCoro::Task<Loaded> load();
    QCoro::Task<PurchaseOrder> readPurchaseOrder();
    QCoro::Task<> setItemsAsReadyToBeDeliveredOut(State from);
    QCoro::Task<> notifyCustomers(State from);
    QCoro::Task<> printPickupLabels(State from);

    PurchaseOrder opened_;
    PurchaseRepository &purchases_;
    WarehouseRepository &warehouses_;
    OrderRepository &orders_;
    NotificationRepository &notifications_;
    DeviceManager &device_;
    int generation_ = 0;
    bool submitting_ = false;
    bool reloadBeforeSubmit_ = false;
};

} // namespace palvik
