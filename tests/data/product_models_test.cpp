// The product models read from backend JSON: product types and their derived values, the copies
// between store and catalogue products, equality, the group path walks, categories, packages,
// and the request bodies of the store search, label print and supply forecast.
#include "api/gen/category_response_schema.h"
#include "api/gen/product_barcode_print_schema.h"
#include "api/gen/product_package_slot_response_schema.h"
#include "api/gen/product_property_response_schema.h"
#include "api/gen/product_response_schema.h"
#include "api/gen/schema_json.h"
#include "api/gen/store_product_response_schema.h"
#include "api/gen/store_product_search_schema.h"
#include "api/gen/supply_forecast_list_response.h"
#include "api/gen/supply_forecast_product_schema.h"
#include "data/models/category/category.h"
#include "data/models/product/product.h"
#include "data/models/product/product_barcode_print.h"
#include "data/models/product/store_product.h"
#include "data/models/product/store_product_search.h"
#include "data/models/product_package/product_package_slot.h"
#include "data/models/purchase_and_receivement/supply_forecast_item.h"
#include "data/models/purchase_and_receivement/supply_forecast_product.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

// A store product as the backend sends it: the record's own writing with a few keys set.
api::Json storeProductJson(const char *productType = "STOCK") {
    api::Json json = api::StoreProductResponseSchema{}.toJson();
    json["productUid"] = "p1";
    json["name"] = "Kettle";
    json["productType"] = productType;
    json["purchasePrice"] = 4500;
    json["storeProductDetails"]["price"] = 9900;
    json["storeProductDetails"]["quantityStock"] = 300;
    return json;
}

StoreProduct readStore(const api::Json &json) {
    return StoreProduct::fromTeskalCore(api::StoreProductResponseSchema::fromJson(json));
}

// The same product from the tenant's catalogue, which has no store figures.
Product readCatalogue(api::Json json) {
    json.erase("storeProductDetails");
    return Product::fromTeskalCore(api::ProductResponseSchema::fromJson(json));
}

api::Json pathStep(const char *name, const char *parentUid, const char *uid) {
    return {{"name", name}, {"parentUid", parentUid}, {"productGroupUid", uid}};
}

