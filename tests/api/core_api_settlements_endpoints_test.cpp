// The settlement, receipt, till and terminal callback operations of CoreApi against the
// stand-in backend.
#include "core/api_exception.h"
#include "endpoint_cases.h"
#include "support/developer_log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QByteArray pdfBytes("%PDF-1.7\n\x00\xfe receipt", 20);
const QString O = QStringLiteral("/tenants/t1/stores/s1/orders/o1");
const QString C = QStringLiteral("/tenants/t1/stores/s1/receipts/r1");
const QString T = QStringLiteral("/tenants/t1/stores/s1/tills/ti1");

api::SortDirectionENUM someDirection() { return someMember<api::SortDirectionENUM>(); }

DateTime lateEvening() {
    return *DateTime::fromFields({2024, 3, 5, 23, 30, 15, 0}, false);
}

std::vector<EndpointCase> settlementCases() {
    using namespace api;
    return {
        {"createOrderSettlement", "POST",
         [](CoreApi &a) { return readsBack(a.createOrderSettlement("t1", "s1", "o1", OrderSettlementCreateSchema{})); },
         O + "/settlements", Headers::Json, answerOf<SettlementResponseSchema>()},
        {"getOrderSettlement", "GET", [](CoreApi &a) { return readsBack(a.getOrderSettlement("t1", "s1", "o1", "se1", {})); },
         O + "/settlements/se1?includeDisplayMessages=true", Headers::None, answerOf<SettlementResponseSchema>()},
        // The check flag goes first, also when it is no.
        {"getOrderSettlementNoCheck", "GET",
         [](CoreApi &a) { return readsBack(a.getOrderSettlement("t1", "s1", "o1", "se1", false)); },
         O + "/settlements/se1?checkStatus=false&includeDisplayMessages=true", Headers::None,
         answerOf<SettlementResponseSchema>()},
        {"updateOrderSettlement", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateOrderSettlement("t1", "s1", "o1", "se1", OrderSettlementUpdateSchema{}));
         },
         O + "/settlements/se1", Headers::Json, answerOf<SettlementResponseSchema>()},
        {"deleteOrderSettlement", "DELETE", [](CoreApi &a) { return completes(a.deleteOrderSettlement("t1", "s1", "o1", "se1", {})); },
         O + "/settlements/se1", Headers::Json, ""},
        {"deleteOrderSettlementForced", "DELETE",
         [](CoreApi &a) { return completes(a.deleteOrderSettlement("t1", "s1", "o1", "se1", true)); },
         O + "/settlements/se1?forceDelete=true", Headers::Json, "not json at all"},
        {"createPaymentForSettlement", "POST",
         [](CoreApi &a) {
             return writesBackTheSame(a.createPaymentForSettlement("t1", "s1", "o1", "se1", OrderSettlementCreateSchema{}));
         },
         O + "/settlements/se1/payment-settlements", Headers::Json, answerOf<OrderResponseSchema>()},
        {"addPaymentForSettlement", "POST",
         [](CoreApi &a) { return readsBack(a.addPaymentForSettlement("t1", "s1", "o1", "se1", PaymentCreateRequest{})); },
         O + "/settlements/se1/payments", Headers::Json, answerOf<PaymentResponseSchema>()},
        {"listPaymentsForSettlement", "GET",
         [](CoreApi &a) { return readsBack(a.listPaymentsForSettlement("t1", "s1", "o1", "se1")); },
         O + "/settlements/se1/payments", Headers::None, answerOf<PaymentListResponse>()},
        {"createOrderPrePaymentSettlement", "POST",
         [](CoreApi &a) {
             return readsBack(a.createOrderPrePaymentSettlement("t1", "s1", "o1", SettlementCreateRequestSchema{}));
         },
         O + "/pre-payments", Headers::Json, answerOf<SettlementResponseSchema>()},
        {"refundOrderPrePaymentSettlement", "POST",
         [](CoreApi &a) {
             return readsBack(a.refundOrderPrePaymentSettlement("t1", "s1", "o1", SettlementRefundCreateRequestSchema{}));
         },
         O + "/pre-payments/refund", Headers::Json, answerOf<SettlementResponseSchema>()},
        {"createReceiptOnOrder", "POST",
         [](CoreApi &a) { return readsBack(a.createReceiptOnOrder("t1", "s1", ReceiptCreateRequestSchema{})); },
         "/tenants/t1/stores/s1/receipts", Headers::Json, answerOf<ReceiptResponseSchema>()},
        {"getReceipt", "GET", [](CoreApi &a) { return readsBack(a.getReceipt("t1", "s1", "r1")); }, C, Headers::None,
         answerOf<ReceiptResponseSchema>()},
        {"deleteReceipt", "DELETE", [](CoreApi &a) { return completes(a.deleteReceipt("t1", "s1", "r1")); }, C,
         Headers::Json, ""},
        {"searchForOrderReceiptsInAllStoresOnTenant", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForOrderReceiptsInAllStoresOnTenant("t1", TenantOrderReceiptSearchSchema{}, 2, 25,
                                                                          QString("createdAt"), someDirection()));
         },
         "/tenants/t1/receipts/search?pageNumber=2&pageSize=25&sortBy=createdAt&sortDirection=" +
             wireOf(someDirection()),
         Headers::Json, answerOf<ReceiptListResponse>()},
        // An empty sort key and a direction without a wire value both stay out.
        {"searchForOrderReceiptsEmptySort", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForOrderReceiptsInAllStoresOnTenant(
                 "t1", TenantOrderReceiptSearchSchema{}, {}, {}, QString(""), SortDirectionENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/receipts/search", Headers::Json, answerOf<ReceiptListResponse>()},
        {"createSettlementOnReceipt", "POST",
         [](CoreApi &a) { return readsBack(a.createSettlementOnReceipt("t1", "s1", "r1", SettlementCreateRequestSchema{})); },
         C + "/settlements", Headers::Json, answerOf<SettlementResponseSchema>()},
        {"getSettlementOnReceipt", "GET",
         [](CoreApi &a) { return readsBack(a.getSettlementOnReceipt("t1", "s1", "r1", "se1", {})); },
         C + "/settlements/se1?includeDisplayMessages=true", Headers::None, answerOf<SettlementResponseSchema>()},
        {"getSettlementOnReceiptNoCheck", "GET",
         [](CoreApi &a) { return readsBack(a.getSettlementOnReceipt("t1", "s1", "r1", "se1", false)); },
         C + "/settlements/se1?checkStatus=false&includeDisplayMessages=true", Headers::None,
         answerOf<SettlementResponseSchema>()},
        {"deleteSettlementOnReceipt", "DELETE",
         [](CoreApi &a) { return completes(a.deleteSettlementOnReceipt("t1", "s1", "r1", "se1", true)); },
         C + "/settlements/se1?forceDelete=true", Headers::Json, ""},
        {"listReceiptTasks", "GET", [](CoreApi &a) { return readsBack(a.listReceiptTasks("t1", "s1", "r1", 10)); },
         C + "/tasks?waitSeconds=10", Headers::None, answerOf<OrderReceiptTaskListResponse>()},
        {"listReceiptTasksNoWait", "GET", [](CoreApi &a) { return readsBack(a.listReceiptTasks("t1", "s1", "r1", {})); },
         C + "/tasks", Headers::None, answerOf<OrderReceiptTaskListResponse>()},
        {"retryFailedReceiptTasks", "POST", [](CoreApi &a) { return readsBack(a.retryFailedReceiptTasks("t1", "s1", "r1")); },
         C + "/tasks", Headers::Json, answerOf<OrderReceiptTaskListResponse>(), QByteArray()},
        {"getOrderReceiptPdf", "POST", [](CoreApi &a) { return bytesAre(a.getOrderReceiptPdf("t1", "s1", "r1"), pdfBytes); },
         C + "/pdf", Headers::Pdf, pdfBytes, QByteArray(), "application/pdf"},
        {"getOrderReceiptPdfEmpty", "POST", [](CoreApi &a) { return bytesAre(a.getOrderReceiptPdf("t1", "s1", "r1"), {}); },
         C + "/pdf", Headers::Pdf, "", QByteArray(), "application/pdf"},
        {"printOrderReceipt", "POST", [](CoreApi &a) { return completes(a.printOrderReceipt("t1", "s1", "r1", OrderPrintSchema{})); },
         C + "/print", Headers::Json, ""},
        {"sendOrderReceiptByEmail", "POST",
         [](CoreApi &a) { return completes(a.sendOrderReceiptByEmail("t1", "s1", "r1", ReceiptEmailSchema{})); },
         C + "/email", Headers::Json, ""},
        {"getEhfInvoiceStatus", "GET", [](CoreApi &a) { return readsBack(a.getEhfInvoiceStatus("t1", "s1", "r1")); },
         C + "/ehf", Headers::None, answerOf<EhfInvoiceResponseSchema>()},
        {"sendEhfInvoice", "POST", [](CoreApi &a) { return readsBack(a.sendEhfInvoice("t1", "s1", "r1")); }, C + "/ehf",
         Headers::Json, answerOf<EhfInvoiceResponseSchema>(), QByteArray()},
        {"listTills", "GET", [](CoreApi &a) { return readsBack(a.listTills("t1", "s1")); }, "/tenants/t1/stores/s1/tills",
         Headers::None, answerOf<TillListResponse>()},
        {"getTill", "GET", [](CoreApi &a) { return readsBack(a.getTill("t1", "s1", "ti1")); }, T, Headers::None,
         answerOf<TillResponseSchema>()},
        {"getTillStatus", "GET", [](CoreApi &a) { return readsBack(a.getTillStatus("t1", "s1", "ti1")); }, T + "/status",
         Headers::None, answerOf<TillCashReportResponseSchema>()},
        {"getTillCashreport", "GET", [](CoreApi &a) { return readsBack(a.getTillCashreport("t1", "s1", "ti1", "cr1")); },
         T + "/cashreports/cr1", Headers::None, answerOf<TillCashReportResponseSchema>()},
        {"updateTillCashreport", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateTillCashreport("t1", "s1", "ti1", "cr1", CashReportUpdateRequestSchema{}));
         },
         T + "/cashreports/cr1", Headers::Json, answerOf<TillCashReportResponseSchema>()},
        {"createTillCashWithdrawal", "POST",
         [](CoreApi &a) {
             return completes(a.createTillCashWithdrawal("t1", "s1", "ti1", "cr1", CashReportWithdrawalRequestSchema{}));
         },
         T + "/cashreports/cr1/withdrawals", Headers::Json, ""},
        {"openCashdrawer", "POST", [](CoreApi &a) { return completes(a.openCashdrawer("t1", "s1", "ti1")); },
         T + "/cashdrawer", Headers::Json, "", QByteArray()},
        // The day only, whatever time of day the argument holds; sent whole.
        {"getXZReportAsFile", "POST",
         [](CoreApi &a) { return readsBack(a.getXZReportAsFile("t1", "s1", "ti1", lateEvening())); },
         T + "/xzreport/download", Headers::Json, answerOf<Base64EncodedFileContentSchema>(),
         QByteArray(R"({"date":"2024-03-05"})")},
        {"getTillStatusByDeviceInToken", "GET", [](CoreApi &a) { return readsBack(a.getTillStatusByDeviceInToken("t1", "s1")); },
         "/tenants/t1/stores/s1/till/status", Headers::None, answerOf<TillCashReportResponseSchema>()},
        {"setTillStatusByDeviceInToken", "POST",
         [](CoreApi &a) { return readsBack(a.setTillStatusByDeviceInToken("t1", "s1", TillStatusRequestSchema{})); },
         "/tenants/t1/stores/s1/till/status", Headers::Json, answerOf<TillCashReportResponseSchema>()},
        {"callbackPayex", "POST", [](CoreApi &a) { return readsBack(a.callbackPayex("t1", PayexCallbackSchema{})); },
         "/tenants/t1/callbacks/payex", Headers::Json, answerOf<PayexCallbackResponse>()},
    };
}

