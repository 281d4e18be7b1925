// The week read of the time slot list.
#include "features/deliveries/timeslots/list_timeslots_cubit.h"

#include "api/device_context.h"
#include "core/day_boundaries.h"
#include "core/when_all.h"
#include "data/repository/timeslot_repository.h"

#include <QPointer>
#include <vector>

namespace palvik {

namespace {

QCoro::Task<DeliveryTimeslotList> readDay(TimeslotRepository &repository, DateTime day, QString methodUid,
                                          QString providerUid, QString tenantUid) {
    const DeliveryProviderMethodTimeslotAvailableListResponse days =
        co_await repository.listAvailableDeliveryProviderMethodTimeslots(startOfDate(day), endOfDate(day),
                                                                         methodUid, providerUid, tenantUid);
    co_return firstDayTimeslots(days);
}

} // namespace

ListTimeslotsCubit::ListTimeslotsCubit(TimeslotRepository &timeslotRepository, QObject *parent)
    : Cubit({}, parent), repository_(timeslotRepository) {}

QCoro::Task<> ListTimeslotsCubit::loadTimeslotsForWeek(QString deliveryProviderMethodUid,
                                                       QString deliveryProviderUid, DateTime weekStart) {
    QPointer<ListTimeslotsCubit> self(this);
    const int request = ++weekRequest_;
    emit({AsyncData<QList<DayTimeslots>>::inProgress()});
    // Calendar days, so that a daylight saving change inside the week keeps each at midnight.
    QList<DateTime> days;
    const QDate monday = calendarDate(weekStart.toLocal());
    for (int i = 0; i < 7; ++i)
        days << localMidnight(monday.addDays(i));
    TimeslotRepository *repository = &repository_;
    // A named action: GCC frees the captures of a temporary lambda in a co_await twice.
    auto read = [=]() -> QCoro::Task<QList<DayTimeslots>> {
        const QString tenantUid = requireDeviceContext().tenantUid();
        std::vector<QCoro::Task<DeliveryTimeslotList>> reads;
        for (const DateTime &day : days)
            reads.push_back(
                readDay(*repository, day, deliveryProviderMethodUid, deliveryProviderUid, tenantUid));
        const std::vector<DeliveryTimeslotList> slots = co_await whenAll(std::move(reads));
        QList<DayTimeslots> week;
        for (qsizetype i = 0; i < days.size(); ++i)
            week << DayTimeslots{days[i], slots[size_t(i)]};
        co_return week;
    };
    const AsyncData<QList<DayTimeslots>> answer =
        co_await AsyncData<QList<DayTimeslots>>::guard(std::move(read));
    if (!self || isClosed() || request != weekRequest_) co_return;
    emit({answer});
}

} // namespace palvik
