// The stock, warehouse and stock history models read from backend JSON: the stock change answer,
// the rows of warehouses without stock, the picker label, the log references and the bodies of
// the stock requests and history searches.
#include "api/gen/adjust_stock_request_schema.h"
#include "api/gen/my_warehouse_access_response_schema.h"
#include "api/gen/nullable_stock_response_schema.h"
#include "api/gen/product_search_stock_request_schema.h"
#include "api/gen/product_search_stock_response.h"
#include "api/gen/schema_json.h"
#include "api/gen/stock_log_search_request_schema.h"
#include "api/gen/warehouse_stock_details_response_schema.h"
#include "api/gen/warehouse_stock_log_request_schema.h"
#include "api/gen/warehouse_stock_log_response_schema.h"
#include "data/models/stock/stock.h"
#include "data/models/stock/stock_log.h"
#include "data/models/warehouse/warehouse.h"
#include "support/backend_fakes.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

TEST(StockModels, AStockChangeAnswerReadsPriceZeroAndNoProductName) {
    const api::Json json =
        api::Json::parse(R"({"averageCost": 1250, "locationLabel": "A-3", "maxStockLevel": 900,
        "minStockLevel": 100, "productUid": "p1", "productSku": "SKU-1", "quantityReserved": 200,
        "quantityStock": 700, "warehouseUid": "w1", "warehouseName": "Lager", "storeUid": "s1", "storeName": "Oslo"})");
    const Stock stock = Stock::fromTeskalCoreNullable(api::NullableStockResponseSchema::fromJson(json));
    const Stock expected{"s1", "Oslo", 1250, "A-3", 900, 100, 0, "p1", "", "SKU-1", 200, 700, "w1", "Lager"};
    EXPECT_EQ(stock, expected);
}

TEST(StockModels, StockForProductIsTheFirstItemOfThatProduct) {
    const api::Json json = api::Json::parse(R"({"items": [
        {"productUid": "p1", "productName": "A", "productSku": "a", "totalQuantityReserved": 0, "totalQuantityStock": 100,
         "warehouseStockDetails": []},
        {"productUid": "p2", "productName": "B", "productSku": "b", "totalQuantityReserved": 0, "totalQuantityStock": 200,
         "warehouseStockDetails": []},
        {"productUid": "p2", "productName": "B again", "productSku": "b", "totalQuantityReserved": 0,
         "totalQuantityStock": 300, "warehouseStockDetails": []}],
        "paging": {"pageNumber": 1, "pageSize": 10, "totalCount": 3}})");
    const auto answer =
        ProductSearchStockListResponse::fromTeskalCore(api::ProductSearchStockResponse::fromJson(json));
    ASSERT_TRUE(answer.getStockForProduct("p2").has_value());
    EXPECT_EQ(answer.getStockForProduct("p2")->productName, "B");
    EXPECT_FALSE(answer.getStockForProduct("p3").has_value());
}

TEST(StockModels, AnAccessRowEqualsABackendRowOnlyWithZeroStockAndNoLocation) {
    const WarehouseAccess access{WarehouseAccessRoleENUM::deliver, "s1", "Oslo", "w1", "Lager", "a1"};
    const WarehouseStockDetails zero = WarehouseStockDetails::fromWarehouseAccess(access);
    api::WarehouseStockDetailsResponseSchema backend{"", 900, 100, 0, 0, "s1", "Oslo", "w1", "Lager"};
    EXPECT_EQ(zero, WarehouseStockDetails::fromTeskalCore(backend));
    backend.quantityStock = 100;
    EXPECT_NE(zero, WarehouseStockDetails::fromTeskalCore(backend));
    backend.quantityStock = 0;
    backend.locationLabel = "A-1";
    EXPECT_NE(zero, WarehouseStockDetails::fromTeskalCore(backend));
}

class DeviceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.store = "S1";
        DeviceContext::install(&device);
    }
    void TearDown() override { DeviceContext::install(nullptr); }
    test::FakeDeviceContext device;
};

