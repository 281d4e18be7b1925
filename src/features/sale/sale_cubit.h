// SaleCubit: the one sale state holder of the application, over the repositories that the
// sale works with: the start and restore of the sale, the life of the open order, its lines, its
// customer and addresses, and the reads and services that belong to the order.
#pragma once

#include "core/cubit.h"
#include "features/address/address_form_data.h"
#include "features/sale/sale_state.h"

#include <QHash>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerContactRepository;
class CustomerRepository;
class DeliveryRepository;
class DeviceManager;
class HandlingRepository;
class OrderHandlingRepository;
class OrderRepository;
class ProductRepository;
class ReceiptRepository;
struct OrderCreate;
struct OrderItemCreate;
struct OrderItemLink;
struct OrderItemUpdate;
struct OrderProductLineProperty;

// What an order is opened from: its uid (read from the backend) or an order already at hand.
struct OpenOrderArgs {
    QString orderUid;
    QString storeUid;
    bool returnMode = false;
    std::optional<Order> updatedOrder;
};

// The optional parts of a new product line.
struct ProductAddOptions {
    std::optional<qint64> itemPrice;
    bool requestPurchaseOrder = false;
    bool reserveStock = false;
    std::optional<QString> serialnumber;
    std::optional<QString> warehouseUid;
};

// The optional parts of a price change.
struct PriceChangeOptions {
    std::optional<QString> discountReasonCode;
    std::optional<QString> discountReference;
    std::optional<qint64> itemCostPrice;
    std::optional<QString> productName;
};

class SaleCubit : public Cubit<SaleState> {
    Q_OBJECT
public:
    // device: where the device information, the discount reasons and the till's last order are
    // read, at each call.
    SaleCubit(CustomerContactRepository &customerContactRepository, CustomerRepository &customerRepository,
              DeliveryRepository &deliveryRepository, HandlingRepository &handlingRepository,
              OrderHandlingRepository &orderHandlingRepository, OrderRepository &orderRepository,
              ProductRepository &productRepository, ReceiptRepository &receiptRepository, DeviceManager &device,
              QObject *parent = nullptr);

    // Start: the delivery providers, then the restore of the till's last open order, which it
    // does not wait for.
    QCoro::Task<> onInit();

    // Switches.
    void onReturnModeSet(bool returnMode);
    void onCreateNextVatFreeSet(bool vatFree);
    void onCreateNextVatFreeToggled();
    void onSetDisplayGrossProfit(bool display);

    // Order lifecycle.
    QCoro::Task<> onCreateNewOrder(bool returnMode, bool createNextAsVatFree);
    // Creates an order in the device's store with the VAT-free switch, which it clears; failures
    // go to the caller.
    QCoro::Task<Order> internalCreateOrder();
    QCoro::Task<> onOpenOrder(OpenOrderArgs args);
    QCoro::Task<Order> internalGetOrder(QString orderUid, QString storeUid);
    // Re-reads the open order; a failure of that read goes to the caller.
    QCoro::Task<> onRefreshOrder();
    // Takes over an order changed elsewhere; failures of its reads go to the caller.
    QCoro::Task<> onUpdateOrder(Order order, bool updateDeliveries = false);
    void onResetStateToInitial();
    QCoro::Task<> onOrderReplaced(OrderActionENUM action, Order order);
    // Writes the valid-until date (the given one, else the default) when it differs from the
    // order's, parks the open order and empties the sale; a failure stays in orderParkState.
    QCoro::Task<> onOrderParked(std::optional<DateTime> overrideValidUntil = std::nullopt);
    // Confirms the open order and empties the sale; a failure stays in orderConfirmState.
    QCoro::Task<> onOrderConfirmed();
    QCoro::Task<> onOrderDeleted();
    // None when the tenant keeps parked orders for less than a day; else the open order's own
    // date, or the end of the local day that many days from now, as UTC.
    std::optional<DateTime> internalGetDefaultValidUntilForParking() const;
    void onOrderSettled();
    QCoro::Task<> onChangeTypeToOrder();
    QCoro::Task<> onOfferValidUntilDateUpdated(DateTime date);

    // Order lines. Quantities of the add handlers are whole units.
    QCoro::Task<> onProductAdded(StoreProduct product, QList<OrderProductLineProperty> properties, qint64 quantity,
                                 ProductAddOptions options = {});
    // On the given order, or on the open one.
    QCoro::Task<> internalAddProductToOrder(StoreProduct product, QList<OrderProductLineProperty> properties,
                                            qint64 quantity, ProductAddOptions options = {},
                                            std::optional<Order> order = std::nullopt);
    // link: the owning line for a service or freight service; none for an accessory.
    QCoro::Task<> onProductAddonAdded(OrderItemAddon addon, std::optional<OrderItemLink> link,
                                      QList<OrderProductLineProperty> properties, qint64 quantity, bool reserveStock,
                                      std::optional<QString> serialnumber = std::nullopt);
    QCoro::Task<> onProductInsuranceAdded(OrderItemAddon insuranceProduct, QString insuredOrderItemUid,
                                          QList<OrderProductLineProperty> properties, qint64 quantity);
    // The item's quantity plus 1 (-1 becomes 1, never 0) from the quantity last asked for that
    // line, keeping its serial number; the caller does not wait.
    void onOrderItemQuantityIncreased(const OrderItem &item);
    // The item's quantity minus 1 (1 becomes -1, a return, never 0), the same way.
    void onOrderItemQuantityDecreased(const OrderItem &item);
    // Writes the quantity (hundredths) and serial number of the open order's item; the writes of
    // one line go out one after another, in the order asked.
    QCoro::Task<> onOrderItemQuantityChanged(OrderItem item, qint64 quantity, QString serialnumber);
    QCoro::Task<> onOrderItemPriceChanged(OrderItem item, qint64 price, PriceChangeOptions options = {});
    QCoro::Task<> onOrderItemNoteUpdated(QString note, OrderItem item);
    QCoro::Task<> onOrderItemNoteDeleted(OrderItem item);
    QCoro::Task<> onOrderItemSerialNumberChanged(OrderItem item, SalesReservationTypeENUM reservationType,
                                                 QString serialnumber, QString warehouseUid);
    QCoro::Task<> onOrderItemReservationChanged(OrderItem item);
    QCoro::Task<> onBatchUpdateReservationTypeOnItemsToRequestPurchase();
    QCoro::Task<> onUpdateDigitalProductActivationCode(QString code, OrderItem item);
    // Shows the move at once and undoes it when the write fails.
    QCoro::Task<> onOrderItemSortOrderChanged(OrderItem item, qint64 sortOrder);
    void onOrderItemSelected(const OrderLine &line);
    void onSelectAllOrderItems();
    void onUnselectAllOrderItems();
    void onAllOrderItemsSelectionToggled();
    QCoro::Task<> onOrderItemDeleted(OrderItem item);
    QCoro::Task<> onDeleteSelectedOrderItems();