class SettlementEndpointsTest : public CoreApiEndpointsTest {
protected:
    api::PayexCallbackResponse callback(ScriptedAnswer answer) {
        server.enqueue(answer);
        api::PayexCallbackSchema message;
        message.message_type = QStringLiteral("TRANSACTION");
        message.version = 1;
        return runTask(clients->coreApi->callbackPayex("t1", message));
    }
};

TEST_F(SettlementEndpointsTest, CallbackPayexReadsTheAnswerOnlyOnStatus200) {
    api::PayexCallbackResponse next;
    next.message_type = QStringLiteral("DISPLAY");
    next.version = 2;
    EXPECT_EQ(callback(ScriptedAnswer::json(200, answerOf(next))), next);

    // 204 and other success statuses: the body is not read, even when it is a valid answer.
    const auto defaultAnswer = CoreApi::defaultPayexCallbackResponse();
    EXPECT_EQ(defaultAnswer.message_type, "");
    EXPECT_EQ(defaultAnswer.version, 1);
    EXPECT_FALSE(defaultAnswer.data || defaultAnswer.receipt || defaultAnswer.receipt_strings);
    EXPECT_EQ(callback(ScriptedAnswer::json(204, "")), defaultAnswer);
    EXPECT_EQ(callback(ScriptedAnswer::json(202, answerOf(next))), defaultAnswer);

    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[0].body, R"({"message_type":"TRANSACTION","version":1})");
}