TEST_F(DeviceStoreTest, WarehouseLabelNamesTheStoreOnlyForOtherStores) {
    const struct {
        const char *storeUid, *storeName, *warehouseName, *label;
    } cases[] = {
        {"S1", "Oslo", "Lager", "Lager"},
        {"S1", "Oslo", "Oslo Lager", "Oslo Lager"},
        {"S2", "Oslo", "Oslo Oslo Lager", "Oslo - Lager"},
        {"S2", "Oslo", "Bak Oslo Lager", "Oslo - Bak Oslo Lager"},
        {"S2", "Oslo", "Oslofjord", "Oslo - Oslofjord"},
        {"S2", "Bergen", "Lager", "Bergen - Lager"},
    };
    for (const auto &c : cases) {
        const WarehouseStockDetails row{c.storeUid, c.storeName, "w", c.warehouseName, 0, 0, ""};
        EXPECT_EQ(selectWarehouseItemLabel(row), c.label) << c.warehouseName;
    }
}

TEST_F(DeviceStoreTest, LocalWarehouseIsOneOfTheDevicesStore) {
    WarehouseAccess access = WarehouseAccess::fromTeskalCore(api::MyWarehouseAccessResponseSchema::fromJson(
        api::Json::parse(R"({"role": "SHIP", "storeUid": "S1", "storeName": "Oslo", "warehouseUid": "w1",
            "warehouseName": "Lager", "warehouseAccessUid": "a1"})")));
    EXPECT_EQ(access.role, WarehouseAccessRoleENUM::ship);
    EXPECT_TRUE(access.isLocalWarehouse());
    access.storeUid = "S2";
    EXPECT_FALSE(access.isLocalWarehouse());
}

api::Json logEntryJson(const std::string &referenceDetails, const char *transactionType = "SET_STOCK") {
    api::Json json = api::Json::parse(R"({"storeUid": "s1", "storeName": "Oslo", "warehouseUid": "w1",
        "warehouseName": "Lager", "productUId": "p1", "productSku": "SKU", "productName": "Kettle", "costDelta": 0,
        "costNew": 100, "costOrigin": 100, "costTransaction": 0, "description": "", "createdAt": "2024-03-05T14:30:00Z",
        "quantityDelta": -100, "quantityNew": 400, "quantityNotAvailable": 0, "quantityOrigin": 500, "reference": 7,
        "serialnumber": "", "tenantUserUid": "u1", "tenantUserName": "Per", "saleCostPrice": 0})");
    json["referenceDetails"] = api::Json::parse(referenceDetails);
    json["transactionType"] = transactionType;
    return json;
}

TEST(StockLogModels, ALogEntryReadsItsProductFromProductUIdAndItsTypeByName) {
    const auto read = [](const char *type) {
        return WarehouseStockLog::fromTeskalCore(api::WarehouseStockLogResponseSchema::fromJson(
            logEntryJson(R"({"responseType": "noReference"})", type)));
    };
    const WarehouseStockLog log = read("RMA_ORDER");
    EXPECT_EQ(log.productUid, "p1");
    EXPECT_EQ(log.transactionType, TransactionTypeENUM::rmaOrder);
    EXPECT_EQ(log.quantityDelta, -100);
    EXPECT_EQ(log.referenceDetails.responseType, StockLogReferenceResponseTypeENUM::noReference);
    EXPECT_EQ(read("SOMETHING_NEW").transactionType, TransactionTypeENUM::unknown);
}

