// The bulk changes of deliveries.
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"

#include "api/device_context.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

UpdateDeliveriesState UpdateDeliveriesState::next() const {
    UpdateDeliveriesState out;
    out.deliveryProvidersWithMethod = deliveryProvidersWithMethod;
    return out;
}

QList<DeliveryProvider> UpdateDeliveriesState::deliveryProviders() const {
    QList<DeliveryProvider> out;
    QSet<QString> seen;
    for (const DeliveryProviderWithMethod &entry :
         deliveryProvidersWithMethod.data.value_or(QList<DeliveryProviderWithMethod>{})) {
        if (seen.contains(entry.provider.deliveryProviderUid)) continue;
        seen.insert(entry.provider.deliveryProviderUid);
        out << entry.provider;
    }
    return out;
}

QList<DeliveryProviderMethod>
UpdateDeliveriesState::deliveryProviderMethods(const QString &providerUid) const {
    QList<DeliveryProviderMethod> out;
    for (const DeliveryProviderWithMethod &entry :
         deliveryProvidersWithMethod.data.value_or(QList<DeliveryProviderWithMethod>{}))
        if (entry.provider.deliveryProviderUid == providerUid && !out.contains(entry.method))
            out << entry.method;
    return out;
}

std::optional<DeliveryProviderWithMethod>
UpdateDeliveriesState::getDeliveryProviderWithMethodForDelivery(const OrderDelivery &delivery) const {
    for (const DeliveryProviderWithMethod &entry :
         deliveryProvidersWithMethod.data.value_or(QList<DeliveryProviderWithMethod>{}))
        if (entry.method.deliveryProviderMethodUid == delivery.shipping.deliveryProviderMethodUid)
            return entry;
    return std::nullopt;
}

UpdateDeliveriesCubit::UpdateDeliveriesCubit(DeliveryRepository &deliveryRepository,
                                             OrderRepository &orderRepository, QObject *parent)
    : Cubit({}, parent), deliveries_(deliveryRepository), orders_(orderRepository) {
    onInit();
}

QCoro::Task<> UpdateDeliveriesCubit::onInit() {
    QPointer<UpdateDeliveriesCubit> self(this);
    UpdateDeliveriesState working = state().next();
    working.deliveryProvidersWithMethod = AsyncData<QList<DeliveryProviderWithMethod>>::inProgress();
    emit(std::move(working));
    DeliveryRepository *repository = &deliveries_;
    // A named action: GCC frees the captures of a temporary lambda in a co_await twice.
    auto read = [=]() -> QCoro::Task<QList<DeliveryProviderWithMethod>> {
        const DeliveryProviderWithMethodListResponse list =
            co_await repository->listDeliveryMethodsWithProvider(requireDeviceContext().tenantUid());
        co_return list.items;
    };
    const AsyncData<QList<DeliveryProviderWithMethod>> answer =
        co_await AsyncData<QList<DeliveryProviderWithMethod>>::guard(std::move(read));
    if (!self || isClosed()) co_return;
    UpdateDeliveriesState done = state().next();
    done.deliveryProvidersWithMethod = answer;
    emit(std::move(done));
}

QCoro::Task<> UpdateDeliveriesCubit::onChangeDeliveryDate(QList<DeliveryDataUpdate> deliveries, DateTime date,
                                                          QString timeslotUid) {
    QPointer<UpdateDeliveriesCubit> self(this);
    UpdateDeliveriesState working = state().next();
    working.updateDeliveryDateState = AsyncState<DateTime>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        for (const DeliveryDataUpdate &delivery : deliveries) {
            bool isStorePickup = delivery.storePickup.has_value();
            if (!isStorePickup) {
                const OrderDelivery read = co_await deliveries_.getDelivery(
                    delivery.deliveryUid, delivery.orderUid, delivery.storeUid, tenantUid);
                if (!self) break;
                isStorePickup = read.storePickup.has_value();
            }
            OrderDeliveryUpdate update;
            if (isStorePickup) {
                update.storePickup = OrderDeliveryStorePickupRequest{date};
            } else {
                OrderDeliveryShippingRequest shipping;
                shipping.deliveryProviderUid = delivery.deliveryProviderUid;
                shipping.deliveryProviderMethodUid = delivery.deliveryProviderMethodUid;
                shipping.deliveryProviderMethodTimeslotUid = timeslotUid;
                shipping.agreedDeliveryDate = date;
                update.shipping = shipping;
            }
            co_await orders_.updateOrderDelivery(update, delivery.deliveryUid, delivery.orderUid,
                                                 delivery.storeUid, tenantUid);
            if (!self) break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    UpdateDeliveriesState done = state().next();
    done.updateDeliveryDateState = failure ? AsyncState<DateTime>::failed(exceptionMessage(failure))
                                           : AsyncState<DateTime>::complete(date);
    emit(std::move(done));
}

QCoro::Task<> UpdateDeliveriesCubit::onChangeDeliveryMethod(QList<DeliveryDataUpdate> deliveries,
                                                            DeliveryProviderWithMethod providerWithMethod) {
    QPointer<UpdateDeliveriesCubit> self(this);
    UpdateDeliveriesState working = state().next();
    working.updateDeliveryMethodState = AsyncState<QString>::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        OrderDeliveryShippingRequest shipping;
        shipping.deliveryProviderUid = providerWithMethod.provider.deliveryProviderUid;
        shipping.deliveryProviderMethodUid = providerWithMethod.method.deliveryProviderMethodUid;
        shipping.deliveryProviderMethodTimeslotUid = QString();
        OrderDeliveryUpdate update;
        update.shipping = shipping;
        for (const DeliveryDataUpdate &delivery : deliveries) {
            co_await orders_.updateOrderDelivery(update, delivery.deliveryUid, delivery.orderUid,
                                                 delivery.storeUid, tenantUid);
            if (!self) break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    UpdateDeliveriesState done = state().next();
    done.updateDeliveryMethodState = failure ? AsyncState<QString>::failed(exceptionMessage(failure))
                                             : AsyncState<QString>::complete(providerWithMethod.label());
    emit(std::move(done));
}

QCoro::Task<> UpdateDeliveriesCubit::onDownloadDeliveriesPackingList(QList<QString> deliveryUids) {
    QPointer<UpdateDeliveriesCubit> self(this);
    UpdateDeliveriesState working = state().next();
    working.createDeliveryPackingListState = AsyncData<Base64EncodedFile>::inProgress();
    emit(std::move(working));
    DeliveryRepository *repository = &deliveries_;
    // A named action: GCC frees the captures of a temporary lambda in a co_await twice.
    auto read = [=]() -> QCoro::Task<Base64EncodedFile> {
        co_return co_await repository->downloadPackingListForSeveralDeliveries(
            deliveryUids, requireDeviceContext().tenantUid());
    };
    const AsyncData<Base64EncodedFile> answer = co_await AsyncData<Base64EncodedFile>::guard(std::move(read));
    if (!self || isClosed()) co_return;
    UpdateDeliveriesState done = state().next();
    done.createDeliveryPackingListState = answer;
    emit(std::move(done));
}

} // namespace palvik
