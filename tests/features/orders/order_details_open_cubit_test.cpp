// The order details' state holder over the stand-in: what the load reads and in which emits, the
// stock read of the order's lines, the credit orders read together from their own stores, the note
// and agreed-date edits, and late answers that must not undo newer ones.
#include "api/gen/order_response_schema.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "data/repository/stock_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "features/orders/order_details_open/order_details_open_cubit.h"

#include <QTest>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString W1 = QStringLiteral("dev-warehouse-floor");
const QString W2 = QStringLiteral("dev-warehouse-back");
const QString S2 = QStringLiteral("dev-store-2");
const QString S3 = QStringLiteral("dev-store-3");

using Json = nlohmann::json;

class OrderDetailsOpenTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        backend.script().otherStoreUids << S2 << S3;
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = store();
        orders.emplace(*clients->coreApi);
        deliveries.emplace(*clients->coreApi);
        customers.emplace(*clients->coreApi);
        stock.emplace(*clients->coreApi);
        receipts.emplace(*clients->coreApi);
        P1 = backend.tenant().products[0].record.productUid;
        P2 = backend.tenant().products[1].record.productUid;
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        ClientOverDevBackendTest::TearDown();
    }

    // A reserved stock line; on a delivery when one is named.
    static api::OrderItemResponseSchema line(const QString &uid, const QString &product, const QString &warehouse,
                                             const QString &deliveryUid = {}) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.productUid = product;
        l.warehouseUid = warehouse;
        l.productType = api::ProductTypeENUM::stock;
        l.quantityOrdered = 100;
        l.quantityReserved = 100;
        l.deliveryUid = deliveryUid;
        return l;
    }
    static api::OrderItemResponseSchema creditOf(const QString &uid, const QString &orderUid, const QString &itemUid,
                                                 const QString &storeUid) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.productType = api::ProductTypeENUM::noStock;
        l.quantityOrdered = -100;
        l.orderLinks << api::OrderLinkTypeSchema{orderUid, itemUid, orderUid + "-no", storeUid,
                                                 api::OrderLinkTypeResponseENUM::credit};
        return l;
    }
    // An open order put straight into the demo tenant.
    api::OrderResponseSchema &put(const QString &uid, QList<api::OrderItemResponseSchema> items,
                                  const QString &storeUid = {}) {
        api::OrderResponseSchema o;
        o.orderUid = uid;
        o.orderNumber = uid + "-no";
        o.storeUid = storeUid.isEmpty() ? store() : storeUid;
        o.orderState = api::OrderOrderStateENUM::open;
        o.type = api::OrderTypeENUM::order;
        o.items = std::move(items);
        backend.tenant().orders << o;
        return backend.tenant().orders.last();
    }
    void putDelivery(const QString &orderUid, const QString &deliveryUid, bool pickup = false) {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = deliveryUid;
        if (pickup) {
            d.storePickup = api::OrderDeliveryStorePickupResponseSchema{};
        } else {
            api::OrderDeliveryShippingResponseSchema shipping;
            shipping.deliveryProviderUid = "provider-1";
            shipping.deliveryProviderMethodUid = "method-1";
            d.shipping = shipping;
        }
        backend.tenant().deliveries[orderUid] << d;
    }

    OrderDetailsOpenCubit &open(const QString &orderUid) {
        cubit = std::make_unique<OrderDetailsOpenCubit>(orderUid, store(), *orders, *deliveries, *customers, *stock,
                                                        *receipts);
        cubit->listen(nullptr, [this](const OrderDetailsOpenState &, const OrderDetailsOpenState &s) { seen << s; });
        return *cubit;
    }
    static bool done(const OrderDetailsOpenState &s) {
        const auto over = [](const auto &field) { return field.isComplete() || field.isError(); };
        return over(s.stockInfo) && over(s.alreadyCreditedOrders) && over(s.additionalNotes) &&
               over(s.orderReceipts);
    }
    OrderDetailsOpenCubit &openLoaded(const QString &orderUid) {
        OrderDetailsOpenCubit &c = open(orderUid);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done(c.state()); }, 5000));
        return c;
    }

    qsizetype requestsTo(const QString &method, const QString &pathEnd) const {
        return std::count_if(backend.requests().begin(), backend.requests().end(), [&](const auto &r) {
            return r.method == method.toLatin1() && r.path.endsWith(pathEnd);
        });
    }
    const devbackend::BackendRequest *lastRequest(const QString &method, const QString &pathEnd) const {
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it)
            if (it->method == method.toLatin1() && it->path.endsWith(pathEnd)) return &*it;
        return nullptr;
    }
    static QStringList uidsOf(const QList<OrderDeliveryWithDetails> &list) {
        QStringList out;
        for (const auto &d : list) out << d.delivery.deliveryUid;
        return out;
    }

    QString P1, P2;
    std::optional<OrderRepository> orders;
    std::optional<DeliveryRepository> deliveries;
    std::optional<CustomerRepository> customers;
    std::optional<StockRepository> stock;
    std::optional<ReceiptRepository> receipts;
    std::unique_ptr<OrderDetailsOpenCubit> cubit;
    QList<OrderDetailsOpenState> seen;
};

