// ListTimeslotsCubit: the slots still open on each day of one week of a delivery method, read
// for the seven days at once.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "features/deliveries/timeslots/delivery_timeslots_cubit.h"

namespace palvik {

struct DayTimeslots {
    DateTime day;
    DeliveryTimeslotList timeslots;
    bool operator==(const DayTimeslots &) const = default;
};

struct ListTimeslotsState {
    // The seven days in ascending order.
    AsyncData<QList<DayTimeslots>> weekTimeslots;
    bool operator==(const ListTimeslotsState &) const = default;
};

class ListTimeslotsCubit : public Cubit<ListTimeslotsState> {
    Q_OBJECT
public:
    explicit ListTimeslotsCubit(TimeslotRepository &timeslotRepository, QObject *parent = nullptr);

    // Complete only when all seven days answered, else the first failure's text; the answer of
    // a week asked before the last one is dropped.
    QCoro::Task<> loadTimeslotsForWeek(QString deliveryProviderMethodUid, QString deliveryProviderUid,
                                       DateTime weekStart);

private:
    TimeslotRepository &repository_;
    int weekRequest_ = 0;
};

} // namespace palvik
