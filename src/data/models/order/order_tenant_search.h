// OrderTenantSearch: the order search over every store of the tenant, each criterion optional
// (an absent one, lists too, is left out and does not filter); the named counts of such
// searches (OrderCountsRequest, OrderCountRequest) and their answer (OrderCounts, OrderCount).
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderCountRequestListSchema;
struct OrderCountRequestSchema;
struct OrderCountResponseListSchema;
struct OrderCountResponseSchema;
struct TenantOrderSearchSchema;
} // namespace api

struct OrderTenantSearch {
    std::optional<QString> customerUid;
    std::optional<QList<QString>> storeUids;
    std::optional<QList<QString>> organizationUids;
    std::optional<QString> orderNumber;
    std::optional<QString> serviceNumber;
    std::optional<QString> serialnumber;
    std::optional<DateTime> createdAtFrom;
    std::optional<DateTime> createdAtTo;
    std::optional<DateTime> settledAtFrom;
    std::optional<DateTime> settledAtTo;
    std::optional<QList<QString>> tenantUserUids;
    std::optional<QList<OrderOrderStateENUM>> orderStates;
    std::optional<QList<OrderSettleStateENUM>> settleStates;
    std::optional<QList<OrderDeliveryStateENUM>> deliveryStates;
    std::optional<QList<OrderStatusENUM>> orderStatuses;
    std::optional<QList<OrderTypeENUM>> orderTypes;
    std::optional<QList<HandlingStateENUM>> orderHandlingStates;
    std::optional<QList<QString>> orderHandlingUids;
    std::optional<QList<QString>> deliverFromStoreUids;
    // Free text.
    std::optional<QString> query;
    std::optional<QList<SalesReservationTypeENUM>> reservationTypes;
    std::optional<QList<QString>> productUids;
    std::optional<bool> isCustomerOrder;
    std::optional<bool> hasReservedLines;
    std::optional<bool> hasDeviations;
    std::optional<QList<OrderStockStatusENUM>> stockStatuses;
    std::optional<bool> includeStockInfo;

    api::TenantOrderSearchSchema toTeskalCore() const;
};

struct OrderCountRequest {
    // Chosen by the caller to find the answer again.
    QString queryKey;
    OrderTenantSearch query;

    api::OrderCountRequestSchema toTeskalCore() const;
};

struct OrderCountsRequest {
    QList<OrderCountRequest> queries;

    api::OrderCountRequestListSchema toTeskalCore() const;
};

struct OrderCount {
    QString queryKey;
    qint64 count = 0;

    static OrderCount fromTeskalCore(const api::OrderCountResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(queryKey, count); }
    bool operator==(const OrderCount &) const = default;
    template <std::same_as<OrderCount> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderCounts {
    // In the backend's order.
    QList<OrderCount> results;

    static OrderCounts fromTeskalCore(const api::OrderCountResponseListSchema &schema);

    template <int = 0> auto fields() const { return std::tie(results); }
    bool operator==(const OrderCounts &) const = default;
    template <std::same_as<OrderCounts> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
