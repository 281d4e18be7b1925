// The stock and warehouse repositories against the stand-in backend: the display order of stock
// rows, the stock rows of warehouses without stock, the paged access and serial number reads,
// the serial number check and what each call sends.
#include "api/api_clients.h"
#include "api/gen/my_warehouse_access_list_response.h"
#include "api/gen/my_warehouse_access_response_schema.h"
#include "api/gen/stock_detail_list_response.h"
#include "api/gen/stock_detail_response_schema.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/repositories.h"
#include "data/repository/stock_repository.h"
#include "data/repository/warehouse_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

// The device's store is store-1, with warehouse-1 as default and return-warehouse-1 as default
// return warehouse (FakeDeviceContext).
class StockRepositoryTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    StockRepository &stock() { return repositories->stockRepository(); }
    WarehouseRepository &warehouses() { return repositories->warehouseRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

QList<QString> warehouseUidsOf(const QList<WarehouseStockDetails> &rows) {
    QList<QString> uids;
    for (const WarehouseStockDetails &row : rows)
        uids.append(row.warehouseUid);
    return uids;
}

WarehouseStockDetails row(const char *storeUid, const char *storeName, const char *warehouseUid,
                          const char *warehouseName, qint64 stock = 0) {
    return {storeUid, storeName, warehouseUid, warehouseName, stock, 0, ""};
}

TEST_F(StockRepositoryTest, RowsSortByGivenStoreThenStoreNameGroupsWithThePreferredWarehouseFirst) {
    const QList<WarehouseStockDetails> rows = {
        row("s2", "Asker", "a-b", "B-lager"),
        row("store-1", "Oslo", "o-c", "C-lager"),
        row("store-1", "Oslo", "warehouse-1", "Z-lager"),
        row("store-1", "Oslo", "return-warehouse-1", "Retur"),
        row("s2", "Asker", "a-a", "A-lager"),
        row("s3", "Bergen", "b", "Lager"),
        // Code units: lower case after every upper-case letter.
        row("store-1", "Oslo", "o-l", "lille lager"),
    };
    const struct {
        const char *storeUid;
        bool isReturn;
        QList<QString> order;
    } cases[] = {
        {"store-1", false, {"warehouse-1", "o-c", "return-warehouse-1", "o-l", "a-a", "a-b", "b"}},
        {"store-1", true, {"return-warehouse-1", "o-c", "warehouse-1", "o-l", "a-a", "a-b", "b"}},
        // Another store's rows lead although their store name sorts after; the groups keep the
        // order of first appearance.
        {"s3", false, {"b", "a-a", "a-b", "warehouse-1", "o-c", "return-warehouse-1", "o-l"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(warehouseUidsOf(StockRepository::sortWarehouseStockDetails(rows, c.storeUid, c.isReturn)),
                  c.order)
            << c.storeUid << " return " << c.isReturn;
    EXPECT_TRUE(StockRepository::sortWarehouseStockDetails({}, "store-1").isEmpty());

    // Without device information there is no preferred warehouse, and sorting still works.
    device.holdsDeviceInformation = false;
    EXPECT_EQ(warehouseUidsOf(StockRepository::sortWarehouseStockDetails(rows, "store-1")),
              (QList<QString>{"o-c", "return-warehouse-1", "warehouse-1", "o-l", "a-a", "a-b", "b"}));
}

nlohmann::json accessEntry(const char *storeUid, const char *storeName, const char *warehouseUid,
                           const char *warehouseName, const char *role = "DELIVER") {
    return {{"role", role},
            {"storeUid", storeUid},
            {"storeName", storeName},
            {"warehouseUid", warehouseUid},
            {"warehouseName", warehouseName},
            {"warehouseAccessUid", "acc"}};
}

nlohmann::json stockRow(const char *storeUid, const char *storeName, const char *warehouseUid,
                        const char *warehouseName, qint64 stock) {
    return {{"locationLabel", "A-1"}, {"maxStockLevel", 0},           {"minStockLevel", 0},
            {"quantityReserved", 0},  {"quantityStock", stock},       {"storeUid", storeUid},
            {"storeName", storeName}, {"warehouseUid", warehouseUid}, {"warehouseName", warehouseName}};
}

nlohmann::json productStock(const char *productUid, nlohmann::json rows) {
    return {{"productUid", productUid}, {"productName", "n"},
            {"productSku", "s"},        {"totalQuantityReserved", 0},
            {"totalQuantityStock", 0},  {"warehouseStockDetails", std::move(rows)}};
}

QByteArray page(nlohmann::json items, qint64 total) {
    return QByteArray::fromStdString(
        nlohmann::json{{"items", std::move(items)},
                       {"paging", {{"pageNumber", 1}, {"pageSize", 100}, {"totalCount", total}}}}
            .dump());
}

TEST_F(StockRepositoryTest, EveryWarehouseOfTheAccessGetsARowAndMissingProductsNoEntry) {
    server.enqueue(ScriptedAnswer::json(
        200, page({accessEntry("s2", "Asker", "w3", "Lager"), accessEntry("store-1", "Oslo", "w2", "Bak"),
                   accessEntry("store-1", "Oslo", "warehouse-1", "Lager")},
                  3)));
    server.enqueue(ScriptedAnswer::json(
        200, page({productStock("p1", {stockRow("s2", "Asker", "w3", "Lager", 100),
                                       stockRow("store-1", "Oslo", "warehouse-1", "Lager", 500)}),
                   productStock("p2", nlohmann::json::array())},
                  2)));
    const auto byProduct = runTask(stock().getWarehouseStockDetailsForProducts(
        WarehouseAccessRoleENUM::deliver, {"p1", "p2", "p3"}, "store-1", "t1"));

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(
        server.requests()[0].requestLine(),
        "GET "
        "/v2/tenants/t1/stores/store-1/warehouses/access?warehouseRole=DELIVER&pageNumber=1&pageSize=100");
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/products/stock");
    EXPECT_EQ(last().body, R"({"productUids":["p1","p2","p3"],"warehouseUids":["w3","w2","warehouse-1"]})");

    EXPECT_EQ(byProduct.size(), 2);
    EXPECT_FALSE(byProduct.contains("p3"));
    const QList<WarehouseStockDetails> p1 = byProduct.value("p1");
    EXPECT_EQ(p1, (QList<WarehouseStockDetails>{
                      {"store-1", "Oslo", "warehouse-1", "Lager", 500, 0, "A-1"},
                      row("store-1", "Oslo", "w2", "Bak"),
                      {"s2", "Asker", "w3", "Lager", 100, 0, "A-1"},
                  }));
    EXPECT_EQ(warehouseUidsOf(byProduct.value("p2")), (QList<QString>{"warehouse-1", "w2", "w3"}));
}

TEST_F(StockRepositoryTest, GivenAccessIsNotReadAgainAndTheReturnRoleLeadsWithTheReturnWarehouse) {
    server.enqueue(ScriptedAnswer::json(200, page({productStock("p1", nlohmann::json::array())}, 1)));
    const QList<WarehouseAccess> access = {
        {WarehouseAccessRoleENUM::return_, "store-1", "Oslo", "warehouse-1", "Butikk", "a1"},
        {WarehouseAccessRoleENUM::return_, "store-1", "Oslo", "return-warehouse-1", "Retur", "a2"},
    };
    const auto byProduct = runTask(stock().getWarehouseStockDetailsForProducts(
        WarehouseAccessRoleENUM::return_, {"p1"}, "store-1", "t1", access));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/products/stock");
    EXPECT_EQ(warehouseUidsOf(byProduct.value("p1")), (QList<QString>{"return-warehouse-1", "warehouse-1"}));
}

std::function<QByteArray(int, int)> accessPages(qint64 total) {
    return [total](int count, int first) {
        return pageAnswerOf<api::MyWarehouseAccessListResponse, api::MyWarehouseAccessResponseSchema>(
            count, total, "warehouseUid", "w", first);
    };
}

TEST_F(StockRepositoryTest, StockRowsCoverAccessBeyondTheFirstPage) {
    const auto accessAnswers = cappedPages(150, 100, accessPages(150));
    server.setResponder([&](const RecordedRequest &request) {
        if (request.path.endsWith("/warehouses/access")) return accessAnswers(request);
        return ScriptedAnswer::json(200, page({productStock("p1", nlohmann::json::array())}, 1));
    });
    const auto byProduct = runTask(
        stock().getWarehouseStockDetailsForProducts(WarehouseAccessRoleENUM::move, {"p1"}, "store-1", "t1"));
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(
        server.requests()[1].requestLine(),
        "GET /v2/tenants/t1/stores/store-1/warehouses/access?warehouseRole=MOVE&pageNumber=2&pageSize=100");
    const auto body = nlohmann::json::parse(last().body.toStdString());
    ASSERT_EQ(body["warehouseUids"].size(), 150u);
    EXPECT_EQ(body["warehouseUids"][149], "w149");
    EXPECT_EQ(byProduct.value("p1").size(), 150);
}

TEST_F(StockRepositoryTest, TheDeliverAccessListStopsAfterTwentyPagesOfHundred) {
    server.setResponder(cappedPages(5000, 100, accessPages(5000)));
    const QList<WarehouseAccess> all = runTask(warehouses().listAllWarehouseAccess("store-1", "t1"));
    EXPECT_EQ(all.size(), 2000);
    EXPECT_EQ(all.last().warehouseUid, "w1999");
    ASSERT_EQ(server.requests().size(), 20);
    EXPECT_EQ(
        last().requestLine(),
        "GET "
        "/v2/tenants/t1/stores/store-1/warehouses/access?warehouseRole=DELIVER&pageNumber=20&pageSize=100");
}

TEST_F(StockRepositoryTest, AFailedAccessPageFailsTheWholeReadConverted) {
    server.enqueue(ScriptedAnswer::json(200, accessPages(300)(100, 0)));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"down"})"));
    const auto failure = failureOf(stock().getWarehouseStockDetailsForProducts(
        WarehouseAccessRoleENUM::deliver, {"p1"}, "store-1", "t1"));
    EXPECT_TRUE(holds<TeskalCoreApiException>(failure));
    // No stock read after the failed page.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(StockRepositoryTest, AccessRoleGoesByNameAndUnknownSendsNone) {
    const struct {
        std::optional<WarehouseAccessRoleENUM> role;
        std::optional<qint64> pageNumber, pageSize;
        const char *line;
    } cases[] = {
        {WarehouseAccessRoleENUM::return_, 2, 50,
         "GET /v2/tenants/t1/stores/s1/warehouses/access?warehouseRole=RETURN&pageNumber=2&pageSize=50"},
        {WarehouseAccessRoleENUM::unknown, std::nullopt, std::nullopt,
         "GET /v2/tenants/t1/stores/s1/warehouses/access"},
        {std::nullopt, std::nullopt, 10, "GET /v2/tenants/t1/stores/s1/warehouses/access?pageSize=10"},
    };
    for (const auto &c : cases) {
        server.enqueue(
            ScriptedAnswer::json(200, page({accessEntry("s1", "Oslo", "w1", "Lager", "RESERVE")}, 1)));
        const auto answer =
            runTask(warehouses().listWarehouseAccess("s1", "t1", c.role, c.pageNumber, c.pageSize));
        EXPECT_EQ(last().requestLine(), c.line);
        ASSERT_EQ(answer.items.size(), 1);
        EXPECT_EQ(answer.items[0].role, WarehouseAccessRoleENUM::reserve);
    }
}

TEST_F(StockRepositoryTest, SerialNumberCheckSendsOneSegmentAndARefusalKeepsItsCode) {
    runTask(warehouses().checkAvailableSerialnumber(AvailabilityTypeENUM::receive, "p1", "A/B C", "s1", "t1",
                                                    "w1"));
    EXPECT_EQ(
        last().requestLine(),
        "GET "
        "/v2/tenants/t1/stores/s1/warehouses/w1/stock/p1/serialnumbers/A%2FB%20C?availabilityType=RECEIVE");

    server.enqueue(ScriptedAnswer::json(
        404, R"({"code":"ErrWarehouseProductSerialNotFound","message":"Serial number not in stock"})"));
    const auto failure = failureOf(warehouses().checkAvailableSerialnumber(AvailabilityTypeENUM::deliver,
                                                                           "p1", "SN1", "s1", "t1", "w1"));
    EXPECT_EQ(
        last().requestLine(),
        "GET /v2/tenants/t1/stores/s1/warehouses/w1/stock/p1/serialnumbers/SN1?availabilityType=DELIVER");
    ASSERT_TRUE(holds<TeskalCoreApiException>(failure));
    try {
        std::rethrow_exception(failure);
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrWarehouseProductSerialNotFound"));
    }
}

TEST_F(StockRepositoryTest, AllSerialNumbersReadPagesOfHundredUpToTheTotal) {
    server.setResponder(cappedPages(150, 100, [](int count, int first) {
        return pageAnswerOf<api::StockDetailListResponse, api::StockDetailResponseSchema>(
            count, 150, "serialnumber", "SN", first);
    }));
    const QList<StockDetail> units =
        runTask(warehouses().listAllSerialNumbersForProductInWarehouse("p1", "s1", "t1", "w1"));
    ASSERT_EQ(units.size(), 150);
    EXPECT_EQ(units.last().serialnumber, "SN149");
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/warehouses/w1/stock/p1/serialnumbers"
                                    "?pageNumber=2&pageSize=100&sortBy=serialnumber&sortDirection=ASC");
}

TEST_F(StockRepositoryTest, StockCallsSendTheirPathsAndBodies) {
    const DateTime from = *DateTime::parseIso8601(u"2024-03-01T00:00:00Z");
    const DateTime to = *DateTime::parseIso8601(u"2024-03-02T00:00:00Z");
    struct Case {
        // Runs the call; its outcome does not count here.
        std::function<void(StockRepository &)> call;
        const char *line;
        const char *body;
    };
    const std::vector<Case> cases = {
        {[](StockRepository &r) {
             failureOf(r.getStockListForProductsAndLocations({.storeUids = QList<QString>{"s1"}}, "t1", 50));
         },
         "POST /v2/tenants/t1/products/stock?pageSize=50", R"({"storeUids":["s1"]})"},
        {[](StockRepository &r) { failureOf(r.listAvailableStockForStore("p1", "s1", "t1")); },
         "GET /v2/tenants/t1/stores/s1/stock/p1", ""},
        {[](StockRepository &r) {
             failureOf(r.setStockForProductOnWarehouse({.quantity = 300}, "p1", "s1", "t1", "w1"));
         },
         "PUT /v2/tenants/t1/stores/s1/warehouses/w1/stock/p1",
         R"({"quantity":300,"reason":"","serialnumbers":[]})"},
        {[](StockRepository &r) {
             failureOf(r.moveProductWarehouseStock({100, {"SN1"}, "w2"}, "p1", "s1", "t1", "w1"));
         },
         "POST /v2/tenants/t1/stores/s1/warehouses/w1/stock/p1/move",
         R"({"quantity":100,"serialnumbers":["SN1"],"warehouseUid":"w2"})"},
        {[=](StockRepository &r) {
             failureOf(r.listWarehouseStockHistory({from, to, {"w1"}, {}}, 2, 25, "s1", "t1"));
         },
         "POST "
         "/v2/tenants/t1/stores/s1/warehouses/logs/"
         "search?pageNumber=2&pageSize=25&sortBy=createdAt&sortDirection=DESC",
         R"({"fromDateTime":"2024-03-01T00:00:00.000Z","toDateTime":"2024-03-02T00:00:00.000Z",)"
         R"("warehouseUids":["w1"],"transactionTypes":[]})"},
        {[=](StockRepository &r) {
             failureOf(r.listProductStockHistory({from, to}, 1, 30, "p1", "s1", "t1", "w1"));
         },
         "POST /v2/tenants/t1/stores/s1/warehouses/w1/stock/p1/logs/search?pageNumber=1&pageSize=30",
         R"({"fromDateTime":"2024-03-01T00:00:00.000Z","toDateTime":"2024-03-02T00:00:00.000Z"})"},
    };
    // Only what goes out counts here: each answer is an empty page, which not every call can read.
    server.setFallback(ScriptedAnswer::json(200, page(nlohmann::json::array(), 0)));
    for (const auto &c : cases) {
        c.call(stock());
        EXPECT_EQ(last().requestLine(), c.line);
        EXPECT_EQ(last().body, QByteArray(c.body)) << c.line;
    }
}

TEST_F(StockRepositoryTest, AStockChangeIsReadWithoutPriceAndName) {
    server.enqueue(ScriptedAnswer::json(200, R"({"averageCost": 100, "locationLabel": "A", "maxStockLevel": 0,
        "minStockLevel": 0, "productUid": "p1", "productSku": "s", "quantityReserved": 0, "quantityStock": 300,
        "warehouseUid": "w1", "warehouseName": "W", "storeUid": "s1", "storeName": "S"})"));
    const Stock changed =
        runTask(stock().setStockForProductOnWarehouse({.quantity = 300}, "p1", "s1", "t1", "w1"));
    EXPECT_EQ(changed.quantityStock, 300);
    EXPECT_EQ(changed.price, 0);
    EXPECT_EQ(changed.productName, "");
}

} // namespace
