// UpdateDeliveriesCubit: the tenant's delivery methods with their providers, and the bulk
// changes of deliveries (agreed date and time slot, delivery method, one packing list), each
// delivery after the other, stopping at the first failure. Its statuses are one-shot.
#pragma once

#include "core/async_data.h"
#include "core/base64_encoded_file.h"
#include "core/cubit.h"
#include "data/models/delivery/delivery_provider.h"
#include "features/deliveries/update_deliveries/delivery_data_update.h"

#include "data/models/order_delivery/order_delivery_create.h"

#include <QHash>
#include <QList>
#include <exception>
#include <functional>
#include <optional>

namespace palvik {

class DeliveryRepository;
class OrderRepository;

struct UpdateDeliveriesState {
    AsyncData<QList<DeliveryProviderWithMethod>> deliveryProvidersWithMethod;
    // Complete with the new date.
    AsyncState<DateTime> updateDeliveryDateState;
    // Complete with the new method's label.
    AsyncState<QString> updateDeliveryMethodState;
    AsyncData<Base64EncodedFile> createDeliveryPackingListState;

    // The provider list kept, the three statuses back to idle.
    UpdateDeliveriesState next() const;

    // Distinct, in order of first appearance; read once the list has loaded.
    QList<DeliveryProvider> deliveryProviders() const;
    QList<DeliveryProviderMethod> deliveryProviderMethods(const QString &providerUid) const;
    std::optional<DeliveryProviderWithMethod>
    getDeliveryProviderWithMethodForDelivery(const OrderDelivery &delivery) const;

    bool operator==(const UpdateDeliveriesState &) const = default;
};

class UpdateDeliveriesCubit : public Cubit<UpdateDeliveriesState> {
    Q_OBJECT
public:
    // Loads the provider list at once.
    UpdateDeliveriesCubit(DeliveryRepository &deliveryRepository, OrderRepository &orderRepository,
                          QObject *parent = nullptr);

    QCoro::Task<> onInit();
    // A delivery without a store-pickup part is read first to learn whether it is one; a store
    // pickup gets its agreed pickup date, any other delivery its agreed delivery date and slot.
    QCoro::Task<> onChangeDeliveryDate(QList<DeliveryDataUpdate> deliveries, DateTime date,
                                       QString timeslotUid);
    // Clears each delivery's time slot; nothing is read first.
    QCoro::Task<> onChangeDeliveryMethod(QList<DeliveryDataUpdate> deliveries,
                                         DeliveryProviderWithMethod providerWithMethod);
    QCoro::Task<> onDownloadDeliveriesPackingList(QList<QString> deliveryUids);

private:
    // One bulk change: what each delivery gets, whether it is read first, and whether a
    // delivery as read back carries the change.
    struct WritePlan {
        QString change;
        std::function<bool(const DeliveryDataUpdate &)> readFirst;
        std::function<OrderDeliveryUpdate(const DeliveryDataUpdate &, const std::optional<OrderDelivery> &)> updateFor;
        std::function<bool(const OrderDeliveryUpdate &, const OrderDelivery &)> applied;
    };
    // Each delivery after the other, stopping at the first failure, which it answers. A write
    // whose answer was lost is read back; one made by an earlier try of the same change is
    // not sent again.
    struct WriteOutcome {
        std::exception_ptr failure;
    };
    QCoro::Task<WriteOutcome> writeEach(QList<DeliveryDataUpdate> deliveries, WritePlan plan);

    DeliveryRepository &deliveries_;
    OrderRepository &orders_;
    // Of the last change that failed: made, and sent without an answer.
    QString lastChange_;
    QHash<QString, OrderDeliveryUpdate> confirmed_;
    QHash<QString, OrderDeliveryUpdate> unknown_;
};

} // namespace palvik
