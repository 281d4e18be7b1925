// The bulk changes of deliveries.
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"

#include "api/device_context.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "core/write_outcome.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

namespace {

bool sameDay(const std::optional<DateTime> &a, const DateTime &b) {
    return a && a->toQDateTime().toLocalTime().date() == b.toQDateTime().toLocalTime().date();
}

} // namespace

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

QCoro::Task<UpdateDeliveriesCubit::WriteOutcome> UpdateDeliveriesCubit::writeEach(QList<DeliveryDataUpdate> deliveries, WritePlan plan) {
    QPointer<UpdateDeliveriesCubit> self(this);
    // A run of another change forgets what the last one left behind.
    if (plan.change != lastChange_) {
        confirmed_.clear();
        unknown_.clear();
        lastChange_ = plan.change;
    }
    std::exception_ptr failure;
    // The repositories outlive the holder; the run goes on only while the holder is there.
    DeliveryRepository *deliveryRepository = &deliveries_;
    OrderRepository *orderRepository = &orders_;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        for (const DeliveryDataUpdate &delivery : deliveries) {
            std::optional<OrderDelivery> read;
            if (plan.readFirst(delivery) || unknown_.contains(delivery.deliveryUid))
                read = co_await deliveryRepository->getDelivery(delivery.deliveryUid, delivery.orderUid, delivery.storeUid,
                                                          tenantUid);
            if (!self) break;
            const OrderDeliveryUpdate update = plan.updateFor(delivery, read);
            // Made already by an earlier try of this change: never sent again.
            const bool done = confirmed_.value(delivery.deliveryUid) == update ||
                              (unknown_.contains(delivery.deliveryUid) && read && plan.applied(update, *read));
            if (!done) {
                std::exception_ptr lost;
                try {
                    co_await orderRepository->updateOrderDelivery(update, delivery.deliveryUid, delivery.orderUid,
                                                           delivery.storeUid, tenantUid);
                } catch (...) {
                    lost = std::current_exception();
                }
                if (!self) break;
                if (lost && !isWriteOutcomeUnknown(lost)) std::rethrow_exception(lost);
                if (lost) {
                    // The answer was lost: the delivery as it is now tells whether it was made.
                    unknown_.insert(delivery.deliveryUid, update);
                    const OrderDelivery now = co_await deliveryRepository->getDelivery(
                        delivery.deliveryUid, delivery.orderUid, delivery.storeUid, tenantUid);
                    if (!self) break;
                    if (!plan.applied(update, now)) std::rethrow_exception(lost);
                }
            }
            if (!self) break;
            unknown_.remove(delivery.deliveryUid);
            confirmed_.insert(delivery.deliveryUid, update);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && !failure) {
        confirmed_.clear();
        unknown_.clear();
        lastChange_.clear();
    }
    co_return WriteOutcome{failure};
}

QCoro::Task<> UpdateDeliveriesCubit::onChangeDeliveryDate(QList<DeliveryDataUpdate> deliveries, DateTime date,
                                                          QString timeslotUid) {
    QPointer<UpdateDeliveriesCubit> self(this);
    UpdateDeliveriesState working = state().next();
    working.updateDeliveryDateState = AsyncState<DateTime>::inProgress();
    emit(std::move(working));
    WritePlan plan;
    plan.change = QStringLiteral("date ") + QString::number(date.microsecondsSinceEpoch()) + u' ' + timeslotUid;
    // A delivery not known as a store pickup is read first to learn whether it is one.
    plan.readFirst = [](const DeliveryDataUpdate &delivery) { return !delivery.storePickup.has_value(); };
    plan.updateFor = [date, timeslotUid](const DeliveryDataUpdate &delivery, const std::optional<OrderDelivery> &read) {
        OrderDeliveryUpdate update;
        if (delivery.storePickup || (read && read->storePickup)) {
            update.storePickup = OrderDeliveryStorePickupRequest{date};
        } else {
            OrderDeliveryShippingRequest shipping;
            shipping.deliveryProviderUid = delivery.deliveryProviderUid;
            shipping.deliveryProviderMethodUid = delivery.deliveryProviderMethodUid;
            shipping.deliveryProviderMethodTimeslotUid = timeslotUid;
            shipping.agreedDeliveryDate = date;
            update.shipping = shipping;
        }
        return update;
    };
    plan.applied = [date, timeslotUid](const OrderDeliveryUpdate &update, const OrderDelivery &now) {
        if (update.storePickup) return now.storePickup && sameDay(now.storePickup->agreedPickupDate, date);
        return sameDay(now.shipping.agreedDeliveryDate, date) && now.shipping.deliveryProviderMethodTimeslotUid == timeslotUid;
    };
    const std::exception_ptr failure = (co_await writeEach(deliveries, plan)).failure;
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
    const QString providerUid = providerWithMethod.provider.deliveryProviderUid;
    const QString methodUid = providerWithMethod.method.deliveryProviderMethodUid;
    WritePlan plan;
    plan.change = QStringLiteral("method ") + providerUid + u' ' + methodUid;
    // Each delivery's time slot is cleared; nothing is read first.
    plan.readFirst = [](const DeliveryDataUpdate &) { return false; };
    plan.updateFor = [providerUid, methodUid](const DeliveryDataUpdate &, const std::optional<OrderDelivery> &) {
        OrderDeliveryShippingRequest shipping;
        shipping.deliveryProviderUid = providerUid;
        shipping.deliveryProviderMethodUid = methodUid;
        shipping.deliveryProviderMethodTimeslotUid = QString();
        OrderDeliveryUpdate update;
        update.shipping = shipping;
        return update;
    };
    plan.applied = [providerUid, methodUid](const OrderDeliveryUpdate &, const OrderDelivery &now) {
        return now.shipping.deliveryProviderUid == providerUid && now.shipping.deliveryProviderMethodUid == methodUid &&
               now.shipping.deliveryProviderMethodTimeslotUid.isEmpty();
    };
    const std::exception_ptr failure = (co_await writeEach(deliveries, plan)).failure;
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
