// DeliveryTimeslotsCubit: all time slots of one delivery method (read once, at creation), the
// slots still open on the day last asked for, and the slot chosen among them.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"

#include <QList>
#include <optional>

namespace palvik {

class TimeslotRepository;

using DeliveryTimeslotList = QList<DeliveryProviderMethodTimeslotResponseSchema>;

struct DeliveryTimeslotsState {
    AsyncData<DeliveryTimeslotList> availableTimeslots;
    AsyncData<DeliveryTimeslotList> providerTimeslots;
    std::optional<DeliveryProviderMethodTimeslotResponseSchema> selectedTimeslot;

    bool operator==(const DeliveryTimeslotsState &) const = default;
};

class DeliveryTimeslotsCubit : public Cubit<DeliveryTimeslotsState> {
    Q_OBJECT
public:
    // Reads the method's slots at once when both uids are given and not empty.
    DeliveryTimeslotsCubit(std::optional<QString> deliveryProviderMethodUid,
                           std::optional<QString> deliveryProviderUid, TimeslotRepository &timeslotRepository,
                           QObject *parent = nullptr);

    // The first day's slots of the answer (none when it has no day); an answer for a day asked
    // before the last one is dropped.
    QCoro::Task<> loadAvailableTimeslots(DateTime day, QString deliveryProviderMethodUid,
                                         QString deliveryProviderUid);
    QCoro::Task<> onDateChanged(DateTime day);
    void onTimeslotSelected(DeliveryProviderMethodTimeslotResponseSchema slot);
    void onTimeslotUnselected();

private:
    QCoro::Task<> loadProviderTimeslots();

    QString methodUid_;
    QString providerUid_;
    TimeslotRepository &repository_;
    int dayRequest_ = 0;
};

// The slots of the first day of an available-slots answer, or none.
DeliveryTimeslotList firstDayTimeslots(const DeliveryProviderMethodTimeslotAvailableListResponse &answer);

} // namespace palvik
