// Product, store product, add-on, catalogue and price records: whole answers read and written
// back byte for byte, and the rules particular to single records (the required list
// "limitToStoreUids", integers cut toward zero, unknown enumeration texts, request bodies).
#include "api/gen/catalogue_schemas.h"
#include "api/gen/prices_schemas.h"
#include "api/gen/product_extras_schemas.h"
#include "api/gen/products_schemas.h"
#include "api/gen/store_products_schemas.h"
#include "support/printers.h"
#include "support/schema_checks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace palvik::api;

namespace {

// The 68 keys of a product in table order, without the opening brace, so that the store product
// and the add-on can put their own first key in front.
const std::string kProductKeys = R"(
  "allowAddon": true, "allowCredit": false, "allowNegativePrice": false, "allowPurchase": true, "allowQuantity": true,
  "allowSale": "NOT_BEFORE_DATE", "allowSaleDate": "2024-03-05T14:30:00.000Z", "allowDelivery": "YES",
  "allowDeliveryDate": "2024-03-01T00:00:00.000", "allowOrderSpecificCost": false, "allowOrderSpecificName": true,
  "allowDiscount": true, "availableForWeb": false, "brandUid": "b1", "brandName": "Brand", "calculationFactor": 2,
  "categoryUids": ["c1", "c2"], "createdAt": "2023-01-10T08:00:00.000Z", "customerAgeRestriction": 18,
  "description": "A kettle", "discontinuedFrom": null, "externalId": "ext-1", "externalInfo": "", "externalUrl": "https://x",
  "gtins": [{"gtin": "7040000000001", "primary": true, "type": "EAN13"}, {"gtin": "12345", "primary": false, "type": ""}],
  "height": 30, "internalInfo": "note", "lastModifiedAt": "2024-03-05T14:30:00.000250Z", "ledgerNumber": "3000",
  "length": 20, "name": "Kettle",
  "optionProperties": [{"productPropertyUid": "pp1", "propertyName": "Colour", "propertyOptionName": "Red",
                        "propertyType": "SINGLESELECT", "propertyText": null, "propertyUid": "pr1",
                        "propertyOptionUid": "po1", "required": true}],
  "priceOverride": false, "productGroupUid": "g2",
  "productGroupPath": [{"name": "All", "parentUid": "", "productGroupUid": "g1"},
                       {"name": "Kitchen", "parentUid": "g1", "productGroupUid": "g2"}],
  "productUid": "p1", "productType": "STOCK", "recommendedRetailPrice": 49900, "requiredVariantPropertyUids": [],
  "serialNoRequired": "ON_SALE", "sellOnlyAsAddon": false, "shortDescription": "Kettle", "sku": "K-1",
  "manufacturerSku": "M-1",
  "suppliers": [{"name": "Supplier", "supplierUid": "s1", "supplierProductUid": "sp1", "purchasePrice": 20000,
                 "currency": "NOK", "supplierSku": "S-1"}],
  "textProperties": [{"productPropertyUid": "pp2", "propertyName": "Note", "propertyOptionName": "",
                      "propertyType": "TEXT", "propertyText": "Hot", "propertyUid": "pr2", "propertyOptionUid": "",
                      "required": false}],
  "unitLabel": "pcs", "variantProductUids": ["p2"], "variantParentProductUid": "", "variants": ["v1"],
  "vatCodeUid": "vat25", "usesVatMarginScheme": false, "weight": 1200, "width": 15,
  "links": [{"productLinkUid": "l1", "linkType": "INSURANCE", "productUid": "p9"}],
  "parents": [{"productLinkUid": "l2", "linkType": "SPARE_PART", "productUid": "p8"}],
  "requirements": {"requireCustomer": true, "requireCustomerMobile": false, "requireCustomerEmail": true,
                   "requireCustomerDeliveryAddress": false, "orderItemReference": ""},
  "coverImage": {"productMediaUid": "m1", "mainUrl": "https://cdn/m1.jpg", "thumbnailUrl": "https://cdn/m1-t.jpg"},
  "imageCount": 3, "relevance": 1.5, "visibility": "ALWAYS_VISIBLE", "commission": -250, "productWarrantyUid": "w1",
  "excludeFromStatistics": false, "purchasePrice": 20000, "numberOfPieces": 1, "limitToStoreUids": ["st1", "st2"],
  "tradeUnit": 100
})";