TEST_F(OrderDetailsOpenTest, TheOrderShowsWithCustomerAndDeliveriesInOneStateThenEachFieldFollows) {
    api::OrderResponseSchema &o = put("O1", {line("L1", P1, W1, "D1"), line("L2", P2, W2)});
    o.customerUid = "dev-customer-1";
    putDelivery("O1", "D1");
    api::OrderAdditionalNoteResponseSchema note;
    note.orderAdditionalNoteUid = "N1";
    note.note = "Customer calls back";
    backend.tenant().additionalNotes["O1"] << note;
    api::ReceiptResponseSchema receipt;
    receipt.orderReceiptUid = "R1";
    receipt.orderUid = "O1";
    receipt.storeUid = store();
    receipt.orderReceiptState = api::OrderReceiptStateENUM::failed;
    backend.tenant().receipts << receipt;

    OrderDetailsOpenCubit &details = open("O1");
    EXPECT_TRUE(details.state().orderData.isInProgress()) << "at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return done(details.state()); }, 5000));
    const auto shown = std::find_if(seen.begin(), seen.end(), [](const auto &s) { return s.orderData.isComplete(); });
    ASSERT_NE(shown, seen.end());
    EXPECT_EQ(uidsOf(shown->deliveries.value()), QStringList{"D1"}) << "deliveries arrive with the order";
    EXPECT_TRUE(shown->stockInfo.isIdle());
    EXPECT_TRUE(shown->orderReceipts.isIdle());
    ASSERT_TRUE(shown->orderData.value().customer);
    EXPECT_EQ(shown->orderData.value().customer->customerUid, "dev-customer-1");
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const auto &s) { return s.deliveries.isInProgress(); }));

    const OrderDetailsOpenState &s = details.state();
    ASSERT_TRUE(s.stockInfo.isComplete());
    EXPECT_EQ(s.stockInfo.value().size(), 2);
    ASSERT_TRUE(s.additionalNotes.isComplete());
    ASSERT_EQ(s.additionalNotes.value().size(), 1);
    EXPECT_EQ(s.additionalNotes.value().first().note, "Customer calls back");
    ASSERT_TRUE(s.orderReceipts.isComplete());
    EXPECT_EQ(s.orderReceipts.value().size(), 1);
    EXPECT_TRUE(s.hasOrderReceiptsWithFailedTasks());
    EXPECT_FALSE(shown->hasOrderReceiptsWithFailedTasks()) << "receipts not read yet";
    ASSERT_TRUE(s.alreadyCreditedOrders.isComplete());
    EXPECT_TRUE(s.alreadyCreditedOrders.value().isEmpty());
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(),
                             [](const auto &st) { return st.alreadyCreditedOrders.isInProgress(); }))
        << "no credit links: complete at once";
    EXPECT_EQ(requestsTo("GET", "/tenants/" + tenant() + "/orders/O1/receipts"), 1);
}