    // Customer and contact. True when the customer is on the order afterwards.
    QCoro::Task<bool> onCustomerAdded(Customer customer);
    // On the given order, or on the open one.
    QCoro::Task<bool> internalAddCustomerToOrder(Customer customer, std::optional<Order> order = std::nullopt);
    QCoro::Task<> onCustomerUpdated(Customer customer);
    QCoro::Task<> onCustomerRemoved();
    QCoro::Task<> onCustomerContactAdded(CustomerContact contact);
    QCoro::Task<> onCustomerContactRemoved();
    QCoro::Task<std::optional<Customer>> onFindCustomerExactMatch(QString text);
    QCoro::Task<> onFetchCustomerLoyaltyPoints();

    // Addresses and notes.
    QCoro::Task<> onOrderAddressesChanged(AddressFormData address,
                                          std::optional<AddressFormData> invoiceAddress = std::nullopt);
    QCoro::Task<> onSetCustomerAddressAsDeliveryAddress(QList<QString> deliveryUids);
    // Either may be absent; nothing happens when both are.
    QCoro::Task<> onOrderNoteUpdated(std::optional<QString> internalNote, std::optional<QString> note);

    // Reads and services of the order.
    QCoro::Task<QList<OrderDeliveryWithDetails>> internalGetDeliveries(QString orderUid, QString storeUid);
    QCoro::Task<> internalDeleteDelivery(QString deliveryUid);
    QCoro::Task<QList<OrderAdditionalNote>> internalGetAdditionalNotes(QString orderUid, QString storeUid);
    QCoro::Task<> onGetPaymentMethods();
    // Once per run.
    QCoro::Task<> onFetchHandlings();
    QCoro::Task<> onUpdateHandlingOnOrder(std::optional<Handling> handling);
    QCoro::Task<> internalCreateOrderHandling(QString handlingUid);
    QCoro::Task<> internalDeleteAllOrderHandlings(QList<OrderHandling> orderHandlings);
    // Empty when the read fails.
    QCoro::Task<QList<OrderItemAddon>> onFetchAddons(QString orderItemUid);
    QCoro::Task<std::optional<OrderItemAddon>> onFetchAddonByProductUid(ProductLinkTypeENUM productLinkType,
                                                                        QString orderItemUid, QString productUid);
    QCoro::Task<StoreProduct> onFetchProductByUid(QString productUid);
    QCoro::Task<> onSendReceiptToEmail(QString email);
    QCoro::Task<> onPrintOrderAsPdf();

    // The next quantity, in hundredths, of a step up or down from quantity.
    static qint64 increasedQuantity(qint64 quantity);
    static qint64 decreasedQuantity(qint64 quantity);

Q_SIGNALS:
    // A quantity write of that line has finished; the next one of the line may go.
    void lineWriteFinished(const QString &orderItemUid);

private:
    QCoro::Task<> internalTryRestoreLastOrder(DeviceInfo deviceInfo, QString lastOrderUid);
    // The line's discount as the order view shows it.
    std::optional<OrderDiscount> lineDiscountOf(const QString &orderItemUid) const;
    // After a later write failed: the order as the backend holds it now, best effort.
    QCoro::Task<> rereadOrderAfterPartialWrite(QString orderUid, QString storeUid);
    QCoro::Task<> addOrderItem(OrderItemCreate request, Order order, std::optional<StoreProduct> product,
                               std::optional<OrderItemAddon> addon, std::optional<QString> serialnumber,
                               bool fullError);
    // One write of the open order's item that answers with the order; the result goes into
    // orderItemUpdateState.
    QCoro::Task<> writeOrderItem(OrderItem item, OrderItemUpdate update,
                                 std::optional<OrderLineUpdateResultData> result);
    // One write of the open order's head; fills order and the given status.
    template <typename Status>
    QCoro::Task<> writeOrderHead(OrderCreate change, Status SaleState::*status);

    CustomerContactRepository &customerContactRepository_;
    CustomerRepository &customerRepository_;
    DeliveryRepository &deliveryRepository_;
    HandlingRepository &handlingRepository_;
    OrderHandlingRepository &orderHandlingRepository_;
    OrderRepository &orderRepository_;
    ProductRepository &productRepository_;
    ReceiptRepository &receiptRepository_;
    DeviceManager &device_;

    // Per order line: the quantity last asked for, while its writes are pending.
    struct LineWrites {
        qint64 requested = 0;
        int pending = 0;
        quint64 nextTicket = 0;
        quint64 serving = 0;
    };
    QHash<QString, LineWrites> lineWrites_;
};

} // namespace palvik
