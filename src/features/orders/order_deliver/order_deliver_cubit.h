// OrderDeliverCubit with its line, input, update and state: handing the lines of an existing
// order out (how much, from which warehouse, with which serial number), the warehouse-only
// save, and the writes that record a hand-out on the backend.
#pragma once

#include "core/async_data.h"
#include "core/ui/dropdowns/warehouse_info.h"
#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/order/order.h"
#include "data/models/order/order_item.h"
#include "data/models/stock/stock.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace palvik {

class DeviceManager;
class OrderRepository;
class StockRepository;

struct OrderDeliverActionInputDetails {
    // Hundredths; 0: the line is not selected.
    qint64 quantity = 0;
    QString serialnumber;
    WarehouseInfo warehouse;

    OrderDeliverActionInputDetails copyWith(qint64 newQuantity, WarehouseInfo newWarehouse,
                                            std::optional<QString> newSerialnumber = std::nullopt) const {
        return {newQuantity, newSerialnumber.value_or(serialnumber), std::move(newWarehouse)};
    }
    bool operator==(const OrderDeliverActionInputDetails &) const = default;
};

// None leaves a value as it is; an empty serial number asks for a new one.
struct OrderItemDeliverUpdate {
    std::optional<qint64> quantity;
    std::optional<QString> serialnumber;
    std::optional<WarehouseInfo> warehouse;
    bool operator==(const OrderItemDeliverUpdate &) const = default;
};

struct OrderDeliverActionItem : GlobalItemsActionItem<OrderItem, OrderDeliverActionInputDetails> {
    OrderDeliverActionItem() = default;
    OrderDeliverActionItem(OrderItem item, OrderDeliverActionInputDetails input, bool gtinScanRequired)
        : GlobalItemsActionItem(std::move(item), std::move(input)), gtinScanRequired(gtinScanRequired) {}

    // The store's setting, taken when the lines were built.
    bool gtinScanRequired = false;

    QString itemUid() const override { return item.orderItemUid; }
    bool isSelected() const override { return inputDetails.quantity != 0; }
    bool isFinished() const override { return item.isFullyDelivered(); }
    // Not finished, the deliver action given, and paid.
    bool isAllowed() const override {
        return !isFinished() && item.isDeliverAllowedAction() && !item.orderReceiptUid.isEmpty();
    }
    bool isFullySelected() const override { return inputDetails.quantity == item.quantityReserved; }
    bool requiresAdditionalInformation() const override { return item.isSerialnumberRequiredInDelivery(); }
    bool isWarehouseChanged() const { return inputDetails.warehouse.warehouseUid != item.warehouseUid; }
    bool requiresGtinCheck() const { return gtinScanRequired && item.hasGtins(); }
    // Typing "1" on the way to "12" must not select the line (and open the check) too early.
    bool shouldWaitForMoreDigits(qint64 quantity) const;
    // Characters of the whole pieces of |quantity|: 999 gives 1, 1000 gives 2.
    static int wholeUnitDigitCount(qint64 quantity);

    OrderDeliverActionItem copyWith(OrderDeliverActionInputDetails input) const {
        return OrderDeliverActionItem(item, std::move(input), gtinScanRequired);
    }
    bool operator==(const OrderDeliverActionItem &) const = default;
};

struct OrderDeliverState : GlobalItemsActionDialogState<OrderDeliverActionItem> {
    AsyncData<Order> order;
    QHash<QString, QList<WarehouseStockDetails>> warehouseStockDetails;
    // The whole pieces handed out.
    AsyncState<qint64> deliverySubmissionState;
    AsyncState<> saveWarehouseChangesState;
    // The delivery named by the opener; kept, never used to choose lines.
    std::optional<QString> deliveryUid;

    // The same with both write statuses back at idle: each outcome lives in one state.
    OrderDeliverState next() const {
        OrderDeliverState s = *this;
        s.deliverySubmissionState = {};
        s.saveWarehouseChangesState = {};
        return s;
    }
    QList<WarehouseStockDetails> getWarehouseStockDetailsForProduct(const QString &productUid) const {
        return warehouseStockDetails.value(productUid);
    }
    // A line selected, or a warehouse changed.
    bool isAnyChange() const;
    bool isAnyWarehouseChanged() const;
    bool operator==(const OrderDeliverState &) const = default;
};

class OrderDeliverCubit final
    : public GlobalItemsActionDialogCubit<OrderDeliverActionItem, OrderItemDeliverUpdate, OrderDeliverState> {
public:
    OrderDeliverCubit(std::optional<QString> deliveryUid, OrderRepository &orderRepository, QString orderUid,
                      StockRepository &stockRepository, QString storeUid, DeviceManager &device,
                      QObject *parent = nullptr);

    OrderItemDeliverUpdate getToggleOnUpdate(const OrderDeliverActionItem &line) const override {
        return {line.item.quantityReserved, std::nullopt, std::nullopt};
    }
    OrderItemDeliverUpdate toggleOffUpdate() const override { return {qint64(0), std::nullopt, std::nullopt}; }
    QCoro::Task<std::optional<OrderDeliverActionItem>> updateItem(OrderDeliverActionItem line,
                                                                  OrderItemDeliverUpdate update) override;
    QCoro::Task<> onInit() override;
    QCoro::Task<> onSubmitted() override;

    QCoro::Task<> onItemChanged(QString itemUid, OrderItemDeliverUpdate update);
    QCoro::Task<> onOrderItemWarehouseChanged(QString itemUid, WarehouseInfo warehouse);
    QCoro::Task<> onSaveWarehouseChanges();

    // The dialog's any-selected: a selected line or a changed warehouse.
    bool isAnySelected() const override { return state().isAnyChange(); }

private:
    QString tenantUid() const;
    QString deviceStoreUid() const;
    bool gtinScanRequired() const;
    // The warehouse changes one after the other, then the order read again.
    QCoro::Task<Order> saveWarehouseChanges(std::vector<OrderDeliverActionItem> lines, QString orderUid);
    // After a failed write: the lines from the order as the backend now has it. Lines handed out
    // come back unselected; the others keep the user's input. False when the read failed too.
    QCoro::Task<bool> rebuildFromBackend(QPointer<CubitBase> self, OrderDeliverState &into);

    OrderRepository &orderRepository_;
    StockRepository &stockRepository_;
    DeviceManager &device_;
    QString orderUid_;
    QString storeUid_;
    // A delivery created by a hand-out that did not finish; the next hand-out uses it.
    QString createdDeliveryUid_;
    // A write failed and the order could not be read since: read it before writing again.
    bool mustReread_ = false;
};

} // namespace palvik