TEST_F(OrderDetailsOpenTest, WhatTheOrderReadsWhenAPartOfItFailsOrIsMissing) {
    // No line on a delivery: nothing read, complete and empty.
    put("O1", {line("L1", P1, W1)});
    openLoaded("O1");
    EXPECT_TRUE(cubit->state().deliveries.isComplete());
    EXPECT_TRUE(cubit->state().deliveries.value().isEmpty());
    EXPECT_EQ(requestsTo("GET", "/deliveries"), 0);

    // A failed deliveries read leaves the order shown.
    put("O2", {line("L1", P1, W1, "D1")});
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}/deliveries", 500, "ErrInternal", "Deliveries are down");
    openLoaded("O2");
    EXPECT_TRUE(cubit->state().orderData.isComplete());
    EXPECT_EQ(cubit->state().deliveries.error, std::optional<QString>("Deliveries are down"));

    // A failed customer read fails the order although it was read, and nothing more is read.
    api::OrderResponseSchema &o3 = put("O3", {line("L1", P1, W1, "D1")});
    o3.customerUid = "dev-customer-1";
    backend.failNext("GET", "/tenants/{t}/customers/{c}", 500, "ErrInternal", "Customers are down");
    backend.server().clearRequests();
    open("O3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().orderData.isError(); }, 5000));
    EXPECT_EQ(cubit->state().orderData.error, std::optional<QString>("Customers are down"));
    EXPECT_TRUE(cubit->state().deliveries.isIdle());
    QTest::qWait(50);
    EXPECT_EQ(requestsTo("POST", "/products/stock"), 0);
    EXPECT_EQ(requestsTo("GET", "/additional-notes"), 0);
    EXPECT_EQ(requestsTo("GET", "/receipts"), 0);
    EXPECT_TRUE(cubit->state().stockInfo.isIdle());
}

TEST_F(OrderDetailsOpenTest, StockIsOneReadOfTheDistinctProductsAndWarehouses) {
    const auto orderOf = [&](QList<api::OrderItemResponseSchema> items) {
        api::OrderResponseSchema o;
        o.items = std::move(items);
        return Order::fromTeskalCore(o);
    };
    const qint64 p1w1 = backend.tenant().products[0].stock.value(W1);
    const qint64 p1w2 = backend.tenant().products[0].stock.value(W2);
    const qint64 p2w1 = backend.tenant().products[1].stock.value(W1);

    const QList<ItemStockInfo> read = runTask(fetchItemStockInfo(
        orderOf({line("a", P1, W1), line("b", P1, W1), line("c", P1, W2), line("d", P2, W1)}), *stock));
    EXPECT_EQ(read, (QList<ItemStockInfo>{{W1, P1, p1w1}, {W2, P1, p1w2}, {W1, P2, p2w1}}));
    ASSERT_EQ(requestsTo("POST", "/products/stock"), 1);
    const auto *request = lastRequest("POST", "/products/stock");
    const Json body = Json::parse(request->body.toStdString());
    EXPECT_EQ(body.at("productUids"), Json({P1.toStdString(), P2.toStdString()}));
    EXPECT_EQ(body.at("warehouseUids"), Json({W1.toStdString(), W2.toStdString()}));
    EXPECT_EQ(QUrlQuery(request->query).queryItemValue("pageSize"), "2");

    // A product the answer lacks is 0, not an error.
    EXPECT_EQ(runTask(fetchItemStockInfo(orderOf({line("a", "no-such-product", W1)}), *stock)),
              (QList<ItemStockInfo>{{W1, "no-such-product", 0}}));

    // Lines that cannot have stock: none read.
    api::OrderItemResponseSchema service = line("s", P1, W1);
    service.productType = api::ProductTypeENUM::noStock;
    api::OrderItemResponseSchema purchased = line("p", P1, W1);
    purchased.reservationType = api::SalesReservationTypeENUM::purchaseorder;
    api::OrderItemResponseSchema unreserved = line("u", P1, W1);
    unreserved.quantityReserved = 0;
    backend.server().clearRequests();
    EXPECT_TRUE(runTask(fetchItemStockInfo(orderOf({service, purchased, unreserved, line("w", P1, "")}), *stock))
                    .isEmpty());
    EXPECT_EQ(requestsTo("POST", "/products/stock"), 0);
}

