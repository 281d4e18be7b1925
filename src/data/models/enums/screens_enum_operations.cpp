// The date ranges of the date range presets, the turnover report texts and the build stage.
#include "data/models/enums/screens_enum_operations.h"

#include "core/app_exception.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "l10n/app_localizations.h"

namespace palvik {

DateRange toDateRange(DateRangeIntervalTypeENUM type, std::optional<DateTime> start, std::optional<DateTime> end) {
    using T = DateRangeIntervalTypeENUM;
    if (type == T::custom)
        return {type, std::move(start), std::move(end)};
    const DateTime now = TimeSource::current().now();
    switch (type) {
    case T::today: return {type, startOfDate(now), endOfDate(now)};
    case T::tomorrow: return {type, startOfTomorrow(now), endOfTomorrow(now)};
    case T::yesterday: return {type, startOfYesterday(now), endOfYesterday(now)};
    case T::thisWeek: return {type, startOfWeek(now), endOfWeek(now)};
    case T::nextWeek: return {type, startOfNextWeek(now), endOfNextWeek(now)};
    case T::previousWeek: return {type, startOfPreviousWeek(now), endOfPreviousWeek(now)};
    case T::next10Days: return {type, startOfDate(now), endOfXDaysAhead(now, 10)};
    case T::next20Days: return {type, startOfDate(now), endOfXDaysAhead(now, 20)};
    case T::custom: break;
    }
    return {type, std::move(start), std::move(end)};
}

DateRange DateRange::today() { return toDateRange(DateRangeIntervalTypeENUM::today); }
DateRange DateRange::next10Days() { return toDateRange(DateRangeIntervalTypeENUM::next10Days); }

QString dateLabel(TurnoverReportBasisENUM basis) {
    const AppLocalizations &l = AppLocalizations::current();
    switch (basis) {
    case TurnoverReportBasisENUM::settled: return l.settled();
    case TurnoverReportBasisENUM::ordered: return l.created();
    }
    return QString();
}

QString quickTotalsTitle(TurnoverReportBasisENUM basis) {
    const AppLocalizations &l = AppLocalizations::current();
    switch (basis) {
    case TurnoverReportBasisENUM::settled: return l.quickTotalsSales();
    case TurnoverReportBasisENUM::ordered: return l.quickTotalsOrderIntake();
    }
    return QString();
}

BuildStageENUM buildStageFromString(const QString &text) {
    if (auto stage = enumFromValue<BuildStageENUM>(text))
        return *stage;
    throw ArgumentError(QStringLiteral("No build stage is named \"%1\"").arg(text));
}

} // namespace palvik
