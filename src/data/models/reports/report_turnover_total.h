// ReportTurnoverTotal: the totals of a turnover report, with the requested period where the
// report is the one of all stores.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <optional>

namespace palvik {
namespace api {
struct ReportTurnoverTotalSchema;
}

struct ReportTurnoverTotal {
    qint64 costAmount = 0;
    qint64 count = 0;
    qint64 orderCount = 0;
    qint64 discountAmount = 0;
    qint64 revenueAmount = 0;
    qint64 revenuePercent = 0;
    qint64 turnoverAmount = 0;
    std::optional<DateTime> fromDate;
    std::optional<DateTime> toDate;

    // The dates are not in the answer; the caller gives them.
    static ReportTurnoverTotal fromTeskalCore(const api::ReportTurnoverTotalSchema &schema,
                                              std::optional<DateTime> fromDate = std::nullopt,
                                              std::optional<DateTime> toDate = std::nullopt);

    template <int = 0> auto fields() const {
        return std::tie(costAmount, count, orderCount, discountAmount, revenueAmount, revenuePercent,
                        turnoverAmount, fromDate, toDate);
    }
    bool operator==(const ReportTurnoverTotal &) const = default;
    template <std::same_as<ReportTurnoverTotal> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
