// The price, product group, brand, category and package repositories against the stand-in
// backend: what each call sends, the one page of prices, and which failures are converted.
#include "api/api_clients.h"
#include "api/gen/price_batch_response_schema.h"
#include "api/gen/price_list_response.h"
#include "api/gen/price_response_schema.h"
#include "api/gen/pricelist_response_schema.h"
#include "api/gen/product_group_list_response.h"
#include "api/gen/product_group_response_schema.h"
#include "core/api_exception.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/repositories.h"
#include "data/repository/brand_repository.h"
#include "data/repository/category_repository.h"
#include "data/repository/price_repository.h"
#include "data/repository/product_group_repository.h"
#include "data/repository/product_package_repository.h"
#include "support/backend_fakes.h"
#include "support/developer_log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class PriceRepositoryTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    PriceRepository &prices() { return repositories->priceRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

TEST_F(PriceRepositoryTest, PricelistsSendNameAndSortOnlyWhenNotEmpty) {
    const struct {
        std::optional<qint64> pageNumber, pageSize;
        std::optional<QString> name, sortBy;
        const char *line;
    } cases[] = {
        {std::nullopt, std::nullopt, QString(""), QString(""), "GET /v2/tenants/t1/pricelists"},
        {1, 30, QString("Sommer"), QString("name"),
         "GET /v2/tenants/t1/pricelists?pricelistName=Sommer&pageNumber=1&pageSize=30&sortBy=name"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "GET /v2/tenants/t1/pricelists"},
    };
    for (const auto &c : cases) {
        server.enqueue(
            ScriptedAnswer::json(200, pageAnswerOf<api::PricelistListResponse, api::PricelistResponseSchema>(
                                          1, 1, "pricelistUid", "pl")));
        const PricelistListResponse lists =
            runTask(prices().listPricelists("t1", c.pageNumber, c.pageSize, c.name, c.sortBy));
        EXPECT_EQ(last().requestLine(), c.line);
        ASSERT_EQ(lists.items.size(), 1);
        EXPECT_EQ(lists.items[0].pricelistUid, "pl0");
    }
}

TEST_F(PriceRepositoryTest, CreateAndUpdateSendOnlyTheirOwnFields) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::PricelistResponseSchema>()));
    runTask(prices().createPricelist({QString("never"), "EXT-1", "Sommer"}, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/pricelists");
    EXPECT_EQ(last().body, R"({"externalId":"EXT-1","name":"Sommer"})");

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::PricelistResponseSchema>()));
    runTask(prices().updatePricelist("pl1", {QString("EXT-2"), "Vinter"}, "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/pricelists/pl1");
    EXPECT_EQ(last().body, R"({"name":"Vinter"})");

    runTask(prices().deletePricelist("pl1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/pricelists/pl1");
}

TEST_F(PriceRepositoryTest, ANewPriceStartsInUtcAndABatchUpdateKeepsItsStart) {
    // TZ=Europe/Oslo: 10:00 local is 09:00 UTC in March.
    const DateTime localStart = *DateTime::parseIso8601(u"2024-03-05T10:00:00");
    api::PriceResponseSchema created;
    created.toDate = *DateTime::parseIso8601(u"0001-01-01T00:00:00Z");
    server.enqueue(ScriptedAnswer::json(200, answerOf(created)));
    const PricelistPrice price =
        runTask(prices().createPricelistPrice({localStart, 9900, "p1"}, "pl1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/pricelists/pl1/prices");
    EXPECT_EQ(last().body, R"({"fromDate":"2024-03-05T09:00:00.000Z","price":9900,"productUid":"p1"})");
    EXPECT_FALSE(price.toDate.has_value());

    PriceBatchCreate batch;
    batch.update = QList<PriceUpdateBatch>{{"pr1", localStart.toUtc(), 100}};
    batch.delete_ = QList<PriceDeleteBatch>{{"pr2"}};
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::PriceBatchResponseSchema>()));
    runTask(prices().batchCreatePrices(batch, "pl1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/pricelists/pl1/prices/batch");
    EXPECT_EQ(last().body,
              R"({"delete":[{"priceUid":"pr2"}],)"
              R"("update":[{"fromDate":"2024-03-05T09:00:00.000Z","price":100,"priceUid":"pr1"}]})");
}

TEST_F(PriceRepositoryTest, SearchAlwaysAsksForThirtyDescending) {
    const DateTime localStart = *DateTime::parseIso8601(u"2024-03-05T10:00:00");
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::PriceListResponse>()));
    runTask(prices().searchPrices(2,
                                  {QString("kettle"), std::nullopt, std::nullopt, localStart, std::nullopt},
                                  "pl1", QString("price"), "t1"));
    EXPECT_EQ(last().requestLine(), "POST "
                                    "/v2/tenants/t1/pricelists/pl1/prices/"
                                    "search?pageNumber=2&pageSize=30&sortBy=price&sortDirection=DESC");
    EXPECT_EQ(last().body, R"({"query":"kettle","fromDate":"2024-03-05T09:00:00.000Z"})");

    runTask(prices().searchPrices(1, {}, "pl1", std::nullopt, "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/pricelists/pl1/prices/search?pageNumber=1&pageSize=30&sortDirection=DESC");
    EXPECT_EQ(last().body, "{}");
}