const std::string kProduct = "{" + kProductKeys;

const std::string kStoreProduct = R"({"storeProductDetails": {
    "grossProfitAmount": -150, "grossProfitPercentage": -320, "costPrice": 20150, "price": 44900, "campaignPrice": 39900,
    "campaignName": "Spring", "quantityReserved": 100, "quantityStock": 1250, "quantityOrdered": 0,
    "warehouseStockDetails": [{"grossProfitAmount": 100, "grossProfitPercentage": 2500, "costPrice": 20000,
                               "quantityReserved": 0, "quantityStock": 1250, "locationLabel": "A-1", "storeUid": "st1",
                               "storeName": "Main", "warehouseUid": "w1", "warehouseName": "Shop floor"}],
    "soaAmounts": [{"soaUid": "soa1", "soaName": "Subsidy", "amount": 5000, "fromDateTime": "2024-01-01T00:00:00.000Z",
                    "toDateTime": "2024-12-31T23:59:59.000Z", "soaAmountUid": "sa1"}]},)" +
                                  kProductKeys;

Json parse(const std::string &text) { return Json::parse(text); }

using palvik::test::expectRoundTrip;

using palvik::test::failingKey;

Json with(Json json, const char *key, Json value) {
    json[key] = std::move(value);
    return json;
}

Json without(Json json, const char *key) {
    json.erase(key);
    return json;
}

} // namespace

TEST(ProductSchemas, FullAnswersRoundTripByteExact) {
    expectRoundTrip<ProductResponseSchema>(parse(kProduct));
    expectRoundTrip<StoreProductResponseSchema>(parse(kStoreProduct));
    expectRoundTrip<ProductAddonResponseSchema>(parse(R"({"productLinkType": "ACCESSORY",)" + kProductKeys));
    expectRoundTrip<ProductListResponse>(parse(R"({"items": [)" + kProduct +
                                               R"(], "paging": {"pageNumber": 1, "pageSize": 30, "totalCount": 1}})"));
    expectRoundTrip<CategoryResponseSchema>(parse(
        R"({"categories": [{"categoryUid": "c2", "createdAt": "2023-01-10T08:00:00.000Z", "externalId": "",
            "lastModifiedAt": "2023-01-10T08:00:00.000Z", "name": "Child"}], "categoryUid": "c1",
            "createdAt": "2023-01-10T08:00:00.000Z", "externalId": "e", "lastModifiedAt": "2023-01-10T08:00:00.000Z",
            "name": "Kitchen", "parentUid": "", "products": [)" +
        kStoreProduct + "]}"));

    const auto product = ProductResponseSchema::fromJson(parse(kProduct));
    EXPECT_EQ(product.allowSale, AllowSaleENUM::notBeforeDate);
    EXPECT_EQ(product.serialNoRequired, SerialNoRequiredENUM::onSale);
    EXPECT_EQ(product.limitToStoreUids, (QList<QString>{u"st1"_qs, u"st2"_qs}));
    EXPECT_EQ(product.optionProperties[0].propertyType, PropertyTypeENUM::singleselect);
    EXPECT_EQ(product.parents[0].linkType, ProductLinkTypeENUM::sparePart);
    EXPECT_FALSE(product.discontinuedFrom.has_value());
    const auto store = StoreProductResponseSchema::fromJson(parse(kStoreProduct));
    EXPECT_EQ(store.storeProductDetails.soaAmounts[0].amount, 5000);
    EXPECT_EQ(store.sku, u"K-1");
}

