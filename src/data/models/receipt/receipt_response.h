// ReceiptResponse: what a payment leaves on an order (the lines and settlements paid together)
// with the tasks the backend runs afterwards: BasicOrderReceiptTask (the receipt's own short
// list) and OrderReceiptTask with its runs (OrderReceiptTaskAttempt). Also ReceiptListResponse.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_customer_contact.h"
#include "data/models/order/order_external_id.h"
#include "data/models/order/order_item.h"
#include "data/models/order/order_totals.h"
#include "data/models/payment/order_settlement_totals.h"
#include "data/models/payment/settlement.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct BasicOrderReceiptTaskSchema;
struct OrderReceiptTaskAttemptSchema;
struct OrderReceiptTaskSchema;
struct ReceiptListResponse;
struct ReceiptResponseSchema;
} // namespace api

struct OrderReceiptTaskAttempt {
    // The run's number.
    qint64 attempt = 0;
    DateTime timestamp;
    QString trigger;
    QString outcome;
    QString triggeredBy;
    QString error;
    QString response;
    QString requestId;

    static OrderReceiptTaskAttempt fromTeskalCore(const api::OrderReceiptTaskAttemptSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(attempt, timestamp, trigger, outcome, triggeredBy, error, response, requestId);
    }
    bool operator==(const OrderReceiptTaskAttempt &) const = default;
    template <std::same_as<OrderReceiptTaskAttempt> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderReceiptTask {
    QString orderReceiptTaskUid;
    OrderReceiptTaskTypeENUM type = OrderReceiptTaskTypeENUM::unknown;
    // The backend's text of the type; empty when the backend's value is its unknown one.
    QString typeText;
    OrderReceiptTaskStatusENUM status = OrderReceiptTaskStatusENUM::unknown;
    QList<OrderReceiptTaskAttempt> attempts;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> lastModifiedAt;

    static OrderReceiptTask fromTeskalCore(const api::OrderReceiptTaskSchema &schema);

    QString taskTypeLabel() const;

    template <int = 0> auto fields() const {
        return std::tie(orderReceiptTaskUid, type, typeText, status, attempts, createdAt, lastModifiedAt);
    }
    bool operator==(const OrderReceiptTask &) const = default;
    template <std::same_as<OrderReceiptTask> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct BasicOrderReceiptTask {
    OrderReceiptTaskTypeENUM type = OrderReceiptTaskTypeENUM::unknown;
    QString typeText;
    OrderReceiptTaskStatusENUM status = OrderReceiptTaskStatusENUM::unknown;

    static BasicOrderReceiptTask fromTeskalCore(const api::BasicOrderReceiptTaskSchema &schema);
    static BasicOrderReceiptTask fromOrderReceiptTask(const OrderReceiptTask &task) {
        return {task.type, task.typeText, task.status};
    }

    QString taskTypeLabel() const;

    template <int = 0> auto fields() const { return std::tie(type, typeText, status); }
    bool operator==(const BasicOrderReceiptTask &) const = default;
    template <std::same_as<BasicOrderReceiptTask> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ReceiptResponse {
    QString storeUid;
    QString storeName;
    QString orderUid;
    QString orderNumber;
    QString orderReceiptUid;
    ReceiptStateENUM settleState = ReceiptStateENUM::unknown;
    OrderReceiptStateENUM orderReceiptState = OrderReceiptStateENUM::unknown;
    QString voucherNumber;
    QList<OrderExternalId> externalIds;
    QString sellerDisplayName;
    DateTime settledAt;
    OrderDeliveryStateENUM deliveryState = OrderDeliveryStateENUM::unknown;
    qint64 grandTotal = 0;
    OrderTotals totals;
    OrderSettlementTotals settlementTotals;
    QList<Settlement> settlements;
    QList<OrderItem> items;
    OrderAddress address;
    QString customerUid;
    OrderCustomerContact customerContact;
    QString note;
    QList<BasicOrderReceiptTask> tasks;

    static ReceiptResponse fromTeskalCore(const api::ReceiptResponseSchema &schema);

    // The tasks replaced, everything else kept.
    ReceiptResponse updateTasks(QList<BasicOrderReceiptTask> newTasks) const {
        ReceiptResponse copy = *this;
        copy.tasks = std::move(newTasks);
        return copy;
    }

    bool isSettled() const { return settleState == ReceiptStateENUM::complete; }
    bool hasCompletedSettlements() const;
    bool hasSettlementsInProgress() const;

    template <int = 0> auto fields() const {
        return std::tie(storeUid, storeName, orderUid, orderNumber, orderReceiptUid, settleState, orderReceiptState,
                        voucherNumber, externalIds, sellerDisplayName, settledAt, deliveryState, grandTotal, totals,
                        settlementTotals, settlements, items, address, customerUid, customerContact, note, tasks);
    }
    bool operator==(const ReceiptResponse &) const = default;
    template <std::same_as<ReceiptResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ReceiptListResponse : BaseListResponse<ReceiptResponse> {
    static ReceiptListResponse fromTeskalCore(const api::ReceiptListResponse &schema);
};

} // namespace palvik
