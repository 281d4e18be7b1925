// Reading receipts and their tasks.
#include "data/models/receipt/receipt_response.h"

#include "api/gen/basic_order_receipt_task_schema.h"
#include "api/gen/order_receipt_task_attempt_schema.h"
#include "api/gen/order_receipt_task_schema.h"
#include "api/gen/receipt_list_response.h"
#include "api/gen/receipt_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/enums/sale_enum_operations.h"

#include <algorithm>

namespace palvik {
namespace {

QString typeTextOf(api::OrderReceiptTaskTypeENUM type) { return api::enumJsonValue(type).value_or(QString()); }

bool anySettlementIn(const QList<Settlement> &settlements, SettlementStateENUM state) {
    return std::any_of(settlements.begin(), settlements.end(),
                       [state](const Settlement &settlement) { return settlement.state == state; });
}

} // namespace

OrderReceiptTaskAttempt OrderReceiptTaskAttempt::fromTeskalCore(const api::OrderReceiptTaskAttemptSchema &schema) {
    return {schema.attempt,
            schema.timestamp,
            schema.trigger,
            schema.outcome,
            schema.triggeredBy.value_or(QString()),
            schema.error.value_or(QString()),
            schema.response.value_or(QString()),
            schema.requestId.value_or(QString())};
}

OrderReceiptTask OrderReceiptTask::fromTeskalCore(const api::OrderReceiptTaskSchema &schema) {
    return {schema.orderReceiptTaskUid,
            fromApi(schema.taskType),
            typeTextOf(schema.taskType),
            fromApi(schema.status),
            fromTeskalCoreList<OrderReceiptTaskAttempt>(schema.attempts),
            schema.createdAt,
            schema.lastModifiedAt};
}

QString OrderReceiptTask::taskTypeLabel() const { return labelOr(type, typeText); }

BasicOrderReceiptTask BasicOrderReceiptTask::fromTeskalCore(const api::BasicOrderReceiptTaskSchema &schema) {
    return {fromApi(schema.taskType), typeTextOf(schema.taskType), fromApi(schema.status)};
}

QString BasicOrderReceiptTask::taskTypeLabel() const { return labelOr(type, typeText); }

ReceiptResponse ReceiptResponse::fromTeskalCore(const api::ReceiptResponseSchema &schema) {
    return {schema.storeUid,
            schema.storeName,
            schema.orderUid,
            schema.orderNumber,
            schema.orderReceiptUid,
            fromApi(schema.settleState),
            fromApi(schema.orderReceiptState),
            schema.voucherNumber,
            fromTeskalCoreList<OrderExternalId>(schema.externalIds),
            schema.sellerDisplayName,
            schema.settledAt,
            fromApi(schema.deliveryState),
            schema.grandTotal,
            OrderTotals::fromTeskalCore(schema.totals),
            OrderSettlementTotals::fromTeskalCore(schema.settlementTotals),
            fromTeskalCoreList<Settlement>(schema.settlements),
            fromTeskalCoreList<OrderItem>(schema.items),
            OrderAddress::fromTeskalCore(schema.address),
            schema.customerUid,
            OrderCustomerContact::fromTeskalCore(schema.customerContact),
            schema.note,
            fromTeskalCoreList<BasicOrderReceiptTask>(schema.tasks)};
}

bool ReceiptResponse::hasCompletedSettlements() const {
    return anySettlementIn(settlements, SettlementStateENUM::complete);
}

bool ReceiptResponse::hasSettlementsInProgress() const {
    return anySettlementIn(settlements, SettlementStateENUM::inProgress);
}

ReceiptListResponse ReceiptListResponse::fromTeskalCore(const api::ReceiptListResponse &schema) {
    return {{fromTeskalCoreList<ReceiptResponse>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
