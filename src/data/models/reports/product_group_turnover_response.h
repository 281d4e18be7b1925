// ProductGroupTurnoverResponse: the turnover of a store's product groups (the root groups or the
// children of one) in the requested period; ProductGroupReportTurnover is one group's row.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"
#include "data/models/reports/report_turnover_total.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct ReportTurnoverProductGroupResponseSchema;
struct TurnoverResponseProductGroup;
} // namespace api

struct ProductGroupReportTurnover {
    qint64 costAmount = 0;
    qint64 count = 0;
    qint64 discountAmount = 0;
    // The group has child groups to drill into.
    bool hasChildren = false;
    QString productGroupUid;
    qint64 revenueAmount = 0;
    qint64 revenuePercent = 0;
    // The group's name.
    QString text;
    qint64 turnoverAmount = 0;

    static ProductGroupReportTurnover
    fromTeskalCore(const api::ReportTurnoverProductGroupResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(costAmount, count, discountAmount, hasChildren, productGroupUid, revenueAmount,
                        revenuePercent, text, turnoverAmount);
    }
    bool operator==(const ProductGroupReportTurnover &) const = default;
    template <std::same_as<ProductGroupReportTurnover> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ProductGroupTurnoverResponse {
    QList<ProductGroupReportTurnover> items;
    // Without dates.
    ReportTurnoverTotal total;
    // The requested period.
    DateTime fromDate;
    DateTime toDate;

    static ProductGroupTurnoverResponse fromTeskalCore(const api::TurnoverResponseProductGroup &schema,
                                                       DateTime fromDate, DateTime toDate);

    template <int = 0> auto fields() const { return std::tie(items, total, fromDate, toDate); }
    bool operator==(const ProductGroupTurnoverResponse &) const = default;
    template <std::same_as<ProductGroupTurnoverResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
