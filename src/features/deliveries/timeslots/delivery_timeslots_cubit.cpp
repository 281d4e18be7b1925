// The reads of a delivery method's time slots.
#include "features/deliveries/timeslots/delivery_timeslots_cubit.h"

#include "api/device_context.h"
#include "core/day_boundaries.h"
#include "data/repository/timeslot_repository.h"

#include <QPointer>

namespace palvik {

DeliveryTimeslotList firstDayTimeslots(const DeliveryProviderMethodTimeslotAvailableListResponse &answer) {
    if (answer.items.isEmpty()) return {};
    return answer.items.first().timeslots;
}

DeliveryTimeslotsCubit::DeliveryTimeslotsCubit(std::optional<QString> deliveryProviderMethodUid,
                                               std::optional<QString> deliveryProviderUid,
                                               TimeslotRepository &timeslotRepository, QObject *parent)
    : Cubit({}, parent), methodUid_(deliveryProviderMethodUid.value_or(QString())),
      providerUid_(deliveryProviderUid.value_or(QString())), repository_(timeslotRepository) {
    if (!methodUid_.isEmpty() && !providerUid_.isEmpty()) loadProviderTimeslots();
}

QCoro::Task<> DeliveryTimeslotsCubit::loadProviderTimeslots() {
    QPointer<DeliveryTimeslotsCubit> self(this);
    DeliveryTimeslotsState working = state();
    working.providerTimeslots = AsyncData<DeliveryTimeslotList>::inProgress();
    emit(std::move(working));
    TimeslotRepository *repository = &repository_;
    const QString methodUid = methodUid_, providerUid = providerUid_;
    // A named action: GCC frees the captures of a temporary lambda in a co_await twice.
    auto read = [=]() -> QCoro::Task<DeliveryTimeslotList> {
        const DeliveryProviderMethodTimeslotListResponse list =
            co_await repository->listDeliveryProviderMethodTimeslots(methodUid, providerUid,
                                                                     requireDeviceContext().tenantUid());
        co_return list.items;
    };
    const AsyncData<DeliveryTimeslotList> answer =
        co_await AsyncData<DeliveryTimeslotList>::guard(std::move(read));
    if (!self || isClosed()) co_return;
    DeliveryTimeslotsState done = state();
    done.providerTimeslots = answer;
    emit(std::move(done));
}

QCoro::Task<> DeliveryTimeslotsCubit::loadAvailableTimeslots(DateTime day, QString deliveryProviderMethodUid,
                                                             QString deliveryProviderUid) {
    QPointer<DeliveryTimeslotsCubit> self(this);
    const int request = ++dayRequest_;
    DeliveryTimeslotsState working = state();
    working.availableTimeslots = AsyncData<DeliveryTimeslotList>::inProgress();
    emit(std::move(working));
    TimeslotRepository *repository = &repository_;
    // The local calendar date in UTC fields, whatever kind the day came in.
    const DateTime from = startOfDate(day.toLocal()), to = endOfDate(day.toLocal());
    // A named action: GCC frees the captures of a temporary lambda in a co_await twice.
    auto read = [=]() -> QCoro::Task<DeliveryTimeslotList> {
        const DeliveryProviderMethodTimeslotAvailableListResponse days =
            co_await repository->listAvailableDeliveryProviderMethodTimeslots(
                from, to, deliveryProviderMethodUid, deliveryProviderUid, requireDeviceContext().tenantUid());
        co_return firstDayTimeslots(days);
    };
    const AsyncData<DeliveryTimeslotList> answer =
        co_await AsyncData<DeliveryTimeslotList>::guard(std::move(read));
    if (!self || isClosed() || request != dayRequest_) co_return;
    DeliveryTimeslotsState done = state();
    done.availableTimeslots = answer;
    emit(std::move(done));
}

QCoro::Task<> DeliveryTimeslotsCubit::onDateChanged(DateTime day) {
    return loadAvailableTimeslots(day, methodUid_, providerUid_);
}

void DeliveryTimeslotsCubit::onTimeslotSelected(DeliveryProviderMethodTimeslotResponseSchema slot) {
    DeliveryTimeslotsState next = state();
    next.selectedTimeslot = std::move(slot);
    emit(std::move(next));
}

void DeliveryTimeslotsCubit::onTimeslotUnselected() {
    DeliveryTimeslotsState next = state();
    next.selectedTimeslot.reset();
    emit(std::move(next));
}

} // namespace palvik