TEST_F(OrderDetailsOpenTest, CreditOrdersAreReadTogetherFromTheirOwnStoresAndAFailedOneIsLeftOut) {
    put("C1", {line("c1", P1, W1)}, S2);
    put("C2", {line("c2", P1, W1)}, S3);
    // The same link twice counts once.
    put("O1", {line("L1", P1, W1), creditOf("k1", "C1", "L1", S2), creditOf("k2", "C2", "L1", S3),
               creditOf("k3", "C1", "L1", S2)});
    devbackend::HeldAnswer c1 = backend.holdNext("GET", "/tenants/{t}/stores/" + S2 + "/orders/C1");
    devbackend::HeldAnswer c2 = backend.holdNext("GET", "/tenants/{t}/stores/" + S3 + "/orders/C2");
    open("O1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return c1.caught() && c2.caught(); }, 5000)) << "both sent before either is answered";
    EXPECT_TRUE(cubit->state().alreadyCreditedOrders.isInProgress());
    c2.release();
    c1.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().alreadyCreditedOrders.isComplete(); }, 5000));
    QStringList read;
    for (const Order &order : cubit->state().alreadyCreditedOrders.value()) read << order.orderUid;
    EXPECT_EQ(read, (QStringList{"C1", "C2"})) << "in link order";
    EXPECT_EQ(requestsTo("GET", "/stores/" + S2 + "/orders/C1"), 1);

    backend.failNext("GET", "/tenants/{t}/stores/" + S3 + "/orders/C2", 404, "ErrOrderNotFound", "No such order");
    runTask(cubit->onRefresh());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto &credited = cubit->state().alreadyCreditedOrders;
        return credited.isComplete() && credited.value().size() == 1;
    }, 5000));
    EXPECT_EQ(cubit->state().alreadyCreditedOrders.value().first().orderUid, "C1");
}

TEST_F(OrderDetailsOpenTest, ANoteSaveSendsOnlyWhatChangedAndReportsOnce) {
    put("O1", {line("L1", P1, W1)});
    OrderDetailsOpenCubit &details = openLoaded("O1");
    const qsizetype before = seen.size();
    runTask(details.onOrderNoteUpdated(std::nullopt, std::nullopt));
    EXPECT_EQ(seen.size(), before);
    EXPECT_EQ(requestsTo("PUT", "/orders/O1"), 0);

    runTask(details.onOrderNoteUpdated(std::nullopt, QString("")));
    ASSERT_EQ(requestsTo("PUT", "/orders/O1"), 1);
    EXPECT_EQ(Json::parse(lastRequest("PUT", "/orders/O1")->body.toStdString()), Json::parse(R"({"internalNote":""})"));
    EXPECT_TRUE(details.state().updateOrderNoteState.isComplete());

    runTask(details.onOrderNoteUpdated(QString("Ring first"), std::nullopt));
    EXPECT_EQ(details.state().orderData.value().order.note, "Ring first") << "the saved order is shown";
    details.onSetShowGrossProfit(true);
    EXPECT_TRUE(details.state().showGrossProfit);
    EXPECT_TRUE(details.state().updateOrderNoteState.isIdle());
    const auto successes = std::count_if(seen.begin() + before, seen.end(),
                                         [](const auto &s) { return s.updateOrderNoteState.isComplete(); });
    EXPECT_EQ(successes, 2) << "one per save";

    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}", 409, "ErrOrderNotOpen", "The order is no longer open");
    runTask(details.onOrderNoteUpdated(QString("x"), std::nullopt));
    EXPECT_EQ(details.state().updateOrderNoteState.error, std::optional<QString>("The order is no longer open"));
    EXPECT_EQ(details.state().orderData.value().order.note, "Ring first");
}

