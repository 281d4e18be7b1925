// TurnoverResponse: the turnover of the products of a product group, or of the orders of one
// product, with its totals; TurnoverResponseItem is one product's or one order's row.
#pragma once

#include "data/models/model_value.h"
#include "data/models/reports/report_turnover_total.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct ReportTurnoverItemSchema;
struct TurnoverResponse;
} // namespace api

struct TurnoverResponseItem {
    qint64 costAmount = 0;
    qint64 count = 0;
    qint64 discountAmount = 0;
    QString id;
    qint64 revenueAmount = 0;
    qint64 revenuePercent = 0;
    QString text;
    qint64 turnoverAmount = 0;

    static TurnoverResponseItem fromTeskalCore(const api::ReportTurnoverItemSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(costAmount, count, discountAmount, id, revenueAmount, revenuePercent, text,
                        turnoverAmount);
    }
    bool operator==(const TurnoverResponseItem &) const = default;
    template <std::same_as<TurnoverResponseItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TurnoverResponse {
    QList<TurnoverResponseItem> items;
    // Without dates.
    ReportTurnoverTotal total;

    static TurnoverResponse fromTeskalCore(const api::TurnoverResponse &schema);

    template <int = 0> auto fields() const { return std::tie(items, total); }
    bool operator==(const TurnoverResponse &) const = default;
    template <std::same_as<TurnoverResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
