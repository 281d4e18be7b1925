// The stand-in's deliveries across the tenant, read by the client's own repositories: the
// search by its criteria and order of days, one delivery with its lines, its packing list, and
// the store of an order.
#include "client_fixture.h"
#include "core/day_boundaries.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/store_repository.h"
#include "dev_backend/demo_tenant.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class DeliveryRoutesTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        order("O1", "10023", api::OrderOrderStateENUM::complete);
        order("O2", "10024", api::OrderOrderStateENUM::open);
        shipped("O1", "D1", "M1", QDate(2025, 3, 12), "Kari Nordmann");
        shipped("O1", "D2", "M2", QDate(2025, 3, 10), "Ola Hansen");
        pickup("O2", "D3");
        backend.tenant().orders[0].items << line("L1", "D1") << line("L2", "D2");
    }

    void order(const QString &uid, const QString &number, api::OrderOrderStateENUM state) {
        api::OrderResponseSchema o;
        o.orderUid = uid;
        o.orderNumber = number;
        o.orderState = state;
        o.storeUid = store();
        o.storeName = backend.script().storeName;
        backend.tenant().orders << o;
    }
    static api::OrderItemResponseSchema line(const QString &uid, const QString &deliveryUid) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.deliveryUid = deliveryUid;
        return l;
    }
    void shipped(const QString &orderUid, const QString &uid, const QString &method, QDate day, const QString &name) {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = uid;
        d.deliveryState = api::DeliveryStateENUM::started;
        d.shipping.emplace();
        d.shipping->deliveryProviderUid = "P1";
        d.shipping->deliveryProviderMethodUid = method;
        d.shipping->agreedDeliveryDate = localMidnight(day);
        d.shipping->deliveryAddress.displayName = name;
        backend.tenant().deliveries[orderUid] << d;
    }
    void pickup(const QString &orderUid, const QString &uid) {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = uid;
        d.deliveryState = api::DeliveryStateENUM::new_;
        d.storePickup.emplace();
        backend.tenant().deliveries[orderUid] << d;
    }
    QStringList found(OrderDeliverySearchRequest request, qint64 page = 1) {
        DeliveryRepository deliveries(*clients->coreApi);
        QStringList out;
        for (const auto &row : runTask(deliveries.search(request, page, QString("deliveryDate"), tenant())).items)
            out << row.deliveryUid;
        return out;
    }
};

TEST_F(DeliveryRoutesTest, TheSearchNarrowsByEveryCriterionAndListsByDayWithUnsetDaysLast) {
    EXPECT_EQ(found({}), (QStringList{"D2", "D1", "D3"}));
    OrderDeliverySearchRequest states;
    states.deliveryStates = {DeliveryStateENUM::new_};
    EXPECT_EQ(found(states), QStringList{"D3"});
    OrderDeliverySearchRequest methods;
    methods.deliveryProviders = {{"P1", {"M1"}}};
    EXPECT_EQ(found(methods), (QStringList{"D1", "D3"})) << "a pickup has no provider to match";
    methods.deliveryProviders = {{"P1", {}}};
    EXPECT_EQ(found(methods), QStringList{"D3"});
    OrderDeliverySearchRequest text;
    text.query = "ola";
    EXPECT_EQ(found(text), QStringList{"D2"});
    text.query = "10024";
    EXPECT_EQ(found(text), QStringList{"D3"});
    OrderDeliverySearchRequest orders;
    orders.orderOrderStates = {OrderOrderStateENUM::complete, OrderOrderStateENUM::parked};
    orders.storeUids = {store()};
    EXPECT_EQ(found(orders), (QStringList{"D2", "D1"}));
    orders.storeUids = {"elsewhere"};
    EXPECT_TRUE(found(orders).isEmpty());
    EXPECT_TRUE(found({}, 2).isEmpty());
    const auto &request = backend.requests().last();
    EXPECT_EQ(request.requestLine(), "POST /tenants/" + tenant() +
                                         "/deliveries/search?pageNumber=2&pageSize=30&sortBy=deliveryDate&sortDirection=ASC");

    DeliveryRepository deliveries(*clients->coreApi);
    const OrderDeliverySearchListResponse page = runTask(deliveries.search({}, 1, std::nullopt, tenant()));
    ASSERT_EQ(page.items.size(), 3);
    EXPECT_EQ(page.paging.totalCount, 3);
    EXPECT_EQ(page.items[1].order.orderNumber, "10023");
    EXPECT_EQ(page.items[1].order.orderItems.size(), 2);
    EXPECT_EQ(page.items[1].deliveryAddress.displayName, "Kari Nordmann");
    EXPECT_EQ(page.items[1].deliveryProviderMethodUid, "M1");
    EXPECT_EQ(page.items[1].deliveryDate, localMidnight(QDate(2025, 3, 12)));
    EXPECT_FALSE(page.items[2].deliveryDate);
}

TEST_F(DeliveryRoutesTest, ADeliveryCarriesItsOwnLinesItsPackingListAndTheStoreReads) {
    DeliveryRepository deliveries(*clients->coreApi);
    const OrderDelivery d1 = runTask(deliveries.getDelivery("D1", "O1", store(), tenant()));
    ASSERT_EQ(d1.orderItems.size(), 1);
    EXPECT_EQ(d1.orderItems[0].orderItemUid, "L1");
    const Base64EncodedFile file = runTask(deliveries.downloadDeliveryPackingListPdf("D1", "O1", store(), tenant()));
    EXPECT_EQ(file.contentType, "application/pdf");
    EXPECT_TRUE(QByteArray::fromBase64(file.content.toLatin1()).startsWith("%PDF"));
    EXPECT_THROW(runTask(deliveries.downloadDeliveryPackingListPdf("D9", "O1", store(), tenant())),
                 TeskalCoreApiException);

    StoreRepository stores(*clients->coreApi);
    const Store own = runTask(stores.getStoreDetails(store(), tenant()));
    EXPECT_EQ(own.storeUid, store());
    EXPECT_EQ(own.name, backend.script().storeName);
    EXPECT_THROW(runTask(stores.getStoreDetails("nowhere", tenant())), TeskalCoreApiException);
}

} // namespace