TEST_F(OrderDetailsOpenTest, AnAgreedDateSendsOnlyThePartOfItsDelivery) {
    struct Case {
        bool pickup;
        const char *part;
        const char *date;
    };
    for (const Case &c : {Case{true, "storePickup", "agreedPickupDate"}, Case{false, "shipping", "agreedDeliveryDate"}}) {
        SCOPED_TRACE(c.part);
        const QString uid = QString("O-") + c.part;
        put(uid, {line("L1", P1, W1, "D1")});
        putDelivery(uid, "D1", c.pickup);
        OrderDetailsOpenCubit &details = openLoaded(uid);
        ASSERT_TRUE(details.state().deliveries.isComplete());
        const OrderDelivery delivery = details.state().deliveries.value().first().delivery;
        const DateTime date = clock.nowUtc().addSeconds(3 * 86400);
        seen.clear();
        runTask(details.onAgreedDateChanged(date, delivery));
        const auto *put = lastRequest("PUT", "/deliveries/D1");
        ASSERT_TRUE(put);
        const Json body = Json::parse(put->body.toStdString());
        ASSERT_EQ(body.size(), 1u) << body.dump();
        ASSERT_TRUE(body.contains(c.part)) << body.dump();
        EXPECT_EQ(body.at(c.part).size(), 1u) << body.dump();
        EXPECT_TRUE(body.at(c.part).contains(c.date)) << body.dump();
        const auto saved = std::find_if(seen.begin(), seen.end(), [](const auto &s) { return s.updateAgreedDateState.isComplete(); });
        ASSERT_NE(saved, seen.end());
        EXPECT_EQ(saved->updateAgreedDateState.data, std::optional(date));
        const OrderDelivery after = details.state().deliveries.value().first().delivery;
        EXPECT_TRUE(after.agreedDate().has_value()) << "deliveries read again";
        EXPECT_EQ(after.shipping.deliveryProviderUid, delivery.shipping.deliveryProviderUid) << "the carrier stays";
        cubit->close();
    }

    // The re-read fails: the deliveries of the order as it was are read again, without an error.
    put("O3", {line("L1", P1, W1, "D1")});
    putDelivery("O3", "D1");
    OrderDetailsOpenCubit &details = openLoaded("O3");
    const Order shown = details.state().orderData.value().order;
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 500, "ErrInternal", "down");
    const qsizetype deliveryReads = requestsTo("GET", "/orders/O3/deliveries");
    runTask(details.onAgreedDateChanged(clock.nowUtc(), details.state().deliveries.value().first().delivery));
    EXPECT_EQ(requestsTo("GET", "/orders/O3/deliveries"), deliveryReads + 1);
    EXPECT_TRUE(details.state().deliveries.isComplete());
    EXPECT_EQ(details.state().orderData.value().order, shown);
}

TEST_F(OrderDetailsOpenTest, ALateReloadDoesNotUndoANewerOrder) {
    put("O1", {line("L1", P1, W1, "D1")});
    putDelivery("O1", "D1");
    OrderDetailsOpenCubit &details = openLoaded("O1");
    Order newer = details.state().orderData.value().order;
    newer.note = "handed out";

    backend.delayNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 1000);
    const qsizetype reads = requestsTo("GET", "/orders/O1");
    bool reloaded = false;
    const auto reloading = [&]() -> QCoro::Task<> {
        co_await details.onRefresh();
        reloaded = true;
    };
    QCoro::Task<> reload = reloading();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("GET", "/orders/O1") == reads + 1; }, 5000));
    putDelivery("O1", "D2");
    runTask(details.onOrderUpdated(newer));
    EXPECT_EQ(uidsOf(details.state().deliveries.value()), (QStringList{"D1", "D2"}));
    // What the late reload would read next.
    backend.tenant().deliveries["O1"].clear();
    putDelivery("O1", "D3");
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloaded; }, 5000));
    EXPECT_EQ(details.state().orderData.value().order.note, "handed out");
    EXPECT_EQ(uidsOf(details.state().deliveries.value()), (QStringList{"D1", "D2"}));

    // A stock answer of an older read that arrives last changes nothing.
    backend.delayNext("POST", "/tenants/{t}/products/stock", 1000);
    const qsizetype stockReads = requestsTo("POST", "/products/stock");
    runTask(details.onOrderUpdated(newer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("POST", "/products/stock") == stockReads + 1; }, 5000));
    backend.tenant().products[0].stock[W1] = 4242;
    runTask(details.onOrderUpdated(newer));
    const QList<ItemStockInfo> fresh{{W1, P1, 4242}};
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return details.state().stockInfo.isComplete() && details.state().stockInfo.value() == fresh;
    }, 5000));
    int answered = 0;
    QObject::connect(&backend.server(), &devbackend::RoutedServer::answered, [&](const auto &request, int) {
        if (request.path.endsWith("/products/stock")) ++answered;
    });
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 1; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(details.state().stockInfo.value(), fresh);
}

