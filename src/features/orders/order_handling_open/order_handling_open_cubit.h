// OrderHandlingOpenCubit with its line, input, update, completion options and state: working
// through one order handling of one order (marks, warehouses and serial numbers of the lines,
// the handling's state, the prints and shipping labels) and completing it with the customer's
// message.
#pragma once

#include "core/async_data.h"
#include "core/ui/dropdowns/warehouse_info.h"
#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/config/printer.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/handling/handling.h"
#include "data/models/order/order.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/stock/stock.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace palvik {

class DeliveryRepository;
class DeviceManager;
class NotificationRepository;
class OrderHandlingRepository;
class OrderRepository;
class StockRepository;
class TemplateRepository;
struct Store;

struct OrderHandlingOpenActionInputDetails {
    // The line's selection.
    bool handled = false;
    QString serialnumber;
    WarehouseInfo warehouse;

    static OrderHandlingOpenActionInputDetails fromOrderItem(const OrderItem &line) {
        return {false, line.serialnumber, WarehouseInfo::fromOrderItem(line)};
    }
    OrderHandlingOpenActionInputDetails copyWith(std::optional<bool> newHandled,
                                                 std::optional<QString> newSerialnumber = std::nullopt,
                                                 std::optional<WarehouseInfo> newWarehouse = std::nullopt) const {
        return {newHandled.value_or(handled), newSerialnumber.value_or(serialnumber),
                newWarehouse.value_or(warehouse)};
    }
    bool operator==(const OrderHandlingOpenActionInputDetails &) const = default;
};

// None leaves a value as it is; an empty serial number asks for a new one.
struct OrderItemHandlingOpenUpdate {
    std::optional<bool> handled;
    std::optional<QString> serialnumber;
    std::optional<WarehouseInfo> warehouse;
    bool operator==(const OrderItemHandlingOpenUpdate &) const = default;
};

struct OrderHandlingOpenActionItem : GlobalItemsActionItem<OrderItem, OrderHandlingOpenActionInputDetails> {
    OrderHandlingOpenActionItem() = default;
    OrderHandlingOpenActionItem(OrderItem item, OrderHandlingOpenActionInputDetails input,
                                std::optional<QString> centralWarehouseUid, bool handlingComplete = false)
        : GlobalItemsActionItem(std::move(item), std::move(input)),
          centralWarehouseUid(std::move(centralWarehouseUid)), handlingComplete(handlingComplete) {}

    // The device's central warehouse, taken when the lines were built.
    std::optional<QString> centralWarehouseUid;
    // Whether the state's order handling is complete; the state holder keeps it in step with
    // every order it emits, so all lines are finished exactly while the handling is.
    bool handlingComplete = false;

    QString itemUid() const override { return item.orderItemUid; }
    bool isSelected() const override { return inputDetails.handled; }
    bool isFinished() const override { return handlingComplete; }
    bool isAllowed() const override { return !isFinished(); }
    bool isFullySelected() const override { return isSelected(); }
    bool requiresAdditionalInformation() const override {
        return item.isSerialnumberRequiredInDelivery() && !isFromCentralWarehouse();
    }
    bool isSerialnumberChanged() const { return inputDetails.serialnumber != item.serialnumber; }
    bool isWarehouseChanged() const { return inputDetails.warehouse.warehouseUid != item.warehouseUid; }
    bool isFromCentralWarehouse() const {
        return centralWarehouseUid && *centralWarehouseUid == inputDetails.warehouse.warehouseUid;
    }

    OrderHandlingOpenActionItem copyWith(OrderHandlingOpenActionInputDetails input) const {
        return OrderHandlingOpenActionItem(item, std::move(input), centralWarehouseUid, handlingComplete);
    }
    bool operator==(const OrderHandlingOpenActionItem &) const = default;
};

// The choices of the completion section.
struct SubmissionOptions {
    bool printPickupNote = false;
    std::optional<BasicPrinter> pickupNotePrinter;
    bool createProfraktShippingLabel = false;
    bool sendSMS = false;
    bool sendEmail = false;
    QString customerMobile;
    QString customerEmail;
    QString customerMessage;

    bool shouldSendSMS() const { return sendSMS && !customerMobile.isEmpty() && !customerMessage.isEmpty(); }
    bool shouldSendEmail() const { return sendEmail && !customerEmail.isEmpty() && !customerMessage.isEmpty(); }
    // A ticked channel without its recipient.
    std::optional<QString> missingRecipientError() const;
    SubmissionOptions withCustomerMessageDefaults(QString message, QString email, QString mobile,
                                                  bool tenantHasSmsExtension, bool hasCompleteTemplate) const;
    bool operator==(const SubmissionOptions &) const = default;
};

struct OrderHandlingOpenState : GlobalItemsActionDialogState<OrderHandlingOpenActionItem> {
    AsyncData<Order> order;
    Handling handling;
    // Warehouses with stock by product uid, for the warehouse choice.
    QHash<QString, QList<WarehouseStockDetails>> warehouseStockDetails;
    AsyncState<> handlingSubmissionState;
    AsyncState<> updateOrderHandlingStatusState;
    SubmissionOptions submissionOptions;
    // The completion template with its placeholders filled in; empty without one.
    QString customerMessageTemplate;
    // A text the message field takes over.
    std::optional<QString> updateCustomerMessage;
    QList<OrderDelivery> deliveries;
    QList<DeliveryProviderWithMethod> deliveryProvidersWithMethods;
    AsyncState<> printProfraktShippingLabelState;
    AsyncState<> printPickupNoteState;
    AsyncState<> printPickNoteState;
    AsyncState<> printShortageNoteState;

