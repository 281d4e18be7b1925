// The catalogue routes of the stand-in through the client's own repositories: the tenant's
// product search (text, uids, variants, exact code, pages), brands by name and page, the product
// groups by pages of 500, and empty lists in the store search narrowing nothing.
#include "client_fixture.h"
#include "data/repository/brand_repository.h"
#include "data/repository/product_repository.h"
#include "dev_backend/demo_tenant.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class CatalogueRoutesTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        products.emplace(*clients->coreApi);
        brands.emplace(*clients->coreApi);
        linkAndSignIn();
    }
    QStringList names(const ProductListResponse &page) {
        QStringList out;
        for (const Product &p : page.items) out << p.name;
        return out;
    }

    std::optional<ProductRepository> products;
    std::optional<BrandRepository> brands;
};

TEST_F(CatalogueRoutesTest, TheTenantSearchMatchesTextUidsAndVariantsAPageAtATime) {
    auto &seed = backend.tenant().products;
    ProductSearchOptions text;
    text.searchString = QStringLiteral("espresso");
    EXPECT_EQ(names(runTask(products->searchProduct(false, 1, 30, QList<QString>{}, tenant(), text))),
              QStringList({"Espresso beans 1 kg", "Espresso machine"}));

    // The second becomes a variant: hidden when asked, listed otherwise.
    seed[1].record.variantParentProductUid = seed[0].record.productUid;
    ProductSearchOptions all;
    all.hideVariants = true;
    const QList<QString> two{seed[0].record.productUid, seed[1].record.productUid};
    EXPECT_EQ(runTask(products->searchProduct(false, 1, 30, two, tenant(), all)).items.size(), 1);
    all.hideVariants = false;
    const ProductListResponse both = runTask(products->searchProduct(false, 1, 30, two, tenant(), all));
    EXPECT_EQ(both.items.size(), 2);
    EXPECT_EQ(both.paging.totalCount, 2);

    // An exact code names one product; pages split the rest.
    ProductSearchOptions exact;
    exact.searchString = seed[2].record.sku;
    EXPECT_EQ(names(runTask(products->searchProduct(true, 1, 30, std::nullopt, tenant(), exact))),
              QStringList({seed[2].record.name}));
    const ProductListResponse first = runTask(products->searchProduct(false, 1, 10, std::nullopt, tenant()));
    const ProductListResponse last = runTask(products->searchProduct(false, 5, 10, std::nullopt, tenant()));
    EXPECT_EQ(first.items.size(), 10);
    EXPECT_EQ(first.paging.totalCount, seed.size());
    EXPECT_EQ(last.items.size(), seed.size() - 40);

    // The store search: an empty uid list narrows nothing.
    StoreProductSearch store;
    store.productUids = QList<QString>{};
    store.brandUids = QList<QString>{};
    EXPECT_EQ(runTask(products->searchProductsForStore(store, 100, this->store(), tenant())).paging.totalCount,
              seed.size());

    // In stock in one warehouse; with active subsidies.
    const QString warehouse = backend.tenant().warehouses.first().uid;
    seed[3].stock[warehouse] = 0;
    qint64 inStock = 0;
    for (const auto &p : seed) inStock += p.stock.value(warehouse) > 0;
    store.onlyInStock = true;
    store.warehouseUids = QList<QString>{warehouse};
    const StoreProductListResponse stocked = runTask(products->searchProductsForStore(store, 100, this->store(), tenant()));
    EXPECT_EQ(stocked.paging.totalCount, inStock);
    for (const StoreProduct &p : stocked.items) EXPECT_NE(p.productUid, seed[3].record.productUid);
    seed[5].record.storeProductDetails.soaAmounts.resize(1);
    StoreProductSearch subsidised;
    subsidised.hasSoaAmounts = true;
    const StoreProductListResponse soa = runTask(products->searchProductsForStore(subsidised, 100, this->store(), tenant()));
    ASSERT_EQ(soa.items.size(), 1);
    EXPECT_EQ(soa.items[0].productUid, seed[5].record.productUid);
}

TEST_F(CatalogueRoutesTest, BrandsByNameAndPageAndGroupsInPagesOf500) {
    for (int i = 0; i < 35; ++i) {
        api::BrandResponseSchema b;
        b.brandUid = QStringLiteral("brand-%1").arg(i);
        b.name = QStringLiteral("Brand %1").arg(i, 2, 10, QChar(u'0'));
        b.createdAt = devbackend::DemoTenant::recordTime();
        b.lastModifiedAt = b.createdAt;
        backend.tenant().brands.prepend(b);
    }
    const BrandListResponse first = runTask(brands->listBrands(std::nullopt, 1, QStringLiteral("name"), tenant()));
    ASSERT_EQ(first.items.size(), 30);
    EXPECT_EQ(first.items[0].name, "Brand 00");
    EXPECT_EQ(first.paging.totalCount, 35);
    EXPECT_EQ(runTask(brands->listBrands(std::nullopt, 2, QStringLiteral("name"), tenant())).items.size(), 5);
    const BrandListResponse named = runTask(brands->listBrands(QStringLiteral("brand 3"), 1, std::nullopt, tenant()));
    ASSERT_EQ(named.items.size(), 5);
    EXPECT_EQ(named.items[0].name, "Brand 30");

    auto &groups = backend.tenant().groups;
    const qsizetype seeded = groups.size();
    for (int i = 0; i < 600; ++i) {
        api::ProductGroupResponseSchema g;
        g.productGroupUid = QStringLiteral("g-%1").arg(i);
        g.name = g.productGroupUid;
        g.createdAt = devbackend::DemoTenant::recordTime();
        g.lastModifiedAt = g.createdAt;
        groups << g;
    }
    backend.server().clearRequests();
    EXPECT_EQ(runTask(products->listAllProductGroups(tenant())).size(), seeded + 600);
    QStringList queries;
    for (const auto &r : backend.requests())
        if (r.path.endsWith("/product-groups")) queries << r.query;
    EXPECT_EQ(queries, QStringList({"pageNumber=1&pageSize=500", "pageNumber=2&pageSize=500"}));
}

} // namespace