TEST(ProductSchemas, LimitToStoreUidsIsTheOneRequiredList) {
    const Json product = parse(kProduct);
    const Json store = parse(kStoreProduct);
    const Json addon = parse(R"({"productLinkType": "SERVICE",)" + kProductKeys);
    EXPECT_EQ(failingKey<ProductResponseSchema>(without(product, "limitToStoreUids")),
              u"ProductResponseSchema.limitToStoreUids");
    EXPECT_EQ(failingKey<ProductResponseSchema>(with(product, "limitToStoreUids", nullptr)),
              u"ProductResponseSchema.limitToStoreUids");
    EXPECT_EQ(failingKey<StoreProductResponseSchema>(without(store, "limitToStoreUids")),
              u"StoreProductResponseSchema.limitToStoreUids");
    EXPECT_EQ(failingKey<ProductAddonResponseSchema>(with(addon, "limitToStoreUids", nullptr)),
              u"ProductAddonResponseSchema.limitToStoreUids");
    EXPECT_TRUE(ProductResponseSchema::fromJson(with(product, "limitToStoreUids", Json::array())).limitToStoreUids.isEmpty());

    // Every other list reads absent or null as empty and is written back as [].
    const auto bare = ProductResponseSchema::fromJson(with(without(product, "gtins"), "categoryUids", nullptr));
    EXPECT_TRUE(bare.gtins.isEmpty());
    const Json written = bare.toJson();
    EXPECT_EQ(written["gtins"], Json::array());
    EXPECT_EQ(written["categoryUids"], Json::array());
}

