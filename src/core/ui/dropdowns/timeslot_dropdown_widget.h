// TimeslotDropdownWidget: the optional choice of a delivery time slot, each row with its name and
// times and the number of deliveries booked in it.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"

#include <functional>
#include <optional>

namespace palvik {

struct TimeslotDropdownArgs {
    QList<DeliveryProviderMethodTimeslotResponseSchema> items;
    std::optional<QString> selectedTimeslotUid;
    std::function<void(const std::optional<DeliveryProviderMethodTimeslotResponseSchema> &)> onChanged;
};

class TimeslotDropdownWidget : public GlobalDropDownButtonWidget<DeliveryProviderMethodTimeslotResponseSchema> {
public:
    explicit TimeslotDropdownWidget(TimeslotDropdownArgs args, QWidget *parent = nullptr);

    // "Name \n(08:00 - 10:00)".
    static QString timeslotLabel(const DeliveryProviderMethodTimeslotResponseSchema &slot);
    // The delivery count in bold, then "delivery" or "deliveries".
    static QList<SimpleTextSpanItem> deliveryCountSpans(const DeliveryProviderMethodTimeslotResponseSchema &slot);

private:
    static GlobalDropDownArgs<DeliveryProviderMethodTimeslotResponseSchema> dropDownArgs(TimeslotDropdownArgs args);
};

} // namespace palvik
