// TenantUserReportTurnoverResponse: the turnover of each seller of a store (no totals);
// TenantUserReportTurnover is one seller's row.
#pragma once

#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct TenantUserReportTurnoverResponse;
struct TenantUserReportTurnoverSchema;
} // namespace api

struct TenantUserReportTurnover {
    qint64 position = 0;
    qint64 costAmount = 0;
    qint64 orderCount = 0;
    qint64 discountAmount = 0;
    qint64 revenueAmount = 0;
    qint64 revenuePercent = 0;
    qint64 turnoverAmount = 0;
    qint64 vatAmount = 0;
    QString firstName;
    QString lastName;
    QString displayName;
    QString tenantUserUid;

    static TenantUserReportTurnover fromTeskalCore(const api::TenantUserReportTurnoverSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(position, costAmount, orderCount, discountAmount, revenueAmount, revenuePercent,
                        turnoverAmount, vatAmount, firstName, lastName, displayName, tenantUserUid);
    }
    bool operator==(const TenantUserReportTurnover &) const = default;
    template <std::same_as<TenantUserReportTurnover> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TenantUserReportTurnoverResponse {
    QList<TenantUserReportTurnover> items;

    static TenantUserReportTurnoverResponse
    fromTeskalCore(const api::TenantUserReportTurnoverResponse &schema);

    template <int = 0> auto fields() const { return std::tie(items); }
    bool operator==(const TenantUserReportTurnoverResponse &) const = default;
    template <std::same_as<TenantUserReportTurnoverResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