TEST(StoreProductModel, ProductTypeDecidesTheDerivedValues) {
    struct Case {
        const char *type;
        ProductTypeENUM read;
        bool giftcard, payex, deliverable, package, stockInfo;
    };
    const Case cases[] = {
        {"STOCK", ProductTypeENUM::stock, false, false, true, false, true},
        {"NO_STOCK", ProductTypeENUM::noStock, false, false, true, false, false},
        {"CONFIGURABLE", ProductTypeENUM::configurable, false, false, true, false, false},
        {"TESKALGIFTCARD", ProductTypeENUM::teskalgiftcard, true, false, false, false, false},
        {"PAYEX_GIFTCARD", ProductTypeENUM::payexGiftcard, true, true, false, false, false},
        {"NON_PHYSICAL", ProductTypeENUM::nonPhysical, false, false, false, false, false},
        {"PACKAGE_FIXED", ProductTypeENUM::packageFixed, false, false, true, true, true},
        {"PACKAGE_DYNAMIC", ProductTypeENUM::packageDynamic, false, false, true, true, false},
        {"SOMETHING_NEW", ProductTypeENUM::unknown, false, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const StoreProduct p = readStore(storeProductJson(c.type));
        EXPECT_EQ(p.productType, c.read);
        EXPECT_EQ(p.isGiftcard(), c.giftcard);
        EXPECT_EQ(p.isPayexGiftcard(), c.payex);
        EXPECT_EQ(p.isDeliverable(), c.deliverable);
        EXPECT_EQ(p.isPackageProduct(), c.package);
        EXPECT_EQ(p.hasStockInfo(), c.stockInfo);
        EXPECT_EQ(p.isStock(), c.read == ProductTypeENUM::stock);
        EXPECT_EQ(p.isNoStock(), c.read == ProductTypeENUM::noStock);
        EXPECT_EQ(p.isConfigurable(), c.read == ProductTypeENUM::configurable);
        EXPECT_EQ(p.isNonPhysical(), c.read == ProductTypeENUM::nonPhysical);
    }
}

TEST(StoreProductModel, CopiesBetweenStoreAndCatalogueProducts) {
    const api::Json json = storeProductJson("STOCK");
    const StoreProduct fromStore = readStore(json);
    const Product catalogue = readCatalogue(json);
    EXPECT_TRUE(fromStore.hasStoreDetails);
    EXPECT_TRUE(fromStore.hasStockInfo());
    EXPECT_EQ(fromStore.storeProductDetails.price, 9900);

    const StoreProduct copied = StoreProduct::fromProduct(catalogue);
    EXPECT_FALSE(copied.hasStoreDetails);
    EXPECT_FALSE(copied.hasStockInfo());
    EXPECT_EQ(copied.purchasePrice, 0);
    EXPECT_EQ(copied.storeProductDetails, StoreProductDetails::empty());
    EXPECT_EQ(copied.name, "Kettle");

    // Back to the catalogue the purchase price stays; the store figures go.
    EXPECT_EQ(Product::fromStoreProduct(fromStore), catalogue);
    EXPECT_EQ(Product::fromStoreProduct(fromStore).purchasePrice, 4500);

    // Without figures and purchase price the store's answer equals the copy: the flag does not count.
    api::Json bare = json;
    bare["purchasePrice"] = 0;
    bare["storeProductDetails"] = api::StoreProductResponseSchema{}.toJson()["storeProductDetails"];
    const StoreProduct read = readStore(bare);
    EXPECT_NE(read.hasStoreDetails, copied.hasStoreDetails);
    EXPECT_EQ(read, copied);
    EXPECT_EQ(qHash(read, 0), qHash(copied, 0));
    EXPECT_NE(read, fromStore);
}

TEST(StoreProductModel, ListsAndNestedRecordsAreRead) {
    api::Json json = storeProductJson();
    json["links"] =
        api::Json::array({{{"productLinkUid", "l1"}, {"linkType", "AUTO_ADD"}, {"productUid", "p2"}},
                          {{"productLinkUid", "l2"}, {"linkType", "SPARE_PART"}, {"productUid", "p3"}}});
    json["parents"] =
        api::Json::array({{{"productLinkUid", "l3"}, {"linkType", "ACCESSORY"}, {"productUid", "p4"}}});
    json["variantProductUids"] = api::Json::array({"v1"});
    json["requirements"]["orderItemReference"] = "IMEI";
    json["storeProductDetails"]["soaAmounts"] = api::Json::array({{{"soaUid", "s"},
                                                                   {"soaName", "Subsidy"},
                                                                   {"amount", 50000},
                                                                   {"fromDateTime", "2024-01-01T00:00:00Z"},
                                                                   {"toDateTime", "2024-12-31T00:00:00Z"},
                                                                   {"soaAmountUid", "sa"}}});
    const StoreProduct p = readStore(json);
    ASSERT_EQ(p.links.size(), 2);
    EXPECT_EQ(p.links[0].linkType, ProductLinkTypeENUM::unknown);
    EXPECT_EQ(p.links[1], (ProductLink{ProductLinkTypeENUM::sparePart, "p3"}));
    EXPECT_EQ(p.parents, QList<ProductLink>({{ProductLinkTypeENUM::accessory, "p4"}}));
    EXPECT_TRUE(p.hasVariants());
    EXPECT_FALSE(p.isVariantProduct());
    EXPECT_TRUE(p.hasOrderItemReferenceRequirement());
    EXPECT_TRUE(p.hasSubsidies());
    EXPECT_FALSE(readStore(storeProductJson()).hasSubsidies());
    EXPECT_FALSE(readStore(storeProductJson()).hasOrderItemReferenceRequirement());

    // One changed nested value makes two readings unequal.
    api::Json other = json;
    other["parents"][0]["productUid"] = "p5";
    EXPECT_EQ(readStore(json), p);
    EXPECT_NE(readStore(other), p);
}

TEST(ProductPropertyModel, NameAndUidOfThePropertyDoNotCount) {
    const api::Json json = {{"productPropertyUid", "pp1"},
                            {"propertyName", "Colour"},
                            {"propertyOptionName", "Red"},
                            {"propertyType", "SINGLESELECT"},
                            {"propertyUid", "c"},
                            {"propertyOptionUid", "o1"},
                            {"required", true}};
    const auto read = [](const api::Json &j) {
        return ProductProperty::fromTeskalCore(api::ProductPropertyResponseSchema::fromJson(j));
    };
    const ProductProperty a = read(json);
    EXPECT_EQ(a.propertyType, PropertyTypeENUM::singleselect);
    EXPECT_FALSE(a.propertyText.has_value());
    api::Json renamed = json;
    renamed["propertyName"] = "Farge";
    renamed["propertyUid"] = "c2";
    EXPECT_EQ(read(renamed), a);
    EXPECT_EQ(qHash(read(renamed), 0), qHash(a, 0));
    for (const char *key : {"productPropertyUid", "propertyOptionName", "propertyOptionUid"}) {
        api::Json changed = json;
        changed[key] = "other";
        EXPECT_NE(read(changed), a) << key;
    }
    api::Json text = json;
    text["propertyText"] = "";
    EXPECT_NE(read(text), a);
}

TEST(ProductGroupPathModel, LabelWalksFromTheRootAndDisplayKeepsTheOrder) {
    struct Case {
        const char *what;
        api::Json path;
        const char *label;
        const char *display;
    };
    const Case cases[] = {
        {"child first", api::Json::array({pathStep("Child", "r", "c"), pathStep("Root", "", "r")}),
         "Root / Child", "Child / Root"},
        {"leaf, middle, root",
         api::Json::array(
             {pathStep("Leaf", "m", "l"), pathStep("Middle", "r", "m"), pathStep("Root", "", "r")}),
         "Root / Middle / Leaf", "Leaf / Middle / Root"},
        {"empty", api::Json::array(), "", ""},
        {"no root", api::Json::array({pathStep("Child", "r", "c")}), "", "Child"},
        {"broken chain", api::Json::array({pathStep("Root", "", "r"), pathStep("Orphan", "x", "o")}), "Root",
         "Root / Orphan"},
        // A step that names itself as parent cannot make the walk go round for ever.
        {"loop", api::Json::array({pathStep("Root", "", "r"), pathStep("Self", "r", "r")}), "Root / Self",
         "Root / Self"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        api::Json json = storeProductJson();
        json["productGroupPath"] = c.path;
        EXPECT_EQ(readCatalogue(json).productGroupPathLabel(), c.label);
        EXPECT_EQ(readStore(json).productGroupPathDisplay(), c.display);
    }
}

TEST(CategoryModel, SortedByNameComparesCodeUnits) {
    api::Json json = api::CategoryResponseSchema{}.toJson();
    json["products"] = api::Json::array();
    for (const char *name : {"b", "B", "a"}) {
        api::Json product = storeProductJson();
        product["name"] = name;
        json["products"].push_back(product);
    }
    const auto child = [](const char *name) {
        return api::Json{{"categoryUid", name},
                         {"createdAt", "2024-01-01T00:00:00Z"},
                         {"externalId", ""},
                         {"lastModifiedAt", "2024-01-01T00:00:00Z"},
                         {"name", name}};
    };
    json["categories"] = api::Json::array({child("tools"), child("Tea"), child("Åre")});
    const Category category = Category::fromTeskalCore(api::CategoryResponseSchema::fromJson(json));
    const Category sorted = Category::sortedByName(category);

    QStringList names;
    for (const StoreProduct &p : sorted.products)
        names << p.name;
    EXPECT_EQ(names, QStringList({"B", "a", "b"}));
    names.clear();
    for (const ChildCategory &c : sorted.categories)
        names << c.name;
    EXPECT_EQ(names, QStringList({"Tea", "tools", "Åre"}));
    EXPECT_EQ(category.products.at(0).name, "b"); // the given one is left as it was
    EXPECT_TRUE(sorted.products.at(0).hasStoreDetails);

    const Category empty = Category::sortedByName(Category{});
    EXPECT_TRUE(empty.products.isEmpty());
    EXPECT_TRUE(empty.categories.isEmpty());
}

TEST(ProductPackageModel, ComponentsAndTheirOptionalAmounts) {
    api::Json slot = api::ProductPackageSlotResponseSchema{}.toJson();
    slot["components"] = api::Json();
    EXPECT_TRUE(ProductPackageSlot::fromTeskalCore(api::ProductPackageSlotResponseSchema::fromJson(slot))
                    .components.isEmpty());

    api::Json component = {
        {"productPackageComponentUid", "pc1"},
        {"product", {{"productUid", "p"}, {"name", "n"}, {"sku", "s"}, {"brand", "b"}, {"description", "d"}}},
        {"position", 1},
        {"quantity", 250},
        {"required", true},
        {"createdBy", "u"},
        {"createdAt", "2024-01-01T00:00:00Z"},
        {"lastModifiedBy", "u"},
        {"lastModifiedAt", "2024-01-01T00:00:00Z"}};
    api::Json priced = component;
    priced["specialPrice"] = 0;
    priced["availableStock"] = 0;
    slot["components"] = api::Json::array({component, priced});
    const ProductPackageSlot read =
        ProductPackageSlot::fromTeskalCore(api::ProductPackageSlotResponseSchema::fromJson(slot));
    ASSERT_EQ(read.components.size(), 2);
    EXPECT_FALSE(read.components[0].specialPrice.has_value());
    EXPECT_FALSE(read.components[0].availableStock.has_value());
    EXPECT_EQ(read.components[1].specialPrice, 0);
    EXPECT_EQ(read.components[1].availableStock, 0);
    EXPECT_NE(read.components[0], read.components[1]);
    EXPECT_EQ(read.components[0].product.sku, "s");
    EXPECT_EQ(read.components[0].quantity, 250);
}

TEST(ProductRequests, StoreSearchWritesOnlyWhatIsSet) {
    const api::StoreProductSearchSchema bare = StoreProductSearch{}.toTeskalCore();
    EXPECT_EQ(bare, api::StoreProductSearchSchema{});

    StoreProductSearch search;
    search.productUids = QList<QString>{"p1", "p2"};
    search.visibility =
        QList<ProductVisibilityENUM>{ProductVisibilityENUM::alwaysVisible, ProductVisibilityENUM::notVisible};
    search.productTypes = QList<ProductTypeENUM>{ProductTypeENUM::payexGiftcard, ProductTypeENUM::stock};
    search.productGroupScopes = QList<ProductGroupScopeENUM>{ProductGroupScopeENUM::service};
    search.warehouseUids = QList<QString>{"w1"};
    search.onlyInStock = true;
    const api::Json body = search.toTeskalCore().toJson();
    EXPECT_EQ(body["visibility"], api::Json::parse(R"(["ALWAYS_VISIBLE","NOT_VISIBLE"])"));
    EXPECT_EQ(body["productTypes"], api::Json::parse(R"(["PAYEX_GIFTCARD","STOCK"])"));
    EXPECT_EQ(body["productGroupScopes"], api::Json::parse(R"(["SERVICE"])"));
    EXPECT_EQ(body["productUids"], api::Json::parse(R"(["p1","p2"])"));
    EXPECT_EQ(body["warehouseUids"], api::Json::parse(R"(["w1"])"));
    EXPECT_EQ(body["onlyInStock"], true);
    EXPECT_TRUE(body["productName"].is_null() && body["gtin"].is_null() && body["query"].is_null());
}

TEST(ProductRequests, LabelPrintIsAlwaysABarcodeWithoutPeripheralOrSerialNumbers) {
    ProductBarcodePrint print;
    print.storeUid = "s1";
    print.template_ = LabelENUM::value_40x27BarcodeNameSkuPrice;
    print.printerUid = "pr1";
    print.copies = 3;
    print.peripheralUid = QString("dev-9");
    print.serialnumbers = QList<QString>{"SN1"};
    EXPECT_EQ(
        print.toTeskalCore().toJson().dump(),
        R"({"storeUid":"s1","type":"BARCODE","template":"40X27_BARCODE_NAME_SKU_PRICE","peripheralUid":null,)"
        R"("printerUid":"pr1","copies":3,"serialnumbers":null})");

    print.type = ProductBarcodeTypeENUM::unknown;
    print.template_ = LabelENUM::swaggerGeneratedUnknown;
    const api::ProductBarcodePrintSchema schema = print.toTeskalCore();
    EXPECT_EQ(schema.type, api::ProductBarcodeTypeENUM::barcode);
    EXPECT_EQ(schema.template_, "");
}

TEST(SupplyForecastModels, RequestAsksForOneItemAndLookupMissesGiveNone) {
    const SupplyForecastProduct product{"p1"};
    EXPECT_EQ(product.toTeskalCore().toJson().dump(),
              R"({"productUid":"p1","quantity":100,"deliveryDate":null})");

    const auto answer =
        SupplyForecastListResponse::fromTeskalCore(api::SupplyForecastListResponse::fromJson(api::Json::parse(
            R"({"items":[{"productUid":"p1","confirmedQuantity":500,"confirmedDate":"0001-01-01"},
                                      {"productUid":"p2","confirmedQuantity":200,"confirmedDate":"2025-03-04"},
                                      {"productUid":"p2","confirmedQuantity":900}]})")));
    ASSERT_EQ(answer.items.size(), 3);
    EXPECT_FALSE(answer.items[0].confirmedDate.has_value());
    EXPECT_FALSE(answer.items[2].confirmedDate.has_value());
    ASSERT_TRUE(answer.itemForProduct("p2").has_value());
    EXPECT_EQ(answer.itemForProduct("p2")->confirmedQuantity, 200);
    EXPECT_TRUE(answer.items[1].confirmedDate.has_value());
    EXPECT_FALSE(answer.itemForProduct("p3").has_value());
}

} // namespace