TEST_F(PriceRepositoryTest, PricesComeInOnePageAndALongerListIsLogged) {
    DeveloperLogCapture capture;
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::PriceListResponse, api::PriceResponseSchema>(2, 10500, "priceUid", "pr")));
    const PricelistPriceListResponse page = runTask(prices().listPrices("pl1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/pricelists/pl1/prices?pageSize=9999");
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[1].priceUid, "pr1");
    EXPECT_TRUE(capture.lines().join('\n').contains("10500")) << capture.lines().join('\n').toStdString();

    capture.lines().clear();
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::PriceListResponse, api::PriceResponseSchema>(2, 2, "priceUid", "pr")));
    runTask(prices().listPrices("pl1", "t1"));
    EXPECT_FALSE(capture.lines().join('\n').contains("pl1"));
}

TEST_F(PriceRepositoryTest, BrandsCategoriesAndPackageSlotsSendTheirQueries) {
    server.setFallback(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"down"})"));
    const auto brandFailure =
        failureOf(repositories->brandRepository().listBrands(QString("Bo"), 3, QString("name"), "t1"));
    EXPECT_EQ(
        last().requestLine(),
        "GET /v2/tenants/t1/brands?brandName=Bo&pageNumber=3&pageSize=30&sortBy=name&sortDirection=ASC");
    EXPECT_TRUE(holds<TeskalCoreApiException>(brandFailure));
    failureOf(repositories->brandRepository().listBrands(std::nullopt, 1, std::nullopt, "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/brands?pageNumber=1&pageSize=30&sortDirection=ASC");

    const auto categoryFailure = failureOf(repositories->categoryRepository().getCategory("c1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/categories/c1?storeUid=s1");
    EXPECT_TRUE(holds<TeskalCoreApiException>(categoryFailure));

    failureOf(repositories->productPackageRepository().listProductPackageSlots("p1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/products/p1/packages/slots?sortBy=position&sortDirection=ASC");
}

TEST_F(PriceRepositoryTest, AFailedProductGroupPageArrivesUnconverted) {
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::ProductGroupListResponse, api::ProductGroupResponseSchema>(
                 500, 501, "productGroupUid", "g")));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"down"})"));
    const auto failure = failureOf(repositories->productGroupRepository().listAllProductGroups("t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/product-groups?pageNumber=2&pageSize=500");
    EXPECT_TRUE(holds<ApiException>(failure));
    EXPECT_FALSE(holds<TeskalCoreApiException>(failure));
}

} // namespace