TEST(StockLogModels, TheReferenceTypeDecidesWhatIsShown) {
    const struct {
        const char *json;
        bool visible, unknown;
        const char *shown;
    } cases[] = {
        {R"({"salesOrder": {"orderNumber": "1001", "orderUid": "o", "storeUid": "s", "orderItemUid": "i"},
             "responseType": "salesOrder"})",
         true, false, "1001"},
        // The type names a reference that is not there.
        {R"({"responseType": "salesOrder"})", true, false, ""},
        {R"({"stocktaking": {"name": "Vår 2024", "storeUid": "s", "stocktakingUid": "t", "stocktakingItemUid": "i"},
             "responseType": "stocktaking"})",
         false, false, "Vår 2024"},
        {R"({"rmaOrder": {"rmaNumber": "R-9", "storeUid": "s", "rmaOrderUid": "r", "rmaOrderItemUid": "i"},
             "responseType": "rmaOrder"})",
         true, false, "R-9"},
        {R"({"internalPurchaseOrder": {"internalPurchaseNumber": "IP-3", "storeUid": "s",
             "internalPurchaseOrderUid": "ip", "internalPurchaseOrderItemUid": "i"},
             "responseType": "internalPurchaseOrder"})",
         true, false, "IP-3"},
        {R"({"serviceOrder": {"serviceOrderNumber": "S-4", "storeUid": "s", "serviceOrderUid": "so",
             "serviceOrderItemUid": "i"}, "responseType": "serviceOrder"})",
         true, false, "S-4"},
        {R"({"receivement": {"purchaseNumber": "P-7", "storeUid": "s", "purchaseOrderUid": "po",
             "purchaseOrderItemUid": "poi", "receivementUid": "r", "receivementItemUid": "ri"},
             "responseType": "receivement"})",
         true, false, "P-7"},
        // A reference filled under another type is not shown.
        {R"({"salesOrder": {"orderNumber": "1001", "orderUid": "o", "storeUid": "s", "orderItemUid": "i"},
             "responseType": "noReference"})",
         false, true, ""},
        {R"({"responseType": "somethingElse"})", false, true, ""},
    };
    for (const auto &c : cases) {
        const WarehouseProductStockLog log = WarehouseProductStockLog::fromTeskalCore(
            api::StockLogResponseSchema::fromJson(logEntryJson(c.json)));
        EXPECT_EQ(log.referenceDetails.hasVisibleReference(), c.visible) << c.json;
        EXPECT_EQ(log.referenceDetails.isUnknown(), c.unknown) << c.json;
        EXPECT_EQ(log.referenceDetails.toDisplayable(), QString::fromUtf8(c.shown)) << c.json;
    }
}

TEST(StockLogModels, SearchBodies) {
    const DateTime from = *DateTime::parseIso8601(u"2024-03-01T00:00:00Z");
    const DateTime to = *DateTime::parseIso8601(u"2024-03-31T00:00:00Z");
    EXPECT_EQ((WarehouseStockLogSearch{from, to, {"w1"}, {}}.toTeskalCore().toJson().dump()),
              R"({"fromDateTime":"2024-03-01T00:00:00.000Z","toDateTime":"2024-03-31T00:00:00.000Z",)"
              R"("warehouseUids":["w1"],"transactionTypes":[]})");
    const WarehouseStockLogSearch typed{
        from, to, {}, {TransactionTypeENUM::adjustCost, TransactionTypeENUM::return_}};
    EXPECT_EQ(typed.toTeskalCore().toJson()["transactionTypes"].dump(), R"(["ADJUST_COST","RETURN"])");
    const WarehouseProductStockLogSearch productSearch{from, to, QString("sn"), QString("u1")};
    EXPECT_EQ(productSearch.toTeskalCore().toJson().dump(),
              R"({"fromDateTime":"2024-03-01T00:00:00.000Z","serialnumber":null,"tenantUserUid":null,)"
              R"("toDateTime":"2024-03-31T00:00:00.000Z"})");
}

TEST(StockModels, RequestBodies) {
    ProductSearchStockRequest search;
    search.productUids = QList<QString>{"p1"};
    search.productSkus = QList<QString>{"never"};
    search.warehouseUids = QList<QString>{"w1", "w2"};
    EXPECT_EQ(search.toTeskalCore().toJson().dump(),
              R"({"productUids":["p1"],"productSkus":null,"storeUids":null,"warehouseUids":["w1","w2"]})");

    // A change by a signed amount; the backend's body always holds a reason and the serial numbers.
    EXPECT_EQ(AdjustStockRequest{.changeQuantity = -200}.toTeskalCore().toJson().dump(),
              R"({"averageCost":null,"quantity":null,"changeQuantity":-200,"reason":"","serialnumbers":[]})");
    const AdjustStockRequest level{.averageCost = 4500,
                                   .quantity = 300,
                                   .reason = QString("Telling"),
                                   .serialnumbers = QList<QString>{"A1", "A2"}};
    EXPECT_EQ(
        level.toTeskalCore().toJson().dump(),
        R"({"averageCost":4500,"quantity":300,"changeQuantity":null,"reason":"Telling","serialnumbers":["A1","A2"]})");
    EXPECT_EQ((MoveStockRequest{200, {"A1"}, "w2"}.toTeskalCore().toJson().dump()),
              R"({"quantity":200,"serialnumbers":["A1"],"warehouseUid":"w2"})");
}

} // namespace
