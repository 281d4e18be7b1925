// The date ranges of the date range presets, the turnover report texts and the build stage.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/screens_enums.h"

#include <QString>
#include <optional>

namespace palvik {

// The value of the date range field: its preset and its two optional ends.
struct DateRange {
    DateRangeIntervalTypeENUM type = DateRangeIntervalTypeENUM::custom;
    std::optional<DateTime> start;
    std::optional<DateTime> end;

    // The current local day, and today to the end of the 10th day ahead (the preset ranges).
    static DateRange today();
    static DateRange next10Days();
    bool isCustom() const { return type == DateRangeIntervalTypeENUM::custom; }

    bool operator==(const DateRange &) const = default;
};

// The range of a preset from the current local time; custom keeps the ends it is given and
// every other preset ignores them. Day ends are 00:00:00 and 23:59:59 of the local date, in
// UTC fields, and weeks run Monday to Sunday.
DateRange toDateRange(DateRangeIntervalTypeENUM type, std::optional<DateTime> start = std::nullopt,
                      std::optional<DateTime> end = std::nullopt);

QString dateLabel(TurnoverReportBasisENUM basis);
QString quickTotalsTitle(TurnoverReportBasisENUM basis);

// The stage whose value string is exactly the text (letter case counts, nothing is trimmed).
// Throws ArgumentError for any other text: there is no unknown stage to fall back on.
BuildStageENUM buildStageFromString(const QString &text);

} // namespace palvik
