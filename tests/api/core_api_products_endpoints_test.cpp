// The product, price, stock and warehouse operations of CoreApi against the stand-in backend,
// with the paged product group loop and the serial number check.
#include "endpoint_cases.h"

#include "core/api_exception.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

std::vector<EndpointCase> productsCases() {
    using namespace api;
    const auto asc = SortDirectionENUM::asc;
    const auto desc = SortDirectionENUM::desc;
    return {
        {"searchProducts", "POST",
         [](CoreApi &a) { return readsBack(a.searchProducts("t1", ProductSearchSchema{}, 2, 25, QString("name"))); },
         "/tenants/t1/products/search?pageNumber=2&pageSize=25&sortBy=name", Headers::Json,
         answerOf<ProductListResponse>()},
        {"searchProductsUnsorted", "POST",
         [](CoreApi &a) { return readsBack(a.searchProducts("t1", ProductSearchSchema{}, 1, 10, {})); },
         "/tenants/t1/products/search?pageNumber=1&pageSize=10", Headers::Json, answerOf<ProductListResponse>()},
        // Always by name, never a direction.
        {"searchProductsForStore", "POST",
         [](CoreApi &a) { return readsBack(a.searchProductsForStore("t1", "s1", StoreProductSearchSchema{}, 3, 40)); },
         "/tenants/t1/stores/s1/products/search?pageNumber=3&pageSize=40&sortBy=name", Headers::Json,
         answerOf<StoreProductSearchListResponse>()},
        {"getProductForStore", "GET", [](CoreApi &a) { return readsBack(a.getProductForStore("t1", "s1", "p1")); },
         "/tenants/t1/stores/s1/products/p1", Headers::None, answerOf<StoreProductResponseSchema>()},
        {"listProductAddons", "GET",
         [](CoreApi &a) { return readsBack(a.listProductAddons("t1", "p1", ProductLinkTypeENUM::sparePart)); },
         "/tenants/t1/products/p1/addons?productLinkType=SPARE_PART", Headers::None,
         answerOf<ProductAddonListResponse>()},
        {"listProductAddonsUnknownType", "GET",
         [](CoreApi &a) {
             return readsBack(a.listProductAddons("t1", "p1", ProductLinkTypeENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/products/p1/addons", Headers::None, answerOf<ProductAddonListResponse>()},
        {"listProductPackageSlots", "GET", [=](CoreApi &a) { return readsBack(a.listProductPackageSlots("t1", "p1", desc)); },
         "/tenants/t1/products/p1/packages/slots?sortBy=position&sortDirection=DESC", Headers::None,
         answerOf<ProductPackageSlotListResponse>()},
        {"listProductMedia", "GET", [](CoreApi &a) { return readsBack(a.listProductMedia("t1", "p1")); },
         "/tenants/t1/products/p1/media", Headers::None, answerOf<ProductMediaListResponse>()},
        {"listSupplierProductsForProduct", "GET",
         [](CoreApi &a) { return readsBack(a.listSupplierProductsForProduct("t1", "p1")); },
         "/tenants/t1/products/p1/suppliers", Headers::None, answerOf<SupplierProductListResponse>()},
        {"printProducts", "POST", [](CoreApi &a) { return completes(a.printProducts("t1", "p1", ProductBarcodePrintSchema{})); },
         "/tenants/t1/products/p1/print", Headers::Json, ""},
        {"getStockListForProductsAndLocations", "POST",
         [](CoreApi &a) {
             return readsBack(a.getStockListForProductsAndLocations("t1", ProductSearchStockRequestSchema{}, 200));
         },
         "/tenants/t1/products/stock?pageSize=200", Headers::Json, answerOf<ProductSearchStockResponse>()},
        {"getStockListForProductsAndLocationsBare", "POST",
         [](CoreApi &a) {
             return readsBack(a.getStockListForProductsAndLocations("t1", ProductSearchStockRequestSchema{}, {}));
         },
         "/tenants/t1/products/stock", Headers::Json, answerOf<ProductSearchStockResponse>()},
        {"listProductGroups", "GET", [](CoreApi &a) { return readsBack(a.listProductGroups("t1", 4)); },
         "/tenants/t1/product-groups?pageNumber=4&pageSize=500", Headers::None, answerOf<ProductGroupListResponse>()},
        {"listBrands", "GET",
         [=](CoreApi &a) { return readsBack(a.listBrands("t1", QString("Acme & Co"), 1, 20, QString("name"), asc)); },
         "/tenants/t1/brands?brandName=Acme+%26+Co&pageNumber=1&pageSize=20&sortBy=name&sortDirection=ASC",
         Headers::None, answerOf<BrandListResponse>()},
        {"listBrandsBare", "GET", [=](CoreApi &a) { return readsBack(a.listBrands("t1", {}, {}, {}, {}, desc)); },
         "/tenants/t1/brands?sortDirection=DESC", Headers::None, answerOf<BrandListResponse>()},
        {"listPricelists", "GET",
         [](CoreApi &a) { return readsBack(a.listPricelists("t1", QString("Summer"), 2, 30, QString("name"))); },
         "/tenants/t1/pricelists?pricelistName=Summer&pageNumber=2&pageSize=30&sortBy=name", Headers::None,
         answerOf<PricelistListResponse>()},
        // Empty texts count as not given.
        {"listPricelistsEmptyTexts", "GET",
         [](CoreApi &a) { return readsBack(a.listPricelists("t1", QString(""), {}, {}, QString(""))); },
         "/tenants/t1/pricelists", Headers::None, answerOf<PricelistListResponse>()},
        {"getPricelist", "GET", [](CoreApi &a) { return readsBack(a.getPricelist("t1", "pl1")); },
         "/tenants/t1/pricelists/pl1", Headers::None, answerOf<PricelistResponseSchema>()},
        {"createPricelist", "POST", [](CoreApi &a) { return readsBack(a.createPricelist("t1", PricelistCreateRequestSchema{})); },
         "/tenants/t1/pricelists", Headers::Json, answerOf<PricelistResponseSchema>()},
        {"updatePricelist", "PUT",
         [](CoreApi &a) { return readsBack(a.updatePricelist("t1", "pl1", PricelistUpdateRequestSchema{})); },
         "/tenants/t1/pricelists/pl1", Headers::Json, answerOf<PricelistResponseSchema>()},
        {"deletePricelist", "DELETE", [](CoreApi &a) { return completes(a.deletePricelist("t1", "pl1")); },
         "/tenants/t1/pricelists/pl1", Headers::None, ""},
        // One page of 9999, never a page number.
        {"listPrice", "GET", [](CoreApi &a) { return readsBack(a.listPrice("t1", "pl1")); },
         "/tenants/t1/pricelists/pl1/prices?pageSize=9999", Headers::None, answerOf<PriceListResponse>()},
        {"searchForPrices", "POST",
         [=](CoreApi &a) { return readsBack(a.searchForPrices("t1", "pl1", PriceSearchRequest{}, 2, QString("price"), desc)); },
         "/tenants/t1/pricelists/pl1/prices/search?pageNumber=2&pageSize=30&sortBy=price&sortDirection=DESC",
         Headers::Json, answerOf<PriceListResponse>()},
        // The direction key goes out even without a wire value.
        {"searchForPricesUnknownDirection", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForPrices("t1", "pl1", PriceSearchRequest{}, 1, {},
                                                SortDirectionENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/pricelists/pl1/prices/search?pageNumber=1&pageSize=30&sortDirection", Headers::Json,
         answerOf<PriceListResponse>()},
        {"createPrice", "POST", [](CoreApi &a) { return readsBack(a.createPrice("t1", "pl1", PriceCreateSchema{})); },
         "/tenants/t1/pricelists/pl1/prices", Headers::Json, answerOf<PriceResponseSchema>()},
        {"batchCreatePrices", "POST",
         [](CoreApi &a) { return readsBack(a.batchCreatePrices("t1", "pl1", PriceBatchRequestSchema{})); },
         "/tenants/t1/pricelists/pl1/prices/batch", Headers::Json, answerOf<PriceBatchResponseSchema>()},
        {"listStockForStore", "GET", [](CoreApi &a) { return readsBack(a.listStockForStore("t1", "s1", "p1")); },
         "/tenants/t1/stores/s1/stock/p1", Headers::None, answerOf<StockListResponse>()},
        {"listWarehouses", "GET", [](CoreApi &a) { return readsBack(a.listWarehouses("t1", "s1", 1, 50)); },
         "/tenants/t1/stores/s1/warehouses?pageNumber=1&pageSize=50", Headers::None, answerOf<WarehouseListResponse>()},
        {"listWarehousesBare", "GET", [](CoreApi &a) { return readsBack(a.listWarehouses("t1", "s1", {}, {})); },
         "/tenants/t1/stores/s1/warehouses", Headers::None, answerOf<WarehouseListResponse>()},
        {"getWarehouse", "GET", [](CoreApi &a) { return readsBack(a.getWarehouse("t1", "s1", "w1")); },
         "/tenants/t1/stores/s1/warehouses/w1", Headers::None, answerOf<WarehouseResponseSchema>()},
        {"listWarehouseAccess", "GET",
         [](CoreApi &a) { return readsBack(a.listWarehouseAccess("t1", "s1", WarehouseAccessRoleENUM::deliver, 1, 100)); },
         "/tenants/t1/stores/s1/warehouses/access?warehouseRole=DELIVER&pageNumber=1&pageSize=100", Headers::None,
         answerOf<MyWarehouseAccessListResponse>()},
        {"listWarehouseAccessAnyRole", "GET",
         [](CoreApi &a) { return readsBack(a.listWarehouseAccess("t1", "s1", {}, {}, {})); },
         "/tenants/t1/stores/s1/warehouses/access", Headers::None, answerOf<MyWarehouseAccessListResponse>()},
        {"getStockForProductInWarehouse", "GET",
         [](CoreApi &a) { return readsBack(a.getStockForProductInWarehouse("t1", "s1", "w1", "p1")); },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1", Headers::None, answerOf<StockResponseSchema>()},
        {"setProductWarehouseStock", "PUT",
         [](CoreApi &a) { return readsBack(a.setProductWarehouseStock("t1", "s1", "w1", "p1", AdjustStockRequestSchema{})); },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1", Headers::Json, answerOf<NullableStockResponseSchema>()},
        {"moveProductWarehouseStock", "POST",
         [](CoreApi &a) { return readsBack(a.moveProductWarehouseStock("t1", "s1", "w1", "p1", MoveStockRequestSchema{})); },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1/move", Headers::Json, answerOf<StockResponseSchema>()},
        {"listSerialNumbersForProductInWarehouse", "GET",
         [=](CoreApi &a) { return readsBack(a.listSerialNumbersForProductInWarehouse("t1", "s1", "w1", "p1", 2, asc)); },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1/serialnumbers?pageNumber=2&pageSize=100&sortBy=serialnumber"
         "&sortDirection=ASC",
         Headers::Json, answerOf<StockDetailListResponse>()},
        {"checkAvailableSerial", "GET",
         [](CoreApi &a) {
             return completes(a.checkAvailableSerial("t1", "s1", "w1", "p1", "SN-1", AvailabilityTypeENUM::deliver));
         },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1/serialnumbers/SN-1?availabilityType=DELIVER", Headers::Json, ""},
        // A blank and a slash stay inside the one segment.
        {"checkAvailableSerialEncoded", "GET",
         [](CoreApi &a) {
             return completes(a.checkAvailableSerial("t1", "s1", "w1", "p1", "AB 12/3", AvailabilityTypeENUM::receive));
         },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1/serialnumbers/AB%2012%2F3?availabilityType=RECEIVE",
         Headers::Json, ""},
        {"checkAvailableSerialQuestionMark", "GET",
         [](CoreApi &a) {
             return completes(a.checkAvailableSerial("t1", "s1", "w1", "p1", "X?y=1#z", AvailabilityTypeENUM::deliver));
         },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1/serialnumbers/X%3Fy%3D1%23z?availabilityType=DELIVER",
         Headers::Json, ""},
        {"listWarehouseStockHistory", "POST",
         [=](CoreApi &a) {
             return readsBack(a.listWarehouseStockHistory("t1", "s1", WarehouseStockLogRequestSchema{}, 1, 25, desc));
         },
         "/tenants/t1/stores/s1/warehouses/logs/search?pageNumber=1&pageSize=25&sortBy=createdAt&sortDirection=DESC",
         Headers::Json, answerOf<WarehouseStockLogListResponse>()},
        {"listWarehouseProductStockHistory", "POST",
         [](CoreApi &a) {
             return readsBack(a.listWarehouseProductStockHistory("t1", "s1", "w1", "p1", StockLogSearchRequestSchema{}, 3, 15));
         },
         "/tenants/t1/stores/s1/warehouses/w1/stock/p1/logs/search?pageNumber=3&pageSize=15", Headers::Json,
         answerOf<StockLogListResponse>()},
    };
}

QByteArray productGroupPage(int count, qint64 totalCount, int first = 0) {
    return pageAnswerOf<api::ProductGroupListResponse, api::ProductGroupResponseSchema>(
        count, totalCount, "productGroupUid", "g", first);
}

struct GroupPagingCase {
    const char *name;
    std::vector<std::pair<int, qint64>> pages; // items, reported total
    int expectedRequests;
    int expectedItems;
};

TEST_F(CoreApiEndpointsTest, ListAllProductGroupsStopsAtTheTotalOrAnEmptyPage) {
    const std::vector<GroupPagingCase> table = {
        {"three pages", {{500, 1200}, {500, 1200}, {200, 1200}}, 3, 1200},
        {"no groups", {{0, 0}}, 1, 0},
        // A full page that reaches the total ends it without asking for an empty one.
        {"exactly one page", {{500, 500}}, 1, 500},
        {"one page then empty", {{500, 1000}, {0, 1000}}, 2, 500},
        // A short page is no end: the backend may serve fewer than asked for.
        {"short page under a larger total", {{500, 5000}, {120, 5000}, {0, 5000}}, 3, 620},
    };
    for (const auto &t : table) {
        SCOPED_TRACE(t.name);
        StandInServer fresh;
        device.url = fresh.baseUrl();
        int first = 0;
        for (const auto &[n, total] : t.pages) {
            fresh.enqueue(ScriptedAnswer::json(200, productGroupPage(n, total, first)));
            first += n;
        }
        const auto all = runTask(clients->coreApi->listAllProductGroups("t1"));
        ASSERT_EQ(all.size(), t.expectedItems);
        ASSERT_EQ(fresh.requests().size(), t.expectedRequests);
        for (int i = 0; i < t.expectedRequests; ++i)
            EXPECT_EQ(fresh.requests()[i].requestLine(),
                      QStringLiteral("GET /v2/tenants/t1/product-groups?pageNumber=%1&pageSize=500").arg(i + 1));
        // Backend order, page after page.
        for (int i = 0; i < all.size(); ++i) ASSERT_EQ(all[i].productGroupUid, QStringLiteral("g%1").arg(i));
    }
}

TEST_F(CoreApiEndpointsTest, ListAllProductGroupsGetsEveryGroupFromABackendThatServesFewerAPage) {
    server.setResponder(
        cappedPages(1250, 100, [](int count, int first) { return productGroupPage(count, 1250, first); }));
    const auto all = runTask(clients->coreApi->listAllProductGroups("t1"));
    ASSERT_EQ(all.size(), 1250);
    for (int i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i].productGroupUid, QStringLiteral("g%1").arg(i));
    ASSERT_EQ(server.requests().size(), 13);
    EXPECT_EQ(server.requests().last().query, QStringLiteral("pageNumber=13&pageSize=500"));
}

TEST_F(CoreApiEndpointsTest, ListAllProductGroupsEndsAfterItsPageLimit) {
    // A backend that keeps answering full pages under a huge total.
    const QByteArray fullPage = productGroupPage(500, 1'000'000'000);
    for (int i = 0; i <= CoreApi::kMaxProductGroupPages; ++i) server.enqueue(ScriptedAnswer::json(200, fullPage));
    const auto all = runTask(clients->coreApi->listAllProductGroups("t1"));
    EXPECT_EQ(server.requests().size(), CoreApi::kMaxProductGroupPages);
    EXPECT_EQ(all.size(), CoreApi::kMaxProductGroupPages * 500);
}

TEST_F(CoreApiEndpointsTest, ListAllProductGroupsFailsOnTheFirstFailingPage) {
    server.enqueue(ScriptedAnswer::json(200, productGroupPage(500, 1200)));
    server.enqueue(ScriptedAnswer::json(503, R"({"code":"Unavailable","message":"down"})"));
    EXPECT_THROW(runTask(clients->coreApi->listAllProductGroups("t1")), ApiException);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(CoreApiEndpointsTest, RefusedSerialNumberRaisesTheBackendsError) {
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"SerialnumberNotAvailable","message":"taken"})"));
    try {
        runTask(clients->coreApi->checkAvailableSerial("t1", "s1", "w1", "p1", "SN-1", api::AvailabilityTypeENUM::deliver));
        ADD_FAILURE() << "a refused serial number must fail";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.statusCode(), 409);
        ASSERT_TRUE(e.apiError().has_value());
        EXPECT_EQ(e.apiError()->code, "SerialnumberNotAvailable");
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Products, EveryEndpoint, ::testing::ValuesIn(productsCases()), endpointCaseName);