TEST_F(OrderDetailsOpenTest, AReloadWhoseCustomerFailsDoesNotLeaveTheDeliveriesInProgress) {
    api::OrderResponseSchema &o = put("O1", {line("L1", P1, W1, "D1")});
    o.customerUid = "dev-customer-1";
    putDelivery("O1", "D1");
    OrderDetailsOpenCubit &details = openLoaded("O1");
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/stores/{s}/orders/{o}/deliveries");
    QCoro::Task<> updating = details.onOrderUpdated(details.state().orderData.value().order);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    backend.failNext("GET", "/tenants/{t}/customers/{c}", 500, "ErrInternal", "Customers are down");
    runTask(details.onRefresh());
    EXPECT_TRUE(details.state().orderData.isError());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return details.state().deliveries.isComplete(); }, 5000));
    EXPECT_EQ(uidsOf(details.state().deliveries.value()), QStringList{"D1"});
}

TEST(OrderDetailsOpenStateRules, DerivedValues) {
    OrderDelivery a;
    a.shipping.deliveryProviderUid = "p";
    a.shipping.deliveryProviderMethodUid = "m";
    EXPECT_FALSE(OrderDetailsOpenState::shouldRefreshAfterDeliveryChange(a, a));
    const DateTime day = DateTime::fromMicrosecondsSinceEpoch(1765789200000000LL, true);
    const std::vector<std::function<void(OrderDelivery &)>> changes{
        [&](OrderDelivery &d) { d.shipping.agreedDeliveryDate = day; },
        [&](OrderDelivery &d) { d.shipping.expectedDeliveryDate = day; },
        [](OrderDelivery &d) { d.shipping.deliveryAddress.city = "Bergen"; },
        [](OrderDelivery &d) { d.shipping.deliveryProviderUid = "q"; },
        [](OrderDelivery &d) { d.shipping.deliveryProviderMethodUid = "n"; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        OrderDelivery b = a;
        changes[i](b);
        EXPECT_TRUE(OrderDetailsOpenState::shouldRefreshAfterDeliveryChange(b, a)) << "change " << i;
    }
    OrderDelivery noted = a;
    noted.note = "other";
    EXPECT_FALSE(OrderDetailsOpenState::shouldRefreshAfterDeliveryChange(noted, a));
    // A store pickup compares its own dates.
    OrderDelivery pickup;
    pickup.storePickup = OrderDeliveryStorePickup{};
    OrderDelivery picked = pickup;
    picked.shipping.agreedDeliveryDate = day;
    EXPECT_FALSE(OrderDetailsOpenState::shouldRefreshAfterDeliveryChange(picked, pickup));
    picked.storePickup->agreedPickupDate = day;
    EXPECT_TRUE(OrderDetailsOpenState::shouldRefreshAfterDeliveryChange(picked, pickup));

    OrderDetailsOpenState state;
    EXPECT_FALSE(state.showGiftcardButton());
    EXPECT_FALSE(state.hasOrderReceiptsWithFailedTasks());
    ReceiptResponse ready;
    ready.orderReceiptState = OrderReceiptStateENUM::ready;
    state.orderReceipts = AsyncData<QList<ReceiptResponse>>::complete({ready});
    EXPECT_FALSE(state.hasOrderReceiptsWithFailedTasks());
}

} // namespace