    // The same with the one-shot fields back at their initial values.
    OrderHandlingOpenState next() const {
        OrderHandlingOpenState s = *this;
        s.handlingSubmissionState = {};
        s.updateOrderHandlingStatusState = {};
        s.updateCustomerMessage.reset();
        return s;
    }

    // The order's step of this handling, in the order as last read.
    std::optional<OrderHandling> orderHandling() const;
    bool isHandlingComplete() const;
    bool hasCompleteTemplate() const { return !handling.templateUidForComplete.value_or(QString()).isEmpty(); }
    bool anyItemHasWarehouseChanges() const;
    bool anyItemHasSerialnumberChanges() const;
    // A mark, or a changed warehouse or serial number.
    bool isAnySelected() const;
    std::vector<OrderHandlingOpenActionItem> unSelectedItems() const;
    std::optional<DeliveryProviderMethod> getDeliveryProviderWithMethod(const QString &methodUid) const;
    std::optional<QString> getDeliveryProviderWithMethodLabel(const QString &methodUid) const;
    QList<OrderDelivery> allProfraktDeliveries() const;
    QList<OrderDelivery> notCreatedProfraktDeliveries() const;
    QList<OrderDelivery> alreadyCreatedProfraktDeliveries() const;
    QList<WarehouseStockDetails> getWarehouseStockDetailsForProduct(const QString &productUid) const {
        return warehouseStockDetails.value(productUid);
    }
    bool operator==(const OrderHandlingOpenState &) const = default;
};

// The template's placeholders replaced in one pass, so that a value holding a placeholder stays as
// it is; unknown placeholders are kept.
QString fillCompletionTemplate(const QString &text, const Order &order, const Store &store);

class OrderHandlingOpenCubit final
    : public GlobalItemsActionDialogCubit<OrderHandlingOpenActionItem, OrderItemHandlingOpenUpdate,
                                          OrderHandlingOpenState> {
public:
    OrderHandlingOpenCubit(DeliveryRepository &deliveryRepository, Handling handling,
                           NotificationRepository &notificationRepository,
                           OrderHandlingRepository &orderHandlingRepository, QString orderHandlingUid,
                           OrderRepository &orderRepository, QString orderUid, StockRepository &stockRepository,
                           QString storeUid, TemplateRepository &templateRepository, DeviceManager &device,
                           QObject *parent = nullptr);

    // Whether the device's pickup-label printing is offered: not when the handling prints them
    // by itself.
    bool shouldPrintPickupLabels() const;

    OrderItemHandlingOpenUpdate getToggleOnUpdate(const OrderHandlingOpenActionItem &) const override {
        return {true, std::nullopt, std::nullopt};
    }
    OrderItemHandlingOpenUpdate toggleOffUpdate() const override { return {false, std::nullopt, std::nullopt}; }
    QCoro::Task<std::optional<OrderHandlingOpenActionItem>> updateItem(OrderHandlingOpenActionItem line,
                                                                       OrderItemHandlingOpenUpdate update) override;
    QCoro::Task<> onInit() override;
    QCoro::Task<> onSubmitted() override;
    bool isAnySelected() const override { return state().isAnySelected(); }

    QCoro::Task<> onItemChanged(QString itemUid, OrderItemHandlingOpenUpdate update);
    QCoro::Task<> onOrderItemWarehouseChanged(QString itemUid, WarehouseInfo warehouse);

    void onCustomerMessageChanged(const QString &text);
    void onCustomerEmailChanged(const QString &text);
    void onCustomerMobileChanged(const QString &text);
    void onPickupPrinterChanged(const BasicPrinter &printer);
    void onPrintPickupLabelsToggled();
    void onCreateProfraktShippingLabelsToggled();
    void onSendSMSToggled();
    void onSendEmailToggled();

    QCoro::Task<> onUpdateOrderHandlingStatus(HandlingStateENUM handlingState);
    QCoro::Task<> onPrintPickNote(QString printerUid);
    QCoro::Task<> onPrintPickupNote(QString printerUid);
    QCoro::Task<> onPrintShortageNote(QString printerUid);
    QCoro::Task<> onPrintProfraktShippingLabels(QString deliveryUid);

    const QString &orderHandlingUid() const { return orderHandlingUid_; }
    DeviceManager &device() const { return device_; }

private:
    enum class PrintKind { pickNote, pickupNote, shortageNote };
    QString tenantUid() const;
    QString orderStoreUid() const { return storeUid_; }
    // Emits s with every line's finished flag taken from s's order.
    void publish(OrderHandlingOpenState s);
    QCoro::Task<> print(PrintKind kind, QString printerUid);
    // The changed lines one after the other; the order of the last answer, none without a save.
    QCoro::Task<std::optional<Order>> saveItemChanges(std::vector<OrderHandlingOpenActionItem> lines,
                                                      std::function<void(const Order &)> onSaved);
    // The deliveries as the backend has them now, after a booking whose answer did not come.
    QCoro::Task<> rereadDeliveries(QPointer<CubitBase> self);

    DeliveryRepository &deliveryRepository_;
    NotificationRepository &notificationRepository_;
    OrderHandlingRepository &orderHandlingRepository_;
    OrderRepository &orderRepository_;
    StockRepository &stockRepository_;
    TemplateRepository &templateRepository_;
    DeviceManager &device_;
    QString orderHandlingUid_;
    QString orderUid_;
    QString storeUid_;
};

} // namespace palvik
