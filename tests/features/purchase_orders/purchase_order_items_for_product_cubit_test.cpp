// The items-for-product state holder against the stand-in: the own store's lines of one product
// and the search it sends, other stores' goods only on switching and only with the extension,
// the forced path, coverages for several products, retry of what is shown, the filters and the
// preselected line.
#include "data/repository/purchase_repository.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_cubit.h"
#include "features/purchase_orders/items_for_product_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

using Source = PurchaseOrderSelectionSource;

class PurchaseOrderItemsForProductCubitTest : public ItemsForProductFixture {
protected:
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        ItemsForProductFixture::TearDown();
    }
    PurchaseOrderItemsForProductCubit &start(PurchaseOrderItemsForProductCubitArgs args) {
        if (args.storeUid.isEmpty()) args.storeUid = backend.script().storeUid;
        cubit = std::make_unique<PurchaseOrderItemsForProductCubit>(std::move(args),
                                                                    scope->repositories().purchaseRepository());
        return *cubit;
    }
    bool waitUntil(std::function<bool(const PurchaseOrderItemsForProductState &)> done) {
        return QTest::qWaitFor([&] { return done(cubit->state()); }, 5000);
    }
    static QList<QString> uids(const QList<PurchaseOrderItemWithOrderInfo> &lines) {
        QList<QString> out;
        for (const auto &l : lines) out << l.purchaseOrderItemUid;
        return out;
    }

    std::unique_ptr<PurchaseOrderItemsForProductCubit> cubit;
};

TEST_F(PurchaseOrderItemsForProductCubitTest, ReadsTheOwnStoresOpenLinesOfOneProduct) {
    auto &c = start({.products = {{"Chair", product(0), 100}}, .preselectedPurchaseOrderItemUid = "dev-po-1003-item-1"});
    EXPECT_TRUE(c.state().thisStoreItems.isInProgress());
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.thisStoreItems.isComplete(); }));
    // 1001 is new and 1004 holds another product; both open orders of the product, in the answer's order.
    EXPECT_EQ(uids(c.state().currentItems().value()), (QList<QString>{"dev-po-1002-item-1", "dev-po-1003-item-1"}));
    EXPECT_EQ(c.state().thisStoreItems.value().at(1).quantityAvailable, 300);
    EXPECT_TRUE(c.state().isPurchaseOrderItemSelected(c.state().thisStoreItems.value().at(1)));
    EXPECT_TRUE(c.state().interStoreItems.isIdle()) << "other stores are not asked on opening";

    ASSERT_EQ(purchaseOrderSearches().size(), 1);
    const auto &search = purchaseOrderSearches().first();
    EXPECT_EQ(queryOf(search, "pageSize"), "1000");
    EXPECT_EQ(queryOf(search, "sortBy"), "createdAt");
    EXPECT_EQ(queryOf(search, "sortDirection"), "DESC");
    const nlohmann::json body = bodyOf(search);
    EXPECT_EQ(body["productUids"], nlohmann::json::array({product(0).toStdString()}));
    EXPECT_EQ(body["storeUids"], nlohmann::json::array({backend.script().storeUid.toStdString()}));
    EXPECT_EQ(body["organizationUids"], nlohmann::json::array({organization}));
    EXPECT_EQ(body["orderStatuses"], nlohmann::json::parse(R"(["SENT_TO_SUPPLIER","IN_TRANSIT","PARTIALLY_RECEIVED"])"));
    EXPECT_TRUE(interStoreReads().isEmpty());
}

TEST_F(PurchaseOrderItemsForProductCubitTest, OtherStoresAreReadOnceOnSwitchingAndOnlyWithTheExtension) {
    auto &c = start({.products = {{"Chair", product(0), 200}}});
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.thisStoreItems.isComplete(); }));
    c.onSourceChanged(Source::otherLocations);
    EXPECT_TRUE(c.state().currentItems().isComplete());
    EXPECT_TRUE(c.state().currentItems().value().isEmpty());
    EXPECT_TRUE(interStoreReads().isEmpty()) << "no extension, no request";

    setInterStoreExtension(true);
    addOtherStoreOrder(otherStore, "Oslo Sentrum", 0, 500, "7001");
    addOtherStoreOrder("dev-store-bergen", "Bergen", 0, 100, "7002"); // too small for 200
    addOtherStoreOrder("dev-store-alta", "Alta", 0, 900, "7003");
    auto &fresh = start({.products = {{"Chair", product(0), 200}}});
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.thisStoreItems.isComplete(); }));
    fresh.onSourceChanged(Source::otherLocations);
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.interStoreItems.isComplete(); }));
    EXPECT_EQ(uids(fresh.state().interStoreItems.value()),
              (QList<QString>{"other-po-7003-item-1", "other-po-7002-item-1", "other-po-7001-item-1"}))
        << "by store name";
    EXPECT_EQ(uids(fresh.state().currentItems().value()), (QList<QString>{"other-po-7003-item-1", "other-po-7001-item-1"}))
        << "other locations always show only what can serve the quantity";
    fresh.onSourceChanged(Source::myStore);
    fresh.onSourceChanged(Source::otherLocations);
    ASSERT_EQ(interStoreReads().size(), 1);
    const nlohmann::json body = bodyOf(interStoreReads().first());
    EXPECT_EQ(body["productUid"], product(0).toStdString());
    EXPECT_EQ(body["storeUid"], backend.script().storeUid.toStdString());
}

