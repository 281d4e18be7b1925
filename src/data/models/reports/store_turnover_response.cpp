// Reading the store turnover report, and the period its day rows cover.
#include "data/models/reports/store_turnover_response.h"

#include "api/gen/store_turnover_response.h"
#include "core/time_source.h"

namespace palvik {

namespace {
// A day text without a zone is local time; one that cannot be read stands for now.
DateTime dayOf(const QString &text) {
    return DateTime::parseIso8601(text).value_or(TimeSource::current().now());
}
} // namespace

StoreReportTurnover StoreReportTurnover::fromTeskalCore(const api::StoreReportTurnoverItemSchema &schema) {
    return {schema.costAmount,    schema.count,          schema.discountAmount, schema.name,
            schema.revenueAmount, schema.revenuePercent, schema.storeUid,       schema.turnoverAmount};
}

StoreReportTurnoverDate
StoreReportTurnoverDate::fromTeskalCore(const api::StoreReportTurnoverDateSchema &schema) {
    return {schema.costAmount,    schema.count,          schema.date,          schema.discountAmount,
            schema.revenueAmount, schema.revenuePercent, schema.turnoverAmount};
}

StoreTurnoverResponse StoreTurnoverResponse::fromTeskalCore(const api::StoreTurnoverResponse &schema,
                                                            DateTime fromDate, DateTime toDate) {
    return {fromTeskalCoreList<StoreReportTurnoverDate>(schema.dates),
            fromTeskalCoreList<StoreReportTurnover>(schema.stores),
            ReportTurnoverTotal::fromTeskalCore(schema.total, fromDate, toDate)};
}

std::optional<DateTime> StoreTurnoverResponse::fromDate() const {
    if (dates.isEmpty()) return std::nullopt;
    return dayOf(dates.first().date);
}

std::optional<DateTime> StoreTurnoverResponse::toDate() const {
    if (dates.isEmpty()) return std::nullopt;
    return dayOf(dates.last().date);
}

bool StoreTurnoverResponse::isDateRangesTheSame(const DateTime &from, const DateTime &to) const {
    const std::optional<DateTime> first = fromDate();
    const std::optional<DateTime> last = toDate();
    return first && last && from.isAtSameMomentAs(*first) && to.isAtSameMomentAs(*last);
}

} // namespace palvik
