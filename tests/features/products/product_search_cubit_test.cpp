// The product searches' state holders against the stand-in: the sale preset's request, the
// filter handlers, the product group tree, the tenant search and the brand search.
#include "data/repository/brand_repository.h"
#include "data/repository/product_repository.h"
#include "data/repository/repositories.h"
#include "features/brands/brand_infinite_pagination_cubit.h"
#include "features/orders/order_search_fixture.h"
#include "features/products/search/product_infinite_pagination_search_cubit.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class ProductSearchCubitTest : public OrderScreensFixture {
protected:
    QList<devbackend::BackendRequest> posts(const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    QList<devbackend::BackendRequest> storeSearches() const { return posts("/stores/" + backend.script().storeUid + "/products/search"); }
    ProductRepository &products() { return scope->repositories().productRepository(); }

    // Fetches the first page after the filter pause and gives the body sent.
    nlohmann::json searchedBody(StoreProductInfinitePaginationSearchCubit &cubit) {
        const qsizetype before = storeSearches().size();
        clock.advance(200);
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return storeSearches().size() > before; }, 5000));
        return storeSearches().isEmpty() ? nlohmann::json() : bodyOf(storeSearches().last());
    }
    std::unique_ptr<StoreProductInfinitePaginationSearchCubit> storeCubit(StoreProductSearchFilter filter) {
        auto cubit = std::make_unique<StoreProductInfinitePaginationSearchCubit>(std::move(filter), products());
        return cubit;
    }
    void addGroup(const QString &uid, const QString &parent) {
        api::ProductGroupResponseSchema g;
        g.productGroupUid = uid;
        g.name = uid;
        g.parentUid = parent;
        g.createdAt = devbackend::DemoTenant::recordTime();
        g.lastModifiedAt = g.createdAt;
        backend.tenant().groups << g;
    }
    static QStringList groupUids(const StoreProductInfinitePaginationSearchCubit &cubit) {
        QStringList out;
        for (const ProductGroup &g : cubit.state().filter.productGroups.value()) out << g.productGroupUid;
        return out;
    }
    static ProductGroup groupOf(const StoreProductInfinitePaginationSearchCubit &cubit, const QString &uid) {
        for (const ProductGroup &g : cubit.allProductGroups())
            if (g.productGroupUid == uid) return g;
        ProductGroup g;
        g.productGroupUid = uid;
        return g;
    }
};

TEST_F(ProductSearchCubitTest, TheSalePresetUnchangedSendsItsRequestByName) {
    auto cubit = storeCubit(StoreProductSearchFilter::sale());
    EXPECT_EQ(cubit->state().sortBy, "name");
    EXPECT_FALSE(cubit->displayCostPrice().state());
    cubit->onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().status == PaginatedSearchStatus::success; }, 5000));
    ASSERT_EQ(storeSearches().size(), 1);
    const auto sent = storeSearches()[0];
    EXPECT_EQ(sent.path, "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid +
                             "/products/search");
    EXPECT_EQ(sent.query, QStringLiteral("pageNumber=1&pageSize=30&sortBy=name"));
    const nlohmann::json body = bodyOf(sent);
    EXPECT_EQ(body.value("hideVariants", false), true);
    EXPECT_EQ(body.value("onlyInStock", true), false);
    EXPECT_EQ(body.value("exactMatch", true), false);
    EXPECT_EQ(body.value("hideNotAllowPurchase", true), false);
    for (const char *key : {"productGroupScopes", "productUids", "productGroupUids", "brandUids"})
        EXPECT_EQ(body.value(key, nlohmann::json("absent")), nlohmann::json::array()) << key;
    for (const char *key : {"warehouseUids", "hasSoaAmounts", "supplierUid"}) EXPECT_FALSE(body.contains(key)) << key;
    // The stand-in lists the whole store: nothing in the request narrows it.
    EXPECT_EQ(cubit->state().totalCount, backend.tenant().products.size());

    // Hidden values do not count; the shown ones do, a list by its entries.
    EXPECT_EQ(cubit->state().filter.activeCount(), 0);
    cubit->onWarehouseFilterChanged({"W1", "W2", "W3"});
    EXPECT_EQ(cubit->state().filter.activeCount(), 3);

    // The switch flips and flips back.
    cubit->onToggleDisplayCostPrice();
    EXPECT_TRUE(cubit->displayCostPrice().state());
    cubit->onToggleDisplayCostPrice();
    EXPECT_FALSE(cubit->displayCostPrice().state());
}

