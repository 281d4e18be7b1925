// The period field of both turnover tabs: the date range field with today, yesterday, this
// week, previous week and custom, labelled by the report basis, with the tabs' keys: Arrow Up on
// the preset field leaves upwards, Arrow Down goes on to the custom dates or further down, and
// Enter, Tab or Arrow Down in the custom dates leave them downwards.
#pragma once

#include "data/models/enums/screens_enum_operations.h"

#include <functional>
#include <optional>

class QWidget;

namespace palvik {

class GlobalDateRangeFieldWidget;

struct TurnoverReportDateFieldArgs {
    TurnoverReportBasisENUM basis = TurnoverReportBasisENUM::settled;
    DateRange value;
    // A complete range only: one without start or end is dropped.
    std::function<void(const DateRange &)> onChanged;
    std::function<void()> onUpFromPreset;
    // Arrow Down on the preset field of a preset (not custom) range.
    std::function<void()> onDownFromPreset;
    std::function<void()> onLeaveCustomDates;
};

GlobalDateRangeFieldWidget *buildTurnoverReportDateField(TurnoverReportDateFieldArgs args);

// Whether the focus is on the field's preset drop-down.
bool presetFieldHasFocus(const GlobalDateRangeFieldWidget *field);

} // namespace palvik
