// The receipt repository against the stand-in backend: the search's optional query keys, the
// tasks with waiting and retry, the receipt's settlements, and the PDF, print and e-mail calls.
#include "api/api_clients.h"
#include "api/gen/receipt_list_response.h"
#include "data/order_fixtures.h"
#include "data/repository/receipt_repository.h"
#include "data/repository/repositories.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QByteArray kTasks = R"({"items":[{"orderReceiptTaskUid":"t1","taskType":"PRINT_RECEIPT","status":"FAILED",)"
                          R"("attempts":[]},{"orderReceiptTaskUid":"t2","taskType":"SALE_COMPLETED",)"
                          R"("status":"COMPLETE","attempts":[]}]})";

class ReceiptRepositoryTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    ReceiptRepository &repository() { return repositories->receiptRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

TEST_F(ReceiptRepositoryTest, SearchSendsEachQueryKeyOnlyWhenGiven) {
    const QByteArray page = answerOf<api::ReceiptListResponse>();
    struct Case {
        ReceiptSearchOptions options;
        QString line;
    };
    const Case cases[] = {
        {{}, "POST /v2/tenants/t1/receipts/search"},
        {{std::nullopt, std::nullopt, QString(""), std::nullopt}, "POST /v2/tenants/t1/receipts/search"},
        {{std::nullopt, std::nullopt, std::nullopt, SortDirectionENUM::unknown}, "POST /v2/tenants/t1/receipts/search"},
        {{2, 50, QString("settledAt"), SortDirectionENUM::asc},
         "POST /v2/tenants/t1/receipts/search?pageNumber=2&pageSize=50&sortBy=settledAt&sortDirection=ASC"},
    };
    ReceiptTenantSearchRequest search;
    search.orderNumber = QString("1001");
    for (const Case &c : cases) {
        server.enqueue(ScriptedAnswer::json(200, page));
        runTask(repository().searchForReceiptsInAllStoresOnTenant(search, "t1", c.options));
        EXPECT_EQ(last().requestLine(), c.line);
        EXPECT_EQ(last().body, R"({"orderNumber":"1001","deliveryStates":[],"orderReceiptStates":[]})");
    }
}

TEST_F(ReceiptRepositoryTest, TasksWaitOnlyWhenAskedAndTheRetryGivesTheAnswersTasks) {
    server.enqueue(ScriptedAnswer::json(200, kTasks));
    runTask(repository().listReceiptTasks("r1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/receipts/r1/tasks");
    server.enqueue(ScriptedAnswer::json(200, kTasks));
    runTask(repository().listReceiptTasks("r1", "s1", "t1", 5));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/receipts/r1/tasks?waitSeconds=5");

    server.enqueue(ScriptedAnswer::json(200, kTasks));
    const QList<OrderReceiptTask> retried = runTask(repository().retryFailedReceiptTasks("r1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/receipts/r1/tasks");
    ASSERT_EQ(retried.size(), 2);
    EXPECT_EQ(retried[0].orderReceiptTaskUid, "t1");
    EXPECT_EQ(retried[1].type, OrderReceiptTaskTypeENUM::saleCompleted);
}

TEST_F(ReceiptRepositoryTest, SettlementsOnAReceipt) {
    const QByteArray settlement = QByteArray::fromStdString(settlementJson().dump());
    server.enqueue(ScriptedAnswer::json(200, settlement));
    runTask(repository().getSettlementOnReceipt(std::nullopt, "r1", "se1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/stores/s1/receipts/r1/settlements/se1?includeDisplayMessages=true");

    server.enqueue(ScriptedAnswer::json(200, settlement));
    runTask(repository().createSettlementOnReceipt({100, "INVOICE", std::nullopt, std::nullopt}, "r1", "s1", "t1"));
    EXPECT_EQ(last().body, R"({"amount":100,"settlementCode":"INVOICE"})");

    runTask(repository().deleteSettlementOnReceipt("r1", "se1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/receipts/r1/settlements/se1");
    runTask(repository().deleteSettlementOnReceipt("r1", "se1", "s1", "t1", false));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/receipts/r1/settlements/se1?forceDelete=false");
}

TEST_F(ReceiptRepositoryTest, PdfPrintAndEmail) {
    ScriptedAnswer pdf;
    pdf.headers = {{"Content-Type", "application/pdf"}};
    pdf.body = "%PDF-1.7";
    server.enqueue(pdf);
    EXPECT_EQ(runTask(repository().getReceiptPdf("r1", "s1", "t1")), QByteArray("%PDF-1.7"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/receipts/r1/pdf");

    OrderPrintRequest print;
    print.type = OrderPrintTypeENUM::receipt;
    print.printerUid = "pr1";
    runTask(repository().printReceipt(print, "r1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/receipts/r1/print");
    EXPECT_EQ(last().body, R"({"type":"RECEIPT","printerUid":"pr1"})");

    runTask(repository().sendReceiptByEmail("kari@example.com", "r1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/receipts/r1/email");
    EXPECT_EQ(last().body, R"({"type":"RECEIPT","email":"kari@example.com"})");
}

} // namespace
