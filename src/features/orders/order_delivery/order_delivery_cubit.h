// OrderDeliveryCubit: the state holder of one delivery tile of the change-delivery dialog. It
// starts from the tile's delivery (or none for a new one), follows the cashier's choices, reads
// the chosen method's timeslots and runs the tile's save steps one at a time.
#pragma once

#include "core/cubit.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "features/orders/order_delivery/order_delivery_state.h"
#include "features/orders/order_delivery/order_delivery_tile.h"

#include <QHash>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;
class TimeslotRepository;

// One write of the warehouse move: off the delivery first, or back on with the new warehouse.
struct WarehouseMoveUpdate {
    bool changesWarehouse = false;
    QString deliveryUid;
    QString orderItemUid;

    bool operator==(const WarehouseMoveUpdate &) const = default;
};

// Every line off the delivery, then every line back on it, each in the given order.
QList<WarehouseMoveUpdate> warehouseMoveUpdates(const QString &deliveryUid, const QList<QString> &orderItemUids);

// The requests of the save steps, built from a tile's state.
struct OrderDeliveryRequests {
    static OrderDeliveryCreate createRequest(const OrderDeliveryState &state);
    static OrderDeliveryShippingRequest shippingRequest(const OrderDeliveryFormData &form);
    static OrderDeliveryUpdate updateRequest(const OrderDeliveryState &state);
};

// The writes of the save steps, over the state the step started from. Every write is awaited
// before the next; an error ends the step and the writes before it stay.
class OrderDeliveryCubitInternal {
public:
    OrderDeliveryCubitInternal(OrderRepository &orders, OrderDeliveryState state, QString tenantUid);

    QCoro::Task<OrderDelivery> internalCreateDelivery();
    QCoro::Task<> internalTakeItemsOff(QList<OrderItem> lines);
    QCoro::Task<> internalMoveWarehouses();
    QCoro::Task<> internalPutItemsOn();
    QCoro::Task<OrderDelivery> internalSaveDelivery();
    QCoro::Task<> internalDeleteDelivery();
    QCoro::Task<> internalUpdateOrderWithCustomer();

private:
    QCoro::Task<> updateOrderItem(std::optional<QString> deliveryUid, OrderItem line,
                                  std::optional<SalesReservationTypeENUM> reservationType,
                                  std::optional<QString> warehouseUid);
    QCoro::Task<OrderDelivery> createOrUpdateDelivery();
    QCoro::Task<> createMissingServiceItems(QString deliveryUid);
    std::optional<OrderItem> orderLine(const QString &uid) const;

    OrderRepository &orders_;
    const OrderDeliveryState state_;
    const QString tenantUid_;
    const QString orderUid_;
    const QString storeUid_;
};

class OrderDeliveryCubit final : public Cubit<OrderDeliveryState>, public OrderDeliveryTile {
    Q_OBJECT
public:
    // The first state is the tile as opened; the dialog then starts loadTimeslots().
    OrderDeliveryCubit(OrderRepository &orderRepository, TimeslotRepository &timeslotRepository,
                       OrderDeliveryTileArgs args, QObject *parent = nullptr);

    static OrderDeliveryState initialState(const OrderDeliveryTileArgs &args);

    void onChoiceChanged(bool isSelected, OrderDeliveryMove move) override;
    void onDeliveryProviderChanged(const DeliveryProviderWithMethod &providerWithMethod);
    void onDeliveryAddressChanged(const OrderDeliveryAddress &address, std::optional<Customer> customer = std::nullopt,
                                  std::optional<CustomerContact> customerContact = std::nullopt);
    void onDeliveryDateChanged(const std::optional<DateTime> &date);
    void onDeliveryProviderMethodTimeslotChanged(const DeliveryProviderMethodTimeslotResponseSchema &timeslot);
    void onDeliveryProviderMethodTimeslotCleared();
    void onExternalDeliveryReferenceChanged(const QString &text);
    void onWarehouseChanged(const std::optional<WarehouseInfo> &warehouseInfo);
    void onSetSameWarehouseForSelectedItemsToggled();
    void onMarkedForDeletionToggled();
    void onAgreedPickupDateChanged(const std::optional<DateTime> &date);
    void onOrderDeliveryOptionsLookupResultChanged(const OrderDeliveryOptionsLookupResult &result);
    // Fails with the backend's error; the writes before it stay.
    QCoro::Task<> onSaveStep(OrderDeliverySaveStep step) override;

    // OrderDeliveryTile
    OrderDeliveryTileSnapshot snapshot() const override;
    int listenSnapshots(QObject *context, std::function<void(OrderDeliveryTileSnapshot)> fn) override;
    void unlistenSnapshots(int id) override;
    // For an existing delivery: its method's timeslots, and those open on its agreed date.
    QCoro::Task<> loadTimeslots() override;
    void onSharedDataChanged(OrderDeliverySharedData sharedData) override;
    void dispose() override;

private:
    static OrderDeliveryState ensureValidWarehouse(const OrderDeliveryState &state);
    void clearLookup();
    QCoro::Task<> listTimeslotsForDeliveryProviderMethod();
    QCoro::Task<> listAvailableTimeslotsForDeliveryProviderMethod();
    void emitForm(const OrderDeliveryFormData &form);

    OrderRepository &orderRepository_;
    TimeslotRepository &timeslotRepository_;
    // Only the newest read of each timeslot field is applied: an answer for an older date or
    // method is dropped.
    int providerTimeslotsLoad_ = 0;
    int availableTimeslotsLoad_ = 0;
};

} // namespace palvik
