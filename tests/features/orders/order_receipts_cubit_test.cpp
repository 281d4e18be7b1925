// The order receipts' state holders on the stand-in: the search by order number alone, a print on
// the receipt's own store, and one retry per call (tasks, then the receipt read again).
#include "data/repository/receipt_repository.h"
#include "features/orders/order_details_open/order_receipts_cubit.h"
#include "order_search_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class OrderReceiptsCubitTest : public OrderScreensFixture {
protected:
    api::ReceiptResponseSchema &addReceipt(const QString &uid, const QString &storeUid, api::OrderReceiptStateENUM state) {
        backend.tenant().otherStores.insert("other-store", "Outlet");
        api::ReceiptResponseSchema r;
        r.orderReceiptUid = uid;
        r.orderUid = "order-1001";
        r.orderNumber = "1001";
        r.storeUid = storeUid;
        r.orderReceiptState = state;
        backend.tenant().receipts << r;
        return backend.tenant().receipts.last();
    }
    QList<devbackend::BackendRequest> requestsTo(const QString &suffix) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.path.endsWith(suffix)) out << r;
        return out;
    }
    ReceiptRepository &receipts() { return scope->repositories().receiptRepository(); }
};

TEST_F(OrderReceiptsCubitTest, SearchesByOrderNumberAloneAndPrintsOnTheReceiptsStore) {
    addOrder("1001");
    addReceipt("R", "other-store", api::OrderReceiptStateENUM::complete);
    addReceipt("X", backend.script().storeUid, api::OrderReceiptStateENUM::complete).orderNumber = "2002";
    Order order;
    order.orderUid = "order-1001";
    order.orderNumber = "1001";
    OrderReceiptsCubit cubit(order, receipts());
    EXPECT_TRUE(cubit.state().receipts.isInProgress());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit.state().receipts.isComplete(); }, 5000));
    ASSERT_EQ(cubit.state().receipts.value().size(), 1);
    EXPECT_EQ(cubit.state().receipts.value()[0].orderReceiptUid, "R");
    const auto search = requestsTo("/receipts/search");
    ASSERT_EQ(search.size(), 1);
    EXPECT_EQ(search[0].method, "POST");
    EXPECT_TRUE(search[0].query.isEmpty());
    EXPECT_EQ(bodyOf(search[0]), nlohmann::json({{"orderNumber", "1001"}, {"deliveryStates", nlohmann::json::array()},
                                                 {"orderReceiptStates", nlohmann::json::array()}}));

    api::BasicPrinterResponseSchema p;
    p.printerUid = "P1";
    p.name = "Till";
    p.type = api::PrinterTypeENUM::receipt;
    backend.tenant().devicePrinters = {p};
    const QString printer = "P1";
    runTask(cubit.onPrintReceipt(cubit.state().receipts.value()[0], printer));
    const auto prints = requestsTo("/receipts/R/print");
    ASSERT_EQ(prints.size(), 1);
    EXPECT_TRUE(prints[0].path.endsWith("/stores/other-store/receipts/R/print"));
    EXPECT_EQ(bodyOf(prints[0])["type"], "RECEIPT");
    EXPECT_TRUE(cubit.state().printReceiptState.isComplete());
}

TEST_F(OrderReceiptsCubitTest, ARetrySendsTheTasksThenReadsTheReceiptOnce) {
    addOrder("1001");
    addReceipt("R", "other-store", api::OrderReceiptStateENUM::failed);
    api::OrderReceiptTaskSchema task;
    task.orderReceiptTaskUid = "T1";
    task.status = api::OrderReceiptTaskStatusENUM::failed;
    backend.tenant().receiptTasks["R"] = {task};
    ReceiptResponse receipt = ReceiptResponse::fromTeskalCore(backend.tenant().receipts.last());

    // Still failing: the re-read receipt stays failed.
    backend.tenant().retriesFail = true;
    OrderReceiptTasksCubit tasks(receipt, receipts());
    runTask(tasks.onRetryTasks());
    QStringList calls;
    for (const auto &r : backend.requests())
        if (r.path.contains("/receipts/R")) calls << r.method + " " + r.path.section("/receipts/", 1);
    EXPECT_EQ(calls, (QStringList{"POST R/tasks", "GET R"}));
    EXPECT_TRUE(tasks.state().status.isComplete()) << tasks.state().status.error.value_or(QString()).toStdString();
    EXPECT_EQ(tasks.state().receipt.orderReceiptState, OrderReceiptStateENUM::failed);

    backend.tenant().retriesFail = false;
    runTask(tasks.onRetryTasks());
    EXPECT_EQ(tasks.state().receipt.orderReceiptState, OrderReceiptStateENUM::complete);

    // A failed retry keeps the receipt and reads nothing.
    const int before = int(backend.requests().size());
    backend.failNext("POST", "/tenants/{tenantUid}/stores/{storeUid}/receipts/{receiptUid}/tasks", 500, "ErrInternal", "Down");
    runTask(tasks.onRetryTasks());
    EXPECT_TRUE(tasks.state().status.isError());
    EXPECT_EQ(tasks.state().receipt.orderReceiptState, OrderReceiptStateENUM::complete);
    EXPECT_EQ(backend.requests().size(), before + 1);
}

} // namespace
