// Receipts and their tasks read from backend JSON, task labels, updateTasks, and the receipt,
// print, e-mail and PDF requests as the API layer writes them.
#include "api/api_frame.h"
#include "api/gen/order_email_schema.h"
#include "api/gen/order_pdf_schema.h"
#include "api/gen/order_print_schema.h"
#include "api/gen/order_receipt_task_schema.h"
#include "api/gen/receipt_create_request_schema.h"
#include "api/gen/receipt_response_schema.h"
#include "api/gen/schema_json.h"
#include "api/gen/tenant_order_receipt_search_schema.h"
#include "data/models/receipt/receipt_create_request.h"
#include "data/models/receipt/receipt_response.h"
#include "data/order_fixtures.h"
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

api::Json receiptJson() {
    api::Json order = test::orderJson();
    api::Json json = api::Json::parse(R"({"storeUid":"st1","storeName":"Oslo","orderUid":"o1","orderNumber":"1001",
      "orderReceiptUid":"r1","settleState":"IN_PROGRESS","orderReceiptState":"READY",
      "tasks":[{"taskType":"PRINT_RECEIPT","status":"FAILED"},{"taskType":"SOMETHING_NEW","status":"PENDING"}],
      "voucherNumber":"V1","externalVoucherNumber":"","externalIds":[],"sellerDisplayName":"Kari",
      "settledAt":"2024-03-01T10:00:00Z","deliveryState":"COMPLETE","grandTotal":10000,"settlements":[],"items":[],
      "customerUid":"c1","note":""})");
    json["totals"] = order["orderTotals"];
    json["settlementTotals"] = order["settlementTotals"];
    json["address"] = order["customerAddress"];
    json["customerContact"] = order["customerContact"];
    return json;
}

ReceiptResponse read(const api::Json &json) {
    return ReceiptResponse::fromTeskalCore(api::ReceiptResponseSchema::fromJson(json));
}

TEST(ReceiptModel, TasksKeepTheBackendsTextOnlyForValuesItKnows) {
    const ReceiptResponse receipt = read(receiptJson());
    ASSERT_EQ(receipt.tasks.size(), 2);
    EXPECT_EQ(receipt.tasks[0], (BasicOrderReceiptTask{OrderReceiptTaskTypeENUM::printReceipt, "PRINT_RECEIPT",
                                                       OrderReceiptTaskStatusENUM::failed}));
    EXPECT_EQ(receipt.tasks[1], (BasicOrderReceiptTask{OrderReceiptTaskTypeENUM::unknown, "",
                                                       OrderReceiptTaskStatusENUM::pending}));
    EXPECT_EQ(receipt.orderReceiptState, OrderReceiptStateENUM::ready);
}

TEST(ReceiptModel, GiftcardTaskTypesReadThroughTheirTwins) {
    api::Json json = api::Json::parse(R"({"orderReceiptTaskUid":"t1","taskType":"TESKALGIFTCARD_CAPTURE",
      "status":"COMPLETE","createdAt":"2024-03-01T10:00:00Z",
      "attempts":[{"attempt":1,"timestamp":"2024-03-01T10:00:01Z","trigger":"AUTO","outcome":"OK"}]})");
    const OrderReceiptTask capture = OrderReceiptTask::fromTeskalCore(api::OrderReceiptTaskSchema::fromJson(json));
    EXPECT_EQ(capture.type, OrderReceiptTaskTypeENUM::teskalGiftcardCapture);
    EXPECT_EQ(capture.typeText, "TESKALGIFTCARD_CAPTURE");
    ASSERT_EQ(capture.attempts.size(), 1);
    EXPECT_EQ(capture.attempts[0].outcome, "OK");
    EXPECT_EQ(capture.attempts[0].error, "");
    EXPECT_EQ(BasicOrderReceiptTask::fromOrderReceiptTask(capture),
              (BasicOrderReceiptTask{capture.type, capture.typeText, capture.status}));

    json["taskType"] = "TESKALGIFTCARD_DEPOSIT";
    EXPECT_EQ(OrderReceiptTask::fromTeskalCore(api::OrderReceiptTaskSchema::fromJson(json)).type,
              OrderReceiptTaskTypeENUM::teskalGiftcardDeposit);
}

