// DeliveryOpenCubit: one delivery of an order with the order, its store and the tenant's
// delivery methods, read one after the other, and the writes of the delivery dialog (address,
// state, tracking number, order notes, packing list, delete), each with a one-shot status.
#pragma once

#include "core/async_data.h"
#include "core/base64_encoded_file.h"
#include "core/cubit.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/store/store.h"
#include "features/address/address_form_data.h"
#include "features/deliveries/update_deliveries/delivery_data_update.h"

#include <QList>
#include <functional>
#include <optional>

namespace palvik {

class DeliveryRepository;
class OrderRepository;
class StoreRepository;
struct OrderDeliveryUpdate;

struct DeliveryOpenData {
    OrderDelivery delivery;
    Order order;
    Store store;
    QList<DeliveryProviderWithMethod> deliveryProvidersWithMethod;

    DeliveryOpenData copyWith(std::optional<OrderDelivery> newDelivery,
                              std::optional<Order> newOrder = std::nullopt) const;
    DeliveryDataUpdate toDeliveryDataUpdate() const;

    bool operator==(const DeliveryOpenData &) const = default;
};

struct DeliveryOpenState {
    AsyncData<DeliveryOpenData> data;
    AsyncState<> updateDeliveryAddressState;
    AsyncState<> updateDeliveryStateState;
    AsyncState<Base64EncodedFile> downloadDeliveryPackingListState;
    AsyncState<> deleteDeliveryState;
    AsyncState<> updateOrderNoteState;
    AsyncState<> updateTrackingNumberState;

    // The data kept, every action status back to idle.
    DeliveryOpenState next() const;

    // Read while the data is complete.
    const Order &order() const { return data.data->order; }
    const OrderDelivery &delivery() const { return data.data->delivery; }
    // The delivery's own lines, in their order.
    QList<OrderItem> orderItems() const;
    std::optional<OrderItem> freightOrderItem() const;
    std::optional<DeliveryProviderWithMethod> deliveryProviderWithMethod() const;
    bool dynamicOptions() const;
    bool canEditDeliveryStatus() const;

    bool operator==(const DeliveryOpenState &) const = default;
};

class DeliveryOpenCubit : public Cubit<DeliveryOpenState> {
    Q_OBJECT
public:
    // Starts onInit.
    DeliveryOpenCubit(QString deliveryUid, QString orderUid, QString storeUid, DeliveryRepository &deliveries,
                      OrderRepository &orders, StoreRepository &stores, QObject *parent = nullptr);

    QCoro::Task<> onInit();
    // Without showing progress; a failure replaces the data by the error.
    QCoro::Task<> onRefreshDelivery();
    // An address equal to the present one sends nothing.
    QCoro::Task<> onDeliveryAddressChanged(AddressFormData formData);
    QCoro::Task<> onChangeDeliveryState(DeliveryStateENUM deliveryState);
    // Both absent: nothing happens.
    QCoro::Task<> onOrderNoteUpdated(std::optional<QString> internalNote, std::optional<QString> note);
    QCoro::Task<> onTrackingNumberUpdated(QString text);
    QCoro::Task<> onDownloadDeliveryPackingList();
    QCoro::Task<> onDeliveryDeleted();

private:
    // One write of the delivery. When its answer is lost the delivery is read back, and the
    // write counts as made when applied() holds for what was read.
    QCoro::Task<> writeDelivery(AsyncState<> DeliveryOpenState::*status, OrderDeliveryUpdate update,
                                std::function<bool(const OrderDelivery &)> applied);
    void begin(AsyncState<> DeliveryOpenState::*status);

    QString deliveryUid_;
    QString orderUid_;
    QString storeUid_;
    DeliveryRepository &deliveries_;
    OrderRepository &orders_;
    StoreRepository &stores_;
};

} // namespace palvik
