// OrderPickupLabelCubit with its line, update and state: the lines of an order that are not yet
// fully delivered, marked for pick-up labels, and the print of the labels on a label printer.
#pragma once

#include "core/async_data.h"
#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/order/order.h"
#include "data/models/order/order_item.h"
#include "data/models/receipt/receipt_create_request.h"

#include <QString>
#include <optional>

namespace palvik {

class DeviceManager;
class OrderRepository;

// Selected or not; the dialog knows no other input for a line.
struct OrderPickupLabelActionInputDetails {
    bool selected = false;
    bool operator==(const OrderPickupLabelActionInputDetails &) const = default;
};

struct OrderPickupLabelActionItem : GlobalItemsActionItem<OrderItem, OrderPickupLabelActionInputDetails> {
    using GlobalItemsActionItem::GlobalItemsActionItem;

    QString itemUid() const override { return item.orderItemUid; }
    // Every listed line may get a label.
    bool isAllowed() const override { return true; }
    bool isFinished() const override { return false; }
    bool isSelected() const override { return inputDetails.selected; }
    bool isFullySelected() const override { return inputDetails.selected; }

    OrderPickupLabelActionItem copyWith(OrderPickupLabelActionInputDetails details) const {
        return OrderPickupLabelActionItem(item, details);
    }
    bool operator==(const OrderPickupLabelActionItem &) const = default;
};

struct OrderPickupLabelUpdate {
    bool selected = false;
    bool operator==(const OrderPickupLabelUpdate &) const = default;
};

struct OrderPickupLabelState : GlobalItemsActionDialogState<OrderPickupLabelActionItem> {
    Order order;
    AsyncState<> printState;

    int selectedCount() const { return int(selectedItems().size()); }
    bool operator==(const OrderPickupLabelState &) const = default;
};

// A line is listed while something of it is left to hand out.
bool isPickupLabelLine(const OrderItem &item);

class OrderPickupLabelCubit final
    : public GlobalItemsActionDialogCubit<OrderPickupLabelActionItem, OrderPickupLabelUpdate, OrderPickupLabelState> {
public:
    // printerUid: the printer the opener chose; the submit prints on it too.
    OrderPickupLabelCubit(Order order, OrderRepository &orderRepository, DeviceManager &device,
                          std::optional<QString> printerUid = std::nullopt, QObject *parent = nullptr);

    OrderPickupLabelUpdate getToggleOnUpdate(const OrderPickupLabelActionItem &) const override { return {true}; }
    OrderPickupLabelUpdate toggleOffUpdate() const override { return {false}; }
    QCoro::Task<std::optional<OrderPickupLabelActionItem>> updateItem(OrderPickupLabelActionItem item,
                                                                      OrderPickupLabelUpdate update) override;
    QCoro::Task<> onInit() override;
    QCoro::Task<> onSubmitted() override;

    // One label for the whole order.
    QCoro::Task<> onPrintPickupLabelForOrder(QString printerUid);
    // One label per selected line; without a printer the device's first label printer.
    QCoro::Task<> onPrintPickupLabelsForOrderItems(std::optional<QString> printerUid = std::nullopt);

private:
    QCoro::Task<> print(OrderPrintRequest request);

    OrderRepository &orderRepository_;
    DeviceManager &device_;
    std::optional<QString> printerUid_;
};

} // namespace palvik
