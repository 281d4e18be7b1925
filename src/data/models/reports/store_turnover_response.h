// StoreTurnoverResponse: the turnover of all stores in a period, a row per store and per day,
// with its totals; StoreReportTurnover and StoreReportTurnoverDate are those rows.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"
#include "data/models/reports/report_turnover_total.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct StoreReportTurnoverDateSchema;
struct StoreReportTurnoverItemSchema;
struct StoreTurnoverResponse;
} // namespace api

struct StoreReportTurnover {
    qint64 costAmount = 0;
    qint64 count = 0;
    qint64 discountAmount = 0;
    QString name;
    qint64 revenueAmount = 0;
    qint64 revenuePercent = 0;
    QString storeUid;
    qint64 turnoverAmount = 0;

    static StoreReportTurnover fromTeskalCore(const api::StoreReportTurnoverItemSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(costAmount, count, discountAmount, name, revenueAmount, revenuePercent, storeUid,
                        turnoverAmount);
    }
    bool operator==(const StoreReportTurnover &) const = default;
    template <std::same_as<StoreReportTurnover> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StoreReportTurnoverDate {
    qint64 costAmount = 0;
    qint64 count = 0;
    // The day as the backend writes it.
    QString date;
    qint64 discountAmount = 0;
    qint64 revenueAmount = 0;
    qint64 revenuePercent = 0;
    qint64 turnoverAmount = 0;

    static StoreReportTurnoverDate fromTeskalCore(const api::StoreReportTurnoverDateSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(costAmount, count, date, discountAmount, revenueAmount, revenuePercent,
                        turnoverAmount);
    }
    bool operator==(const StoreReportTurnoverDate &) const = default;
    template <std::same_as<StoreReportTurnoverDate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StoreTurnoverResponse {
    QList<StoreReportTurnoverDate> dates;
    QList<StoreReportTurnover> stores;
    // Holds the requested period.
    ReportTurnoverTotal total;

    static StoreTurnoverResponse fromTeskalCore(const api::StoreTurnoverResponse &schema, DateTime fromDate,
                                                DateTime toDate);

    // The first and the last day of the rows; nothing without rows, and the current time for a
    // day text that cannot be read.
    std::optional<DateTime> fromDate() const;
    std::optional<DateTime> toDate() const;
    // Whether the rows cover exactly this period, compared as instants.
    bool isDateRangesTheSame(const DateTime &from, const DateTime &to) const;

    template <int = 0> auto fields() const { return std::tie(dates, stores, total); }
    bool operator==(const StoreTurnoverResponse &) const = default;
    template <std::same_as<StoreTurnoverResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
