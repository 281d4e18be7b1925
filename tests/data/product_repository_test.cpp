// The product repository against the stand-in backend: what each operation sends (method,
// path, query, exact body), what it reads back, and how failures reach the caller.
#include "api/api_clients.h"
#include "api/gen/brand_list_response.h"
#include "api/gen/product_addon_list_response.h"
#include "api/gen/product_group_list_response.h"
#include "api/gen/product_group_response_schema.h"
#include "api/gen/product_list_response.h"
#include "api/gen/product_media_list_response.h"
#include "api/gen/store_product_response_schema.h"
#include "api/gen/store_product_search_list_response.h"
#include "core/api_exception.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/product_repository.h"
#include "data/repository/repositories.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class ProductRepositoryTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    ProductRepository &repository() { return repositories->productRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }
    nlohmann::json lastBody() const { return nlohmann::json::parse(last().body.toStdString()); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

TEST_F(ProductRepositoryTest, BarcodeSearchAsksForOneExactMatchOnPageOne) {
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::StoreProductSearchListResponse, api::StoreProductResponseSchema>(
                 0, 0, "productUid", "p")));
    StoreProductSearch search;
    search.query = QString("7040000000001");
    search.exactMatch = true;
    search.hideVariants = false;
    const StoreProductListResponse found =
        runTask(repository().searchProductsForStore(search, 1, "s1", "t1"));

    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(found.itemCount(), 0);
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/stores/s1/products/search?pageNumber=1&pageSize=1&sortBy=name");
    // Unset enumeration lists go out as [] by the schema writer; every other unset key is left out.
    EXPECT_EQ(last().body, R"({"exactMatch":true,"query":"7040000000001","productGroupScopes":[],)"
                           R"("hideVariants":false,"visibility":[],"productTypes":[]})");
}

TEST_F(ProductRepositoryTest, StoreSearchPagesAndReadsTheAnswer) {
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::StoreProductSearchListResponse, api::StoreProductResponseSchema>(
                 2, 75, "productUid", "p")));
    StoreProductSearch search;
    search.productUids = QList<QString>{"p0", "p1"};
    search.exactMatch = true;
    search.includeDiscontinued = true;
    search.visibility =
        QList<ProductVisibilityENUM>{ProductVisibilityENUM::alwaysVisible, ProductVisibilityENUM::notVisible};
    const StoreProductListResponse found =
        runTask(repository().searchProductsForStore(search, 30, "s1", "t1", 3));

    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/stores/s1/products/search?pageNumber=3&pageSize=30&sortBy=name");
    EXPECT_EQ(lastBody()["visibility"], nlohmann::json::parse(R"(["ALWAYS_VISIBLE","NOT_VISIBLE"])"));
    EXPECT_EQ(lastBody()["productUids"], nlohmann::json::parse(R"(["p0","p1"])"));
    EXPECT_EQ(lastBody()["includeDiscontinued"], true);
    ASSERT_EQ(found.items.size(), 2);
    EXPECT_EQ(found.items[1].productUid, "p1");
    EXPECT_TRUE(found.items[0].hasStoreDetails);
    EXPECT_EQ(found.itemCount(), 75);
}

TEST_F(ProductRepositoryTest, TenantSearchSendsSortAndVisibilityOnlyWhenGiven) {
    const auto answer = [] {
        return ScriptedAnswer::json(
            200, pageAnswerOf<api::ProductListResponse, api::ProductResponseSchema>(1, 1, "productUid", "p"));
    };
    server.enqueue(answer());
    const ProductListResponse found = runTask(repository().searchProduct(
        true, 1, 2, QList<QString>{"a", "b"}, "t1",
        {.includeDiscontinued = true,
         .visibility = QList<ProductVisibilityENUM>{ProductVisibilityENUM::alwaysVisible,
                                                    ProductVisibilityENUM::notVisible}}));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/products/search?pageNumber=1&pageSize=2");
    EXPECT_EQ(
        last().body,
        R"({"exactMatch":true,"productGroupScopes":[],"productUids":["a","b"],)"
        R"("visibility":["ALWAYS_VISIBLE","NOT_VISIBLE"],"includeDiscontinued":true,"productTypes":[]})");
    ASSERT_EQ(found.items.size(), 1);
    EXPECT_EQ(found.items[0].productUid, "p0");

    server.enqueue(answer());
    runTask(repository().searchProduct(
        false, 2, 30, std::nullopt, "t1",
        {.searchString = QString("kettle"), .sortBy = QString("name"), .hideVariants = true}));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/products/search?pageNumber=2&pageSize=30&sortBy=name");
    EXPECT_EQ(last().body,
              R"({"exactMatch":false,"productGroupScopes":[],"query":"kettle","hideVariants":true,)"
              R"("visibility":[],"productTypes":[]})");
}