TEST(ReceiptModel, UnknownTaskTypeIsLabelledFromItsTextOrAsUnknown) {
    LocalizationScope scope(Locale(QStringLiteral("en")));
    const BasicOrderReceiptTask raw{OrderReceiptTaskTypeENUM::unknown, "FOO_BAR_BAZ", OrderReceiptTaskStatusENUM::pending};
    EXPECT_EQ(raw.taskTypeLabel(), "Foo bar baz");
    const BasicOrderReceiptTask bare{OrderReceiptTaskTypeENUM::unknown, "", OrderReceiptTaskStatusENUM::pending};
    EXPECT_EQ(bare.taskTypeLabel(), "unknown");
    const BasicOrderReceiptTask known{OrderReceiptTaskTypeENUM::printReceipt, "PRINT_RECEIPT",
                                      OrderReceiptTaskStatusENUM::pending};
    EXPECT_EQ(known.taskTypeLabel(), "Print receipt");
    const OrderReceiptTask full{"t1", OrderReceiptTaskTypeENUM::unknown, "GIFT_WRAP", OrderReceiptTaskStatusENUM::failed,
                                {}, std::nullopt, std::nullopt};
    EXPECT_EQ(full.taskTypeLabel(), "Gift wrap");
}

TEST(ReceiptModel, UpdateTasksChangesOnlyTheTasks) {
    const ReceiptResponse receipt = read(receiptJson());
    const ReceiptResponse emptied = receipt.updateTasks({});
    EXPECT_TRUE(emptied.tasks.isEmpty());
    EXPECT_NE(emptied, receipt);
    EXPECT_EQ(emptied.updateTasks(receipt.tasks), receipt);
}

TEST(ReceiptModel, SettlementStatesAndSettledAreSeparate) {
    api::Json json = receiptJson();
    json["settlements"] = api::Json::array({test::settlementJson(), test::settlementJson()});
    json["settlements"][1]["state"] = "IN_PROGRESS";
    const ReceiptResponse inProgress = read(json);
    EXPECT_TRUE(inProgress.hasCompletedSettlements());
    EXPECT_TRUE(inProgress.hasSettlementsInProgress());
    EXPECT_FALSE(inProgress.isSettled());
    json["settleState"] = "COMPLETE";
    EXPECT_TRUE(read(json).isSettled());
}

std::string written(const auto &schema) { return omitNullValues(schema.toJson()).dump(); }

TEST(ReceiptRequests, WrittenAsTheBackendTakesThem) {
    EXPECT_EQ(written(ReceiptCreateRequest{{"i1", "i2"}}.toTeskalCore()), R"({"orderItemUids":["i1","i2"]})");

    ReceiptTenantSearchRequest search;
    search.voucherNumbers = QList<QString>{"V1"};
    EXPECT_EQ(written(search.toTeskalCore()), R"({"voucherNumbers":["V1"],"deliveryStates":[],"orderReceiptStates":[]})");

    OrderPrintRequest print;
    print.type = OrderPrintTypeENUM::exchangenote;
    print.printerUid = "pr1";
    print.exchangenoteValidUntil = DateTime::parseIso8601(u"2024-04-30T23:30:00").value();
    EXPECT_EQ(written(print.toTeskalCore()),
              R"({"type":"EXCHANGENOTE","printerUid":"pr1","exchangenoteValidUntil":"2024-04-30"})");

    EXPECT_EQ(written(OrderEmail{OrderEmailTypeENUM::giftcard, "a@b.no"}.toTeskalCore()),
              R"({"type":"GIFTCARD","email":"a@b.no"})");
    EXPECT_EQ(written(OrderPdfCreate::receipt().toTeskalCore()), R"({"type":"RECEIPT"})");
}

} // namespace