TEST_F(ProductSearchCubitTest, FilterHandlersSendTheirRequests) {
    auto cubit = storeCubit(StoreProductSearchFilter::sale());
    cubit->onToggleWarehouseFilter("W1");
    nlohmann::json body = searchedBody(*cubit);
    EXPECT_EQ(body.value("onlyInStock", false), true);
    EXPECT_EQ(body.value("warehouseUids", nlohmann::json()), nlohmann::json::array({"W1"}));

    cubit->onToggleStockOnlyAllWarehouses();
    body = searchedBody(*cubit);
    EXPECT_EQ(body.value("onlyInStock", false), true);
    EXPECT_FALSE(body.contains("warehouseUids"));
    EXPECT_TRUE(cubit->state().filter.warehouseUids.value().isEmpty());

    // Off again: the preset's own value.
    cubit->onToggleStockOnlyAllWarehouses();
    body = searchedBody(*cubit);
    EXPECT_EQ(body.value("onlyInStock", true), false);
    EXPECT_FALSE(body.contains("warehouseUids"));

    // Enabling while on is an equal filter: nothing is sent.
    cubit->onEnableStockOnlyAllWarehouses();
    searchedBody(*cubit);
    const qsizetype sent = storeSearches().size();
    cubit->onEnableStockOnlyAllWarehouses();
    clock.advance(500);
    settle();
    EXPECT_EQ(storeSearches().size(), sent);

    // A uid held twice goes with one toggle, and the all-warehouses option with the choice.
    cubit->onWarehouseFilterChanged({"W2", "W2"});
    EXPECT_FALSE(cubit->state().filter.onlyInStockAllWarehouses.value());
    cubit->onToggleWarehouseFilter("W2");
    EXPECT_TRUE(cubit->state().filter.warehouseUids.value().isEmpty());

    // The subsidy flag goes out only when on; a brand twice is as before.
    cubit->onToggleHasSoaAmounts();
    Brand b1;
    b1.brandUid = "B1";
    cubit->onTapBrandFilterCheckbox(b1);
    cubit->onSupplierFilterChanged(QStringLiteral("S1"));
    body = searchedBody(*cubit);
    EXPECT_EQ(body.value("hasSoaAmounts", false), true);
    EXPECT_EQ(body.value("brandUids", nlohmann::json()), nlohmann::json::array({"B1"}));
    EXPECT_EQ(body.value("supplierUid", ""), "S1");
    cubit->onTapBrandFilterCheckbox(b1);
    cubit->onSupplierFilterChanged(std::nullopt);
    cubit->onToggleHasSoaAmounts();
    body = searchedBody(*cubit);
    EXPECT_EQ(body.value("brandUids", nlohmann::json()), nlohmann::json::array());
    EXPECT_FALSE(body.contains("supplierUid"));
    EXPECT_FALSE(body.contains("hasSoaAmounts"));
}

TEST_F(ProductSearchCubitTest, ServiceAndVariantPresets) {
    auto service = storeCubit(StoreProductSearchFilter::service(backend.script().storeUid));
    service->onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return storeSearches().size() == 1; }, 5000));
    nlohmann::json body = bodyOf(storeSearches()[0]);
    EXPECT_EQ(body.value("productTypes", nlohmann::json()),
              nlohmann::json::array({"STOCK", "NO_STOCK", "NON_PHYSICAL", "CONFIGURABLE"}));
    EXPECT_EQ(body.value("hideVariants", true), false);

    StoreProductSearchFilter base = StoreProductSearchFilter::sale().copyWith({.brandUids = QList<QString>{"B1"}});
    auto variants = storeCubit(StoreProductSearchFilter::variants(&base, {"P1", "P2"}, backend.script().storeUid));
    variants->onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return storeSearches().size() == 2; }, 5000));
    body = bodyOf(storeSearches()[1]);
    EXPECT_EQ(body.value("brandUids", nlohmann::json()), nlohmann::json::array({"B1"}));
    EXPECT_EQ(body.value("productUids", nlohmann::json()), nlohmann::json::array({"P1", "P2"}));
    EXPECT_EQ(body.value("hideVariants", true), false);
    EXPECT_FALSE(variants->state().filter.productUids.show());

    // The return preset offers only the all-warehouses option.
    const StoreProductSearchFilter rma = StoreProductSearchFilter::rma("S");
    int shown = 0;
    for (const FilterValueBase *v : rma.filterValues()) shown += v->show();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(rma.onlyInStockAllWarehouses.show());
    EXPECT_TRUE(StoreProductSearchFilter::purchase("S", "SUP").hideNotAllowPurchase.value());
}