TEST_F(SettlementEndpointsTest, CallbackPayexFallsBackOnAnUnreadableAnswerWithoutLoggingIt) {
    const auto defaultAnswer = CoreApi::defaultPayexCallbackResponse();
    DeveloperLogCapture log;
    // Not JSON, and JSON that lacks the required members: both give the default answer.
    EXPECT_EQ(callback(ScriptedAnswer::json(200, "PAN 4925000000000004 not json")), defaultAnswer);
    EXPECT_EQ(callback(ScriptedAnswer::json(200, R"({"pan":"4925000000000004"})")), defaultAnswer);
    ASSERT_FALSE(DeveloperLogCapture::lines().isEmpty());
    for (const QString &line : DeveloperLogCapture::lines()) EXPECT_FALSE(line.contains("4925")) << line.toStdString();
}

TEST_F(SettlementEndpointsTest, CallbackPayexStillFailsOnAnErrorStatus) {
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"Boom","message":"down"})"));
    EXPECT_THROW(runTask(clients->coreApi->callbackPayex("t1", api::PayexCallbackSchema{})), ApiException);
}

TEST_F(SettlementEndpointsTest, ReceiptPdfAsksForPdfWithoutUserAgent) {
    ScriptedAnswer answer = ScriptedAnswer::json(200, pdfBytes);
    answer.headers = {{"Content-Type", "application/pdf"}};
    server.enqueue(answer);
    EXPECT_EQ(runTask(clients->coreApi->getOrderReceiptPdf("t1", "s1", "r1")), pdfBytes);
    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest &r = server.requests().first();
    EXPECT_EQ(r.header("Accept").value_or(""), "application/pdf");
    EXPECT_NE(r.header("User-Agent").value_or(""), device.agent.toUtf8());
    EXPECT_TRUE(r.body.isEmpty());
}

TEST_F(SettlementEndpointsTest, ReadingFailuresReachTheCaller) {
    server.enqueue(ScriptedAnswer::json(200, "not json"));
    EXPECT_ANY_THROW(runTask(clients->coreApi->getReceipt("t1", "s1", "r1")));
    server.enqueue(ScriptedAnswer::json(200, "{}"));
    EXPECT_ANY_THROW(runTask(clients->coreApi->getTill("t1", "s1", "ti1")));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Settlements, EveryEndpoint, ::testing::ValuesIn(settlementCases()), endpointCaseName);
