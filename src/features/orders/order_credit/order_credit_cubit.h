// OrderCreditCubit with its row, input, update and state: crediting lines of an existing order
// for a return or an exchange. A credit is a new order in the device's store with one negative,
// credit-linked line per chosen row; it is made at most once per submit and never twice.
#pragma once

#include "core/async_data.h"
#include "core/date_time.h"
#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/order/order.h"
#include "data/models/order/order_item.h"
#include "data/models/reasons/reason.h"
#include "data/models/warehouse/warehouse.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

class DeviceManager;
class OrderRepository;
class ReasonsRepository;
class WarehouseRepository;

struct OrderCreditActionInputDetails {
    // Hundredths; 0: the row is not selected.
    qint64 quantity = 0;
    QString serialnumber;

    OrderCreditActionInputDetails copyWith(qint64 newQuantity, std::optional<QString> newSerialnumber = std::nullopt) const {
        return {newQuantity, newSerialnumber.value_or(serialnumber)};
    }
    bool operator==(const OrderCreditActionInputDetails &) const = default;
};

// No quantity clears the row.
struct OrderItemCreditUpdate {
    std::optional<qint64> quantity;
    bool operator==(const OrderItemCreditUpdate &) const = default;
};

struct OrderCreditActionItem : GlobalItemsActionItem<OrderItem, OrderCreditActionInputDetails> {
    OrderCreditActionItem() = default;
    OrderCreditActionItem(OrderItem item, OrderCreditActionInputDetails input, bool inCreditOrder = false)
        : GlobalItemsActionItem(std::move(item), std::move(input)), inCreditOrder(inCreditOrder) {}

    // The credit order of an unfinished submit already holds a line for this row: it is done
    // and keeps the quantity it was credited with.
    bool inCreditOrder = false;

    QString itemUid() const override { return item.orderItemUid; }
    bool isAllowed() const override {
        return item.quantityOrdered != item.quantityCredited && item.isCreditAllowed();
    }
    bool isFinished() const override { return item.quantityOrdered == item.quantityCredited || inCreditOrder; }
    bool isSelected() const override { return inputDetails.quantity != 0; }
    bool isFullySelected() const override { return inputDetails.quantity == quantityUnfinished(); }
    bool requiresAdditionalInformation() const override {
        return item.isAllowed(AllowedActionENUM::serialnumberRequired);
    }
    qint64 quantityUnfinished() const { return item.quantityOrdered - item.quantityCredited; }
    // Delivered as far as it was not credited, or delivered as ordered.
    bool isHandedOut() const {
        return item.quantityDelivered == quantityUnfinished() || item.quantityDelivered == item.quantityOrdered;
    }

    OrderCreditActionItem copyWith(OrderCreditActionInputDetails input) const {
        return OrderCreditActionItem(item, std::move(input), inCreditOrder);
    }
    bool operator==(const OrderCreditActionItem &) const = default;
};

struct OrderCreditState : GlobalItemsActionDialogState<OrderCreditActionItem> {
    AsyncData<Order> order;
    QList<WarehouseAccess> warehouses;
    std::optional<WarehouseAccess> selectedWarehouse;
    std::optional<Reason> selectedReturnReason;
    std::optional<QString> reasonReference;
    AsyncData<QList<Reason>> creditReasons;
    AsyncData<QList<Order>> alreadyCreditedOrderItemsOrders;
    AsyncState<Order> createCreditOrderState;
    // The credit order of a submit that did not finish, as created; the next submit adds to it.
    std::optional<Order> creditOrder;
    // A serial number was needed while no return warehouse was chosen; until one is.
    bool warehouseMissing = false;

    // The same with the one-shot fields back at their initial value.
    OrderCreditState next() const {
        OrderCreditState s = *this;
        s.createCreditOrderState = {};
        return s;
    }
    bool requireReasonReference() const;
    // The loaded credit orders (first-met order, no repeats) holding a line credited from line.
    QList<Order> getAlreadyCreditedOrdersForOrderItem(const OrderItem &line) const;
    bool operator==(const OrderCreditState &) const = default;
};

class OrderCreditCubit final
    : public GlobalItemsActionDialogCubit<OrderCreditActionItem, OrderItemCreditUpdate, OrderCreditState> {
public:
    OrderCreditCubit(OrderRepository &orderRepository, QString orderUid, ReasonsRepository &reasonsRepository,
                     QString storeUid, WarehouseRepository &warehouseRepository, DeviceManager &device,
                     QObject *parent = nullptr);

    OrderItemCreditUpdate getToggleOnUpdate(const OrderCreditActionItem &line) const override {
        return {line.quantityUnfinished()};
    }
    OrderItemCreditUpdate toggleOffUpdate() const override { return {}; }
    QCoro::Task<std::optional<OrderCreditActionItem>> updateItem(OrderCreditActionItem line,
                                                                 OrderItemCreditUpdate update) override;
    QCoro::Task<> onInit() override;
    QCoro::Task<> onSubmitted() override;

    QCoro::Task<> onItemChanged(QString itemUid, OrderItemCreditUpdate update);
    void onReturnReasonChanged(std::optional<Reason> reason);
    void onReturnReasonReferenceChanged(const QString &text);
    void onWarehouseChanged(std::optional<WarehouseAccess> warehouseAccess);

    // What closing hands back: the credit order when it holds lines. An empty one that a submit
    // made, also one whose create went unanswered, is deleted rather than left behind.
    QCoro::Task<std::optional<Order>> onClosing();

    bool isSubmitting() const { return submitting_; }
    // The selected actions also show while a warehouse is missing, to ask for it.
    bool isAnySelected() const override { return state().isAnySelected() || state().warehouseMissing; }

private:
    QString tenantUid() const;
    QString deviceStoreUid() const;
    QCoro::Task<> readAlreadyCreditedOrders(Order order);
    // Marks the rows the backend's credit order already holds a line for.
    static void markCredited(std::vector<OrderCreditActionItem> &rows, const Order &creditOrder);
    // The order made by a create whose answer was lost: the empty order of the device's store, the
    // source order's customer and the signed-in user, made since the create went out.
    QCoro::Task<std::optional<Order>> findUnansweredCreate();

    OrderRepository &orderRepository_;
    ReasonsRepository &reasonsRepository_;
    WarehouseRepository &warehouseRepository_;
    DeviceManager &device_;
    QString orderUid_;
    QString storeUid_;
    bool submitting_ = false;
    // A line of the credit order failed or its answer was lost: read the order before adding more.
    bool mustReread_ = false;
    // A create went out and its answer was lost: it is looked for before another is sent.
    bool createUnanswered_ = false;
    DateTime createSentAt_;
};

} // namespace palvik
