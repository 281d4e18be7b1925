// The price list models: the dates of a price read into local time with an open end, the product
// group path text, and the bodies of the price requests.
#include "api/gen/price_batch_request_schema.h"
#include "api/gen/price_create_schema.h"
#include "api/gen/price_response_schema.h"
#include "api/gen/price_search_request.h"
#include "api/gen/schema_json.h"
#include "data/models/price/pricelist.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

// A null toDate writes JSON null.
api::Json priceJson(const char *toDate) {
    api::Json json =
        api::Json::parse(R"({"createdAt": "2024-01-02T08:00:00Z", "lastModifiedAt": "2024-01-03T08:00:00Z",
        "fromDate": "2024-02-01T23:00:00Z", "price": 12900, "priceUid": "pr1", "pricelistUid": "pl1",
        "productExternalId": "ext", "productUid": "p1", "productName": "Kettle", "productSku": "SKU",
        "brand": {"brandUid": "b1", "name": "Brand"},
        "productGroup": {"productGroupUid": "g3", "name": "Kettles", "path": []}})");
    json["toDate"] = toDate ? api::Json(toDate) : api::Json(nullptr);
    return json;
}

TEST(PriceModels, DatesReadIntoLocalTimeAndTheMinimumEndIsNone) {
    const PricelistPrice price =
        PricelistPrice::fromTeskalCore(api::PriceResponseSchema::fromJson(priceJson("2024-06-30T22:00:00Z")));
    const DateTime from = *DateTime::parseIso8601(u"2024-02-01T23:00:00Z");
    EXPECT_EQ(price.fromDate, from.toLocal());
    EXPECT_FALSE(price.fromDate.isUtc());
    EXPECT_FALSE(price.createdAt.isUtc());
    EXPECT_FALSE(price.lastModifiedAt.isUtc());
    ASSERT_TRUE(price.toDate.has_value());
    EXPECT_EQ(*price.toDate, DateTime::parseIso8601(u"2024-06-30T22:00:00Z")->toLocal());
    EXPECT_FALSE(price.productRecommendedRetailPrice.has_value());
    EXPECT_EQ(price.brand.name, "Brand");

    for (const char *openEnd :
         {"0001-01-01T00:00:00Z", "0999-12-31T00:00:00Z", static_cast<const char *>(nullptr)}) {
        EXPECT_FALSE(PricelistPrice::fromTeskalCore(api::PriceResponseSchema::fromJson(priceJson(openEnd)))
                         .toDate.has_value())
            << (openEnd ? openEnd : "null");
    }
}

TEST(PriceModels, PathStringWalksFromTheRoot) {
    const ProductGroupPath root{"Kitchen", "", "g1"}, middle{"Small appliances", "g1", "g2"},
        leaf{"Kettles", "g2", "g3"};
    const struct {
        QList<ProductGroupPath> path;
        const char *text;
    } cases[] = {
        {{leaf, middle, root}, "Kitchen / Small appliances / Kettles"},
        {{root}, "Kitchen"},
        // The chain breaks after the root: what was found so far.
        {{leaf, root}, "Kitchen"},
        {{leaf, middle}, ""},
        {{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ((PriceProductGroup{"g3", "Kettles", c.path}.pathString()), c.text);
}

TEST(PriceModels, RequestBodies) {
    // TZ=Europe/Oslo: 10:00 local in March is 09:00 UTC.
    const DateTime localStart = *DateTime::parseIso8601(u"2024-03-05T10:00:00");
    ASSERT_FALSE(localStart.isUtc());
    EXPECT_EQ(
        (PricelistPriceCreate{localStart, 9900, "p1", localStart}.toTeskalCore().toJson().dump()),
        R"({"fromDate":"2024-03-05T09:00:00.000Z","toDate":null,"price":9900,"productUid":"p1","priceUid":null})");

    EXPECT_EQ(PricelistPriceSearch{}.toTeskalCore().toJson().dump(),
              R"({"query":null,"brandUids":null,"productGroupUids":null,"fromDate":null,"toDate":null})");
    const PricelistPriceSearch dated{QString("kettle"), QList<QString>{"b1"}, std::nullopt, localStart,
                                     localStart.addSeconds(3600)};
    EXPECT_EQ(dated.toTeskalCore().toJson().dump(),
              R"({"query":"kettle","brandUids":null,"productGroupUids":null,)"
              R"("fromDate":"2024-03-05T09:00:00.000Z","toDate":"2024-03-05T10:00:00.000Z"})");

    // A batch update's start goes out as the screen gives it.
    PriceBatchCreate batch;
    batch.update = QList<PriceUpdateBatch>{{"pr1", localStart, 100}};
    EXPECT_EQ(batch.toTeskalCore().toJson().dump(),
              R"({"create":null,"delete":null,"update":[{"fromDate":"2024-03-05T10:00:00.000","toDate":null,)"
              R"("price":100,"priceUid":"pr1"}],"upsert":null})");
    batch.delete_ = QList<PriceDeleteBatch>{{"pr2"}, {"pr3"}};
    EXPECT_EQ(batch.toTeskalCore().toJson()["delete"].dump(), R"([{"priceUid":"pr2"},{"priceUid":"pr3"}])");
}

} // namespace