TEST_F(ProductRepositoryTest, ProductUidIsOnePathSegment) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::StoreProductResponseSchema>()));
    const StoreProduct product = runTask(repository().getProductForStore("a/b?c", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/products/a%2Fb%3Fc");
    EXPECT_TRUE(product.hasStoreDetails);

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::ProductMediaListResponse>()));
    runTask(repository().listProductMedia("a/b?c", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/products/a%2Fb%3Fc/media");
}

TEST_F(ProductRepositoryTest, AddonsSendTheLinkTypeByNameAndNoneForUnknown) {
    const struct {
        ProductLinkTypeENUM type;
        const char *line;
    } cases[] = {
        {ProductLinkTypeENUM::insurance, "GET /v2/tenants/t1/products/p1/addons?productLinkType=INSURANCE"},
        {ProductLinkTypeENUM::freightService,
         "GET /v2/tenants/t1/products/p1/addons?productLinkType=FREIGHT_SERVICE"},
        {ProductLinkTypeENUM::unknown, "GET /v2/tenants/t1/products/p1/addons"},
    };
    for (const auto &c : cases) {
        server.enqueue(ScriptedAnswer::json(200, answerOf<api::ProductAddonListResponse>()));
        runTask(repository().listProductAddons(c.type, "p1", "t1"));
        EXPECT_EQ(last().requestLine(), c.line);
    }
}

TEST_F(ProductRepositoryTest, SupplyForecastSendsEveryProductWithQuantity100InOrder) {
    server.enqueue(ScriptedAnswer::json(
        200, R"({"items":[{"productUid":"p2","confirmedQuantity":300,"confirmedDate":"2025-02-01"}]})"));
    const SupplyForecastListResponse forecast =
        runTask(repository().getSupplyForecastForProducts({{"p2"}, {"p1"}}, "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/supply-forecast");
    EXPECT_EQ(last().body,
              R"({"products":[{"productUid":"p2","quantity":100},{"productUid":"p1","quantity":100}]})");
    ASSERT_TRUE(forecast.itemForProduct("p2").has_value());
    EXPECT_EQ(forecast.itemForProduct("p2")->confirmedQuantity, 300);
}

TEST_F(ProductRepositoryTest, LabelPrintSendsABarcodeWithoutPeripheral) {
    ProductBarcodePrint print;
    print.storeUid = "s1";
    print.template_ = LabelENUM::value_51x25BarcodeNameSku;
    print.printerUid = "pr1";
    print.copies = 2;
    runTask(repository().printLabelForProduct(print, "p1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/products/p1/print");
    EXPECT_EQ(
        last().body,
        R"({"storeUid":"s1","type":"BARCODE","template":"51X25_BARCODE_NAME_SKU","printerUid":"pr1","copies":2})");
}

TEST_F(ProductRepositoryTest, BrandsByNameAscendingWithoutPagingAndTheirFailureIsConverted) {
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::BrandListResponse, api::BrandResponseSchema>(2, 2, "brandUid", "b")));
    const BrandListResponse brands = runTask(repository().listBrands("t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/brands?sortBy=name&sortDirection=ASC");
    ASSERT_EQ(brands.items.size(), 2);
    EXPECT_EQ(brands.items[1].brandUid, "b1");

    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"down"})"));
    const auto failure = failureOf(repository().listBrands("t1"));
    EXPECT_TRUE(holds<TeskalCoreApiException>(failure));
}

TEST_F(ProductRepositoryTest, ProductGroupsReadEveryPageAndAFailedPageIsNotConverted) {
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::ProductGroupListResponse, api::ProductGroupResponseSchema>(
                 500, 501, "productGroupUid", "g")));
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::ProductGroupListResponse, api::ProductGroupResponseSchema>(
                 1, 501, "productGroupUid", "g", 500)));
    const QList<ProductGroup> groups = runTask(repository().listAllProductGroups("t1"));
    ASSERT_EQ(groups.size(), 501);
    EXPECT_EQ(groups.first().productGroupUid, "g0");
    EXPECT_EQ(groups.last().productGroupUid, "g500");
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/product-groups?pageNumber=2&pageSize=500");

    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::ProductGroupListResponse, api::ProductGroupResponseSchema>(
                 500, 501, "productGroupUid", "g")));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"down"})"));
    const auto failure = failureOf(repository().listAllProductGroups("t1"));
    EXPECT_TRUE(holds<ApiException>(failure));
    EXPECT_FALSE(holds<TeskalCoreApiException>(failure));
}

} // namespace