TEST_F(ProductSearchCubitTest, GroupTicksFollowTheTree) {
    backend.tenant().groups.clear();
    addGroup("R", "");
    addGroup("A", "R");
    addGroup("B", "R");
    addGroup("A1", "A");
    auto cubit = storeCubit(StoreProductSearchFilter::sale());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->allProductGroups().size() == 4; }, 5000));

    cubit->onTapProductGroupFilterCheckbox(groupOf(*cubit, "R"));
    EXPECT_EQ(groupUids(*cubit), QStringList({"R", "A", "B", "A1"}));
    // Five descendants would count six: here four groups count four.
    EXPECT_EQ(cubit->state().filter.activeCount(), 4);
    cubit->onTapProductGroupFilterCheckbox(groupOf(*cubit, "A1"));
    EXPECT_EQ(groupUids(*cubit), QStringList({"B"}));
    cubit->onTapProductGroupFilterCheckbox(groupOf(*cubit, "A1"));
    EXPECT_EQ(groupUids(*cubit), QStringList({"B", "A1", "A", "R"}));
    const nlohmann::json body = searchedBody(*cubit);
    EXPECT_EQ(body.value("productGroupUids", nlohmann::json()), nlohmann::json::array({"B", "A1", "A", "R"}));

    // Without the tree a tick changes its own group alone.
    backend.failNext("GET", "/tenants/{t}/product-groups", 500, "ErrInternal", "down");
    backend.server().clearRequests();
    auto lone = storeCubit(StoreProductSearchFilter::sale());
    // The failure goes to the new cubit's read: the next read starts only once the stand-in has
    // served that one, and is answered after it, so the failure has arrived by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.server().requests().isEmpty(); }, 5000));
    EXPECT_EQ(runTask(products().listAllProductGroups(backend.script().tenantUid)).size(), 4);
    settle();
    EXPECT_TRUE(lone->allProductGroups().isEmpty());
    cubit->onFilterReset();
    lone->onTapProductGroupFilterCheckbox(groupOf(*cubit, "R"));
    EXPECT_EQ(groupUids(*lone), QStringList({"R"}));
}

TEST_F(ProductSearchCubitTest, AGroupAnswerAfterCloseIsDropped) {
    auto held = backend.holdNext("GET", "/tenants/{t}/product-groups");
    auto *cubit = new StoreProductInfinitePaginationSearchCubit(StoreProductSearchFilter::sale(), products());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    cubit->close();
    held.release();
    settle();
    EXPECT_TRUE(cubit->allProductGroups().isEmpty());
    EXPECT_TRUE(cubit->displayCostPrice().isClosed());
    cubit->deleteLater();
    settle();
}

TEST_F(ProductSearchCubitTest, TenantSearchAndBrands) {
    ProductInfinitePaginationSearchCubit tenant(ProductSearchFilter::orderSearchFilterVariants({"P1", "P2"}), QString(),
                                                products());
    tenant.onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posts("/products/search").isEmpty(); }, 5000));
    const auto sent = posts("/products/search")[0];
    EXPECT_EQ(sent.path, "/tenants/" + backend.script().tenantUid + "/products/search");
    EXPECT_EQ(sent.query, QStringLiteral("pageNumber=1&pageSize=30"));
    const nlohmann::json body = bodyOf(sent);
    EXPECT_EQ(body.value("exactMatch", true), false);
    EXPECT_EQ(body.value("productUids", nlohmann::json()), nlohmann::json::array({"P1", "P2"}));
    EXPECT_EQ(body.value("hideVariants", true), false);

    // A text search over the catalogue.
    ProductInfinitePaginationSearchCubit text(ProductSearchFilter::orderSearchFilter(), QStringLiteral("espresso"),
                                              products());
    text.onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text.state().status == PaginatedSearchStatus::success; }, 5000));
    QStringList names;
    for (const Product &p : text.state().result.allItems) names << p.name;
    EXPECT_EQ(names, QStringList({"Espresso beans 1 kg", "Espresso machine"}));

    for (const auto &[uid, name] : {std::pair{"b-2", "Zeta"}, {"b-1", "Acme"}, {"b-3", "Acorn"}}) {
        api::BrandResponseSchema b;
        b.brandUid = uid;
        b.name = name;
        b.createdAt = devbackend::DemoTenant::recordTime();
        b.lastModifiedAt = b.createdAt;
        backend.tenant().brands << b;
    }
    BrandInfinitePaginationCubit brands(scope->repositories().brandRepository());
    brands.onFetchFirstPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return brands.state().status == PaginatedSearchStatus::success; }, 5000));
    EXPECT_EQ(brands.state().result.allItems.size(), 3);
    EXPECT_EQ(brands.state().result.allItems.first().name, "Acme");
    backend.server().clearRequests();
    brands.onQueryChanged("ac");
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return brands.state().result.allItems.size() == 2; }, 5000));
    QList<devbackend::BackendRequest> gets;
    for (const auto &r : backend.requests())
        if (r.path.endsWith("/brands")) gets << r;
    ASSERT_EQ(gets.size(), 1);
    EXPECT_EQ(gets[0].query, QStringLiteral("brandName=ac&pageNumber=1&pageSize=30&sortBy=name&sortDirection=ASC"));
}

} // namespace
