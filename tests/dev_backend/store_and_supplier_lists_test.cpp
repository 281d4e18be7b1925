// The stand-in's lists of stores, a store's warehouses and suppliers through the client's own
// repositories: the organisation filter, the order, the paging and the supplier name search.
#include "client_fixture.h"
#include "data/repository/store_repository.h"
#include "data/repository/supplier_repository.h"
#include "data/repository/warehouse_repository.h"
#include "dev_backend/demo_tenant.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class StoreAndSupplierListsTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        devbackend::DemoTenant &t = backend.tenant();
        t.otherStores = {{"s-c", "Cedar"}, {"s-a", "Aspen"}, {"s-b", "Birch"}};
        t.otherStoreOrganizations = {{"s-b", "org-2"}};
    }
};

template <typename R, typename F> QStringList uidsOf(const R &page, F uid) {
    QStringList out;
    for (const auto &item : page.items) out << uid(item);
    return out;
}

TEST_F(StoreAndSupplierListsTest, StoresOfAnOrganizationComeOwnFirstThenByNameAPageAtATime) {
    StoreRepository stores(*clients->coreApi);
    const QString own = store();
    const QString organization = backend.tenant().organizationUid;
    struct Case {
        const char *name;
        std::optional<QString> organization;
        std::optional<qint64> pageNumber, pageSize;
        QStringList uids;
        qint64 total;
    };
    const Case cases[] = {
        {"every store", std::nullopt, std::nullopt, std::nullopt, {own, "s-a", "s-b", "s-c"}, 4},
        {"an empty filter is none", QString(), std::nullopt, std::nullopt, {own, "s-a", "s-b", "s-c"}, 4},
        {"the device's organisation", organization, 1, 10, {own, "s-a", "s-c"}, 3},
        {"another organisation", QStringLiteral("org-2"), 1, 10, {"s-b"}, 1},
        {"an unknown organisation", QStringLiteral("org-9"), 1, 10, {}, 0},
        {"the second page", organization, 2, 2, {"s-c"}, 3},
        {"past the last page", organization, 3, 2, {}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StoreListResponse page =
            runTask(stores.listStores(tenant(), c.pageNumber, c.pageSize, std::nullopt, c.organization));
        EXPECT_EQ(uidsOf(page, [](const Store &s) { return s.storeUid; }), c.uids);
        EXPECT_EQ(page.paging.totalCount, c.total);
    }
    const StoreListResponse all = runTask(stores.listStores(tenant()));
    ASSERT_EQ(all.items.size(), 4);
    EXPECT_EQ(all.items[0].organizationUid, organization);
    EXPECT_EQ(all.items[2].organizationUid, "org-2");
    EXPECT_EQ(all.items[2].name, "Birch");
    // The single read of another store carries its organisation too.
    EXPECT_EQ(runTask(stores.getStoreDetails("s-b", tenant())).organizationUid, "org-2");
}

TEST_F(StoreAndSupplierListsTest, AStoresWarehousesOnlyAPageAtATime) {
    backend.tenant().warehouses << devbackend::DemoWarehouse{QStringLiteral("w-aspen"), QStringLiteral("Aspen lager"),
                                                             QStringLiteral("s-a")};
    QStringList ownUids;
    for (const devbackend::DemoWarehouse &w : backend.tenant().warehouses)
        if (w.storeUid.isEmpty()) ownUids << w.uid;
    ASSERT_GE(ownUids.size(), 2);
    WarehouseRepository warehouses(*clients->coreApi);
    const auto uids = [](const WarehouseListResponse &p) { return uidsOf(p, [](const Warehouse &w) { return w.warehouseUid; }); };

    EXPECT_EQ(uids(runTask(warehouses.listWarehouses(store(), tenant()))), ownUids);
    const WarehouseListResponse second = runTask(warehouses.listWarehouses(store(), tenant(), 2, 1));
    EXPECT_EQ(uids(second), QStringList{ownUids[1]});
    EXPECT_EQ(second.paging.totalCount, ownUids.size());
    EXPECT_EQ(uids(runTask(warehouses.listWarehouses("s-a", tenant()))), QStringList{"w-aspen"});
    EXPECT_TRUE(runTask(warehouses.listWarehouses("s-c", tenant())).items.isEmpty());
}

TEST_F(StoreAndSupplierListsTest, SuppliersByNameTextSortedWhenAskedAPageAtATime) {
    QList<api::SupplierResponseSchema> &all = backend.tenant().suppliers;
    ASSERT_FALSE(all.isEmpty());
    const api::SupplierResponseSchema first = all.first();
    all.clear();
    for (const char *name : {"Cobalt", "Amber", "Birch Supply"}) {
        api::SupplierResponseSchema s = first;
        s.name = QString::fromLatin1(name);
        s.supplierUid = QStringLiteral("sup-") + s.name.left(1);
        all << s;
    }
    SupplierRepository suppliers(*clients->coreApi);
    const auto names = [](const SupplierListResponse &p) { return uidsOf(p, [](const Supplier &s) { return s.name; }); };

    EXPECT_EQ(names(runTask(suppliers.listSuppliers(tenant()))), QStringList({"Cobalt", "Amber", "Birch Supply"}));
    EXPECT_EQ(names(runTask(suppliers.listSuppliers(tenant(), std::nullopt, std::nullopt, QStringLiteral("name")))),
              QStringList({"Amber", "Birch Supply", "Cobalt"}));
    const SupplierListResponse second = runTask(suppliers.listSuppliers(tenant(), 2, 1, QStringLiteral("name")));
    EXPECT_EQ(names(second), QStringList{"Birch Supply"});
    EXPECT_EQ(second.paging.totalCount, 3);
    EXPECT_EQ(names(runTask(suppliers.listSuppliers(tenant(), std::nullopt, std::nullopt, std::nullopt,
                                                    QStringLiteral("bIRCH")))),
              QStringList{"Birch Supply"});
}

} // namespace