TEST_F(PurchaseOrderItemsForProductCubitTest, RetryRereadsOnlyWhatIsShown) {
    setInterStoreExtension(true);
    addOtherStoreOrder(otherStore, "Oslo Sentrum", 0, 500, "7001");
    auto &c = start({.products = {{"Chair", product(0), 100}}});
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.thisStoreItems.isComplete(); }));
    backend.failNext("POST", "/tenants/{t}/inter-store-purchases", 500, "ErrInternal", "Trade is down");
    c.onSourceChanged(Source::otherLocations);
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.interStoreItems.isError(); }));
    EXPECT_EQ(*c.state().currentItems().error, "Trade is down");
    EXPECT_TRUE(c.state().thisStoreItems.isComplete()) << "the own lines keep their value";

    runTask(c.retry());
    EXPECT_TRUE(c.state().interStoreItems.isComplete());
    EXPECT_EQ(interStoreReads().size(), 2);
    EXPECT_EQ(purchaseOrderSearches().size(), 1) << "the own store is not read again";

    runTask(c.onRefresh());
    EXPECT_EQ(purchaseOrderSearches().size(), 2);
    EXPECT_EQ(interStoreReads().size(), 3);
}

TEST_F(PurchaseOrderItemsForProductCubitTest, AFailedOwnReadIsItsErrorAndRetryReadsItAgain) {
    backend.failNext("POST", "/tenants/{t}/purchase-orders/search", 500, "ErrInternal", "Purchasing is down");
    auto &c = start({.products = {{"Chair", product(0), 100}}});
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.thisStoreItems.isError(); }));
    EXPECT_EQ(*c.state().thisStoreItems.error, "Purchasing is down");
    runTask(c.retry());
    EXPECT_TRUE(c.state().thisStoreItems.isComplete());
    EXPECT_TRUE(interStoreReads().isEmpty());
}

TEST_F(PurchaseOrderItemsForProductCubitTest, ForcedAvailabilitiesReplaceBothReads) {
    auto &c = start({.products = {{"Chair", product(0), 100}}, .forceInterStoreAvailabilities = QList<InterStorePurchaseAvailability>{}});
    EXPECT_EQ(c.state().selectedSource, Source::otherLocations);
    EXPECT_TRUE(c.state().interStoreItems.isComplete());
    EXPECT_TRUE(c.state().interStoreItems.value().isEmpty());
    EXPECT_TRUE(c.state().thisStoreItems.isIdle());
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(PurchaseOrderItemsForProductCubitTest, SeveralProductsGetOneCoveragePerOrderAndStayOnTheOwnStore) {
    auto &c = start({.products = {{"Chair", product(0), 200}, {"Lamp", product(3), 100}}, .defaultOnlyShowAvailable = true});
    EXPECT_TRUE(c.state().isMultiProduct);
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.thisStoreOrders.isComplete(); }));
    const auto &all = c.state().thisStoreOrders.value();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).orderInfo.purchaseNumber, "1002");
    EXPECT_FALSE(all.at(0).coversAll()) << "1002 has no lamp";
    EXPECT_EQ(all.at(0).lines.at(1).productName, "Lamp");
    EXPECT_TRUE(all.at(1).coversAll());
    ASSERT_EQ(c.state().currentOrders().value().size(), 1);
    EXPECT_EQ(c.state().currentOrders().value().first().orderInfo.purchaseNumber, "1003");
    c.onMyStoreShowOnlyAvailableChanged(false);
    EXPECT_EQ(c.state().currentOrders().value().size(), 2);

    c.onSourceChanged(Source::otherLocations);
    EXPECT_EQ(c.state().selectedSource, Source::myStore);
    const nlohmann::json body = bodyOf(purchaseOrderSearches().first());
    EXPECT_EQ(body["productUids"], nlohmann::json::array({product(0).toStdString(), product(3).toStdString()}));

    backend.failNext("POST", "/tenants/{t}/purchase-orders/search", 500, "ErrInternal", "Purchasing is down");
    runTask(c.retry());
    EXPECT_TRUE(c.state().thisStoreOrders.isError());
    runTask(c.retry());
    EXPECT_TRUE(c.state().thisStoreOrders.isComplete());
}

TEST_F(PurchaseOrderItemsForProductCubitTest, OnlyAvailableWithoutQuantityHidesLinesWithNothingLeft) {
    backend.tenant().purchaseOrders[1].items.first().quantityReceived = 500; // 1002: nothing left
    auto &c = start({.products = {{"Chair", product(0), std::nullopt}}, .preselectedPurchaseOrderItemUid = "gone"});
    ASSERT_TRUE(waitUntil([](const auto &s) { return s.thisStoreItems.isComplete(); }));
    EXPECT_EQ(c.state().currentItems().value().size(), 2);
    c.onMyStoreShowOnlyAvailableChanged(true);
    EXPECT_EQ(uids(c.state().currentItems().value()), QList<QString>{"dev-po-1003-item-1"});
    EXPECT_TRUE(c.state().isAnyPurchaseOrderItemSelected()) << "a preselection that matches no line still counts";
    c.onShowCostPriceChanged(true);
    EXPECT_TRUE(c.state().showCostPrice);
}

} // namespace