TEST(ProductSchemas, RequiredKeysFailTheWholePage) {
    const Json product = parse(kProduct);
    const struct {
        Json json;
        const char *key;
    } cases[] = {
        {without(product, "relevance"), "ProductResponseSchema.relevance"},
        {with(product, "coverImage", nullptr), "ProductResponseSchema.coverImage"},
        {without(product, "requirements"), "ProductResponseSchema.requirements"},
        {with(product, "productGroupPath", parse(R"([{"name": "All", "parentUid": null, "productGroupUid": "g1"}])")),
         "ProductResponseSchema.productGroupPath[0].parentUid"},
        {with(product, "variants", parse(R"(["v1", null])")), "ProductResponseSchema.variants[1]"},
        {with(product, "createdAt", "yesterday"), "ProductResponseSchema.createdAt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(failingKey<ProductResponseSchema>(c.json), QString::fromUtf8(c.key));

    Json page = parse(R"({"items": [], "paging": {"pageNumber": 1, "pageSize": 30, "totalCount": 2}})");
    page["items"].push_back(product);
    page["items"].push_back(without(product, "sku"));
    EXPECT_EQ(failingKey<ProductListResponse>(page), u"ProductListResponse.items[1].sku");
    EXPECT_EQ(failingKey<ProductListResponse>(parse(R"({"items": []})")), u"ProductListResponse.paging");
}

TEST(ProductSchemas, NumbersAreCutTowardZero) {
    Json product = parse(kProduct);
    product["purchasePrice"] = 1250.9;
    product["commission"] = -3.7;
    product["relevance"] = 3;
    const auto p = ProductResponseSchema::fromJson(product);
    EXPECT_EQ(p.purchasePrice, 1250);
    EXPECT_EQ(p.commission, -3);
    EXPECT_EQ(p.relevance, 3.0);
    EXPECT_EQ(p.toJson()["relevance"].dump(), "3.0");

    Json store = parse(kStoreProduct);
    store["storeProductDetails"]["price"] = 1999.75;
    EXPECT_EQ(StoreProductResponseSchema::fromJson(store).storeProductDetails.price, 1999);
    EXPECT_EQ(CurrencyResponseSchema::fromJson(parse(R"({"currencyUid": "c", "currencyCode": "EUR", "exchangeRate": 150.9,
        "createdAt": "2024-01-01T00:00:00.000Z", "createdBy": "u", "lastModifiedAt": "2024-01-01T00:00:00.000Z",
        "lastModifiedBy": "u"})")).exchangeRate,
              150);
}

TEST(ProductSchemas, UnknownEnumerationTextsReadAsUnknownAndWriteNull) {
    const struct {
        const char *key;
        Json value;
    } cases[] = {{"productType", "stock"}, {"productType", "GIFTCARD"}, {"productType", 1},
                 {"allowSale", "yes"},     {"visibility", nullptr}};
    for (const auto &c : cases) {
        const auto p = ProductResponseSchema::fromJson(with(parse(kProduct), c.key, c.value));
        EXPECT_EQ(p.toJson()[c.key], nullptr) << c.key << " " << c.value.dump();
    }
    const auto p = ProductResponseSchema::fromJson(with(parse(kProduct), "productType", "GIFTCARD"));
    EXPECT_EQ(p.productType, ProductTypeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(ProductResponseSchema::fromJson(without(parse(kProduct), "productType")).productType,
              ProductTypeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(productTypeENUMFromJson(Json("PACKAGE_DYNAMIC")), ProductTypeENUM::packageDynamic);
    EXPECT_EQ(enumName(ProductVisibilityENUM::alwaysVisible), u"alwaysVisible");

    // Label sizes use a lower-case x, label layouts an upper-case X.
    const auto label = LabelResponseSchema::fromJson(parse(R"({"key": "40X50_BARCODE_NAME_SKU", "name": "L", "size": "40x50"})"));
    EXPECT_EQ(label.key, LabelENUM::value_40x50BarcodeNameSku);
    EXPECT_EQ(label.size, LabelSizeENUM::value_40x50);
    const auto swapped = LabelResponseSchema::fromJson(parse(R"({"key": "40x50_BARCODE_NAME_SKU", "name": "L", "size": "40X50"})"));
    EXPECT_EQ(swapped.key, LabelENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(swapped.size, LabelSizeENUM::swaggerGeneratedUnknown);
}

TEST(ProductSchemas, EqualityFollowsTypeAndListOrder) {
    const Json product = parse(kProduct);
    const auto a = ProductResponseSchema::fromJson(product);
    EXPECT_EQ(a, ProductResponseSchema::fromJson(product));
    Json swapped = product;
    std::swap(swapped["gtins"][0], swapped["gtins"][1]);
    EXPECT_NE(a, ProductResponseSchema::fromJson(swapped));

    // The two bar code records share their writer but not their reading.
    const auto loose = ProductGtinSchema::fromJson(Json::object());
    EXPECT_EQ(loose.toJson().dump(), R"({"gtin":null,"primary":null,"type":null})");
    EXPECT_EQ(failingKey<ProductGtinResponseSchema>(Json::object()), u"ProductGtinResponseSchema.gtin");
    const Json gtin = parse(R"({"gtin": "1", "primary": true, "type": "EAN"})");
    EXPECT_EQ(ProductGtinSchema::fromJson(gtin).toJson(), ProductGtinResponseSchema::fromJson(gtin).toJson());
}

TEST(ProductSchemas, SearchBodiesWriteEveryKeyAndEnumerationListsAsEmpty) {
    ProductSearchSchema search;
    search.query = u"kettle"_qs;
    search.exactMatch = true;
    EXPECT_EQ(search.toJson().dump(),
              R"({"exactMatch":true,"productGroupUids":null,"productGroupScopes":[],"query":"kettle","productName":null,)"
              R"("gtin":null,"supplierUid":null,"propertyUids":null,"propertyOptionUids":null,"productUids":null,)"
              R"("hideVariants":null,"visibility":[],"includeDiscontinued":null,"productTypes":[],)"
              R"("hideNotAllowPurchase":null,"brandUids":null,"productSkus":null,"hasSoaAmounts":null})");

    StoreProductSearchSchema lookup;
    lookup.query = u"7040000000001"_qs;
    lookup.exactMatch = true;
    lookup.hideVariants = false;
    lookup.productGroupScopes = QList<ProductGroupScopeENUM>{ProductGroupScopeENUM::service, ProductGroupScopeENUM::sale};
    EXPECT_EQ(lookup.toJson().dump(),
              R"({"brandUids":null,"exactMatch":true,"query":"7040000000001","productName":null,"gtin":null,)"
              R"("productGroupUids":null,"productGroupScopes":["SERVICE","SALE"],"supplierUid":null,"productUids":null,)"
              R"("hideVariants":false,"includeDiscontinued":null,"visibility":[],"productTypes":[],"warehouseUids":null,)"
              R"("onlyInStock":null,"hideNotAllowPurchase":null,"hasSoaAmounts":null})");

    lookup.visibility = QList<ProductVisibilityENUM>{ProductVisibilityENUM::swaggerGeneratedUnknown};
    EXPECT_THROW(lookup.toJson(), SchemaWriteError);
}

TEST(ProductSchemas, ExtrasCatalogueAndPriceRules) {
    // A package component without its optional amounts; the print request with its never-set keys.
    const auto component = ProductPackageComponentSchema::fromJson(parse(
        R"({"productPackageComponentUid": "pc1", "product": {"productUid": "p", "name": "n", "sku": "s", "brand": "b",
            "description": "d"}, "position": 1, "quantity": 250.0, "required": true, "createdBy": "u",
            "createdAt": "2024-01-01T00:00:00.000Z", "lastModifiedBy": "u", "lastModifiedAt": "2024-01-01T00:00:00.000Z"})"));
    EXPECT_EQ(component.quantity, 250);
    EXPECT_FALSE(component.specialPrice.has_value());
    EXPECT_EQ(component.toJson()["availableStock"], nullptr);

    ProductBarcodePrintSchema print;
    print.storeUid = u"st1"_qs;
    print.type = ProductBarcodeTypeENUM::barcode;
    print.template_ = u"40X50_BARCODE_NAME_SKU_PRICE"_qs;
    print.printerUid = u"pr1"_qs;
    print.copies = 3;
    EXPECT_EQ(print.toJson().dump(), R"({"storeUid":"st1","type":"BARCODE","template":"40X50_BARCODE_NAME_SKU_PRICE",)"
                                     R"("peripheralUid":null,"printerUid":"pr1","copies":3,"serialnumbers":null})");

    // Paging is required in every list answer but the currencies, and the labels have none.
    EXPECT_EQ(failingKey<BrandListResponse>(parse(R"({"items": []})")), u"BrandListResponse.paging");
    const auto currencies = CurrencyListResponse::fromJson(parse(R"({"items": null})"));
    EXPECT_FALSE(currencies.paging.has_value());
    EXPECT_EQ(currencies.toJson().dump(), R"({"items":[],"paging":null})");
    EXPECT_EQ(LabelListResponse::fromJson(parse(R"({"paging": 5})")).toJson().dump(), R"({"items":[]})");
    EXPECT_EQ(ProductGroupResponseSchema::fromJson(parse(R"({"createdAt": "2024-01-01T00:00:00.000Z", "externalId": "",
        "hasChildren": false, "lastModifiedAt": "2024-01-01T00:00:00.000Z", "name": "G", "parentUid": "",
        "productCount": 12.0, "productGroupUid": "g", "scope": "NO_SEARCH"})")).scope,
              ProductGroupScopeENUM::noSearch);

    // A new price and a batch of deletions write their never-set keys as null.
    PriceCreateSchema price;
    price.fromDate = palvik::DateTime::fromMicrosecondsSinceEpoch(1709649000000000LL, true);
    price.price = 19900;
    price.productUid = u"p1"_qs;
    EXPECT_EQ(price.toJson().dump(),
              R"({"fromDate":"2024-03-05T14:30:00.000Z","toDate":null,"price":19900,"productUid":"p1","priceUid":null})");
    PriceBatchRequestSchema batch;
    batch.delete_ = QList<PriceDeleteBatchSchema>{{u"pr1"_qs}};
    EXPECT_EQ(batch.toJson().dump(), R"({"create":null,"delete":[{"priceUid":"pr1"}],"update":null,"upsert":null})");
    EXPECT_EQ(PriceSearchRequest().toJson().dump(),
              R"({"query":null,"brandUids":null,"productGroupUids":null,"fromDate":null,"toDate":null})");

    const Json batchAnswer = parse(R"({"create": {"success": 0}, "delete": {"errors": [{"errorCode": "E1",
        "message": "gone", "priceUid": "pr1"}], "success": 2}, "update": {"errors": null, "success": 0},
        "upsert": {"errors": [], "success": 0}})");
    const auto answer = PriceBatchResponseSchema::fromJson(batchAnswer);
    EXPECT_EQ(answer.delete_.errors[0].priceUid, u"pr1");
    EXPECT_TRUE(answer.create.errors.isEmpty());
    EXPECT_EQ(failingKey<PriceBatchResponseSchema>(with(batchAnswer, "upsert", nullptr)), u"PriceBatchResponseSchema.upsert");
}
