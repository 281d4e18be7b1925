// TimeslotListButton: "See available times", which opens the time slot list of a delivery
// method and hands back the slot chosen there. With an empty provider or method uid it does
// nothing.
#pragma once

#include "core/ui/global_button_text.h"
#include "features/deliveries/timeslots/selected_timeslot.h"

#include <functional>
#include <optional>

namespace palvik {

struct TimeslotListButtonArgs {
    QString deliveryProviderUid;
    QString deliveryProviderMethodUid;
    std::function<void(const SelectedTimeslot &)> onTimeslotSelected;
    std::optional<SelectedTimeslot> selectedTimeslot;
};

class TimeslotListButton : public GlobalButtonText {
    Q_OBJECT
public:
    explicit TimeslotListButton(TimeslotListButtonArgs args, QWidget *parent = nullptr);

private:
    QCoro::Task<> openList();

    TimeslotListButtonArgs args_;
};

} // namespace palvik
