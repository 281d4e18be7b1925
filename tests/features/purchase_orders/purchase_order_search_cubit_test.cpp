// The purchase order search's state holder and the purchase order lines with reservations, over
// the real repositories against the stand-in: the presets' bodies, the criteria handlers, the
// reset, and a line added then reserved, one at a time or as a batch that counts its failures.
#include "api/gen/order_item_response_schema.h"
#include "api/gen/purchase_order_response_schema.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/repositories.h"
#include "features/orders/order_search_fixture.h"
#include "features/purchase_orders/mixins/add_purchase_order_items_with_reservations.h"
#include "features/purchase_orders/search/purchase_order_infinite_pagination_search_cubit.h"

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::json;

class PurchaseOrderSearchCubitTest : public OrderScreensFixture {
protected:
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        OrderScreensFixture::TearDown();
    }
    QString tenantUid() const { return backend.script().tenantUid; }
    QString store() const { return backend.script().storeUid; }
    PurchaseRepository &purchases() { return scope->repositories().purchaseRepository(); }
    OrderRepository &orders() { return scope->repositories().orderRepository(); }

    QList<devbackend::BackendRequest> poSearches() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/purchase-orders/search")) out << r;
        return out;
    }
    QList<devbackend::BackendRequest> reservations() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/orders/reservations")) out << r;
        return out;
    }
    PurchaseOrderInfinitePaginationSearchCubit &start(PurchaseOrderSearchFilter filter) {
        cubit = std::make_unique<PurchaseOrderInfinitePaginationSearchCubit>(std::move(filter), purchases());
        cubit->onFetchFirstPage();
        EXPECT_TRUE(QTest::qWaitFor([&] { return cubit->state().status == PaginatedSearchStatus::success; }, 5000));
        return *cubit;
    }
    // The body of the search that the last change ran.
    Json searchAfterChange() {
        const qsizetype before = poSearches().size();
        clock.advance(200);
        EXPECT_TRUE(QTest::qWaitFor([&] { return poSearches().size() > before; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return cubit->state().status == PaginatedSearchStatus::success; }, 5000));
        return bodyOf(poSearches().last());
    }
    static QStringList numbers(const QList<PurchaseOrder> &pos) {
        QStringList out;
        for (const PurchaseOrder &po : pos) out << po.purchaseNumber;
        return out;
    }
    Supplier supplier(const QString &uid) {
        Supplier s;
        s.supplierUid = uid;
        return s;
    }

    std::unique_ptr<PurchaseOrderInfinitePaginationSearchCubit> cubit;
};

TEST_F(PurchaseOrderSearchCubitTest, RmaSearchesTheOrganisationInItsThreeStatusesNewestFirst) {
    PurchaseOrderInfinitePaginationSearchCubit &c = start(PurchaseOrderSearchFilter::rma());
    ASSERT_EQ(poSearches().size(), 1);
    const auto &request = poSearches().first();
    EXPECT_EQ(request.path, "/tenants/" + tenantUid() + "/purchase-orders/search");
    EXPECT_EQ(queryOf(request, "pageNumber"), "1");
    EXPECT_EQ(queryOf(request, "pageSize"), "30");
    EXPECT_EQ(queryOf(request, "sortBy"), "createdAt");
    EXPECT_EQ(queryOf(request, "sortDirection"), "DESC");
    const Json body = bodyOf(request);
    EXPECT_EQ(body["orderStatuses"], Json::parse(R"(["PARTIALLY_RECEIVED","RECEIVED","CLOSED"])"));
    EXPECT_EQ(body["organizationUids"], Json::parse(R"(["dev-organization-1"])"));
    EXPECT_EQ(body["query"], "");
    EXPECT_FALSE(body.contains("storeUids"));
    EXPECT_FALSE(body.contains("supplierUid"));
    EXPECT_EQ(numbers(c.state().result.allItems), QStringList({"1003", "1004", "1006", "1007"}));
    // The fixed statuses count nothing on the filter button.
    EXPECT_EQ(c.state().filter.activeCount(), 0);
}

TEST_F(PurchaseOrderSearchCubitTest, CriteriaChangeOneAtATimeAndResetReturnsToThePreset) {
    PurchaseOrderInfinitePaginationSearchCubit &c = start(PurchaseOrderSearchFilter::purchase());
    Json body = bodyOf(poSearches().last());
    EXPECT_EQ(body["storeUids"], Json::array({store().toStdString()}));
    EXPECT_EQ(body["orderStatuses"], Json::parse(R"(["NEW"])"));

    c.onStatusFilterToggled(PurchaseOrderStatusENUM::new_);
    body = searchAfterChange();
    EXPECT_EQ(body["orderStatuses"], Json::array());

    Product product;
    product.productUid = "p-1";
    c.onProductChanged(product);
    c.onSupplierChanged(supplier("dev-supplier-1"));
    body = searchAfterChange();
    EXPECT_EQ(body["productUids"], Json::array({"p-1"}));
    EXPECT_EQ(body["supplierUid"], "dev-supplier-1");

    c.onSupplierChanged(std::nullopt);
    body = searchAfterChange();
    EXPECT_FALSE(body.contains("supplierUid"));
    EXPECT_EQ(body["productUids"], Json::array({"p-1"}));
    EXPECT_EQ(body["storeUids"], Json::array({store().toStdString()}));

    c.onFilterReset();
    body = searchAfterChange();
    EXPECT_TRUE(c.state().filter == PurchaseOrderSearchFilter::purchase());
    EXPECT_EQ(body["orderStatuses"], Json::parse(R"(["NEW"])"));
    EXPECT_FALSE(body.contains("productUids"));
}

TEST_F(PurchaseOrderSearchCubitTest, AStoreToggledTwiceEndsAtTheEndOfTheList) {
    PurchaseOrderSearchFilter f = PurchaseOrderSearchFilter::purchase().copyWith({.storeUids = QList<QString>{"a", "b"}});
    PurchaseOrderInfinitePaginationSearchCubit &c = start(f);
    c.onToggleStoreFilter("a");
    EXPECT_EQ(c.state().filter.storeUids.value(), QList<QString>({"b"}));
    c.onToggleStoreFilter("a");
    EXPECT_EQ(c.state().filter.storeUids.value(), QList<QString>({"b", "a"}));
    // A range and then a product keep the range.
    DateRange range;
    range.start = clock.nowUtc().addSeconds(-7 * 24 * 3600);
    range.end = clock.nowUtc();
    c.onCreatedAtChanged(range);
    Product product;
    product.productUid = "p-2";
    c.onProductChanged(product);
    EXPECT_EQ(c.state().filter.createdAt.get(), range);
    c.onHasConfirmedReceivementsChanged(true);
    const Json body = searchAfterChange();
    EXPECT_EQ(body["hasConfirmedReceivements"], true);
    EXPECT_TRUE(body.contains("fromDateTime"));
    EXPECT_TRUE(body.contains("toDateTime"));
}

class PurchaseOrderLinesTest : public PurchaseOrderSearchCubitTest {
protected:
    void SetUp() override {
        PurchaseOrderSearchCubitTest::SetUp();
        api::OrderResponseSchema &o = addOrder("5001", 10000, api::OrderOrderStateENUM::parked);
        for (int i = 1; i <= 3; ++i) {
            api::OrderItemResponseSchema line;
            line.orderItemUid = QStringLiteral("order-5001-line-%1").arg(i);
            line.productUid = backend.tenant().products[i].record.productUid;
            line.quantityOrdered = 100;
            o.items << line;
        }
        purchaseOrder = runTask(purchases().getPurchaseOrder("dev-po-1001", store(), tenantUid()));
        backend.server().clearRequests();
    }
    PurchaseOrderItemWithReservation entry(int line) {
        PurchaseOrderItemCreate create;
        create.productUid = backend.tenant().products[line].record.productUid;
        create.quantityOrdered = 100;
        return {create, "order-5001", QStringLiteral("order-5001-line-%1").arg(line)};
    }
    int linesOnPurchaseOrder() {
        return runTask(purchases().getPurchaseOrder("dev-po-1001", store(), tenantUid())).items.size();
    }
    const QString itemsPath = "/tenants/{t}/stores/{s}/purchase-orders/{po}/purchase-order-items";

    PurchaseOrder purchaseOrder;
};

TEST_F(PurchaseOrderLinesTest, AnAnswerWithoutTheNewLineFailsAndReservesNothing) {
    const api::PurchaseOrderResponseSchema unchanged = backend.tenant().purchaseOrders.first();
    backend.server().override("POST", itemsPath, [unchanged](const auto &, const auto &) {
        return devbackend::BackendAnswer::json(200, QByteArray::fromStdString(unchanged.toJson().dump()));
    });
    bool called = false;
    try {
        runTask(addPurchaseOrderItemWithReservation(entry(1), [&](const PurchaseOrder &, const QString &) { called = true; },
                                                    orders(), purchaseOrder, purchases(), tenantUid()));
        FAIL() << "no error";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "The purchase order came back without the new item");
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(reservations().isEmpty());
}

TEST_F(PurchaseOrderLinesTest, TheCallbackHasTheNewLineBeforeItsReservationFails) {
    backend.failNext("POST", "/tenants/{t}/orders/reservations", 409, "ErrConflict", "Not now");
    QString added;
    int linesSeen = 0;
    EXPECT_THROW(runTask(addPurchaseOrderItemWithReservation(
                     entry(1),
                     [&](const PurchaseOrder &po, const QString &uid) {
                         added = uid;
                         linesSeen = po.items.size();
                     },
                     orders(), purchaseOrder, purchases(), tenantUid())),
                 std::exception);
    EXPECT_FALSE(added.isEmpty());
    EXPECT_EQ(linesSeen, purchaseOrder.items.size() + 1);
    EXPECT_EQ(linesOnPurchaseOrder(), purchaseOrder.items.size() + 1);

    // The plain way through: the answer holds the line and the customer line sits on it.
    const PurchaseOrder answered = runTask(addPurchaseOrderItemWithReservation(
        entry(2), {}, orders(), runTask(purchases().getPurchaseOrder("dev-po-1001", store(), tenantUid())), purchases(),
        tenantUid()));
    ASSERT_EQ(reservations().size(), 2);
    const Json body = bodyOf(reservations().last());
    EXPECT_EQ(body["reservationType"], "PURCHASEORDER");
    EXPECT_EQ(body["uid"], answered.items.last().purchaseOrderItemUid.toStdString());
    EXPECT_EQ(body["orders"], Json::parse(R"([{"orderUid":"order-5001","orderItemUid":"order-5001-line-2"}])"));
}

TEST_F(PurchaseOrderLinesTest, ABatchGoesOnPastFailuresAndCountsThem) {
    // The second entry is refused at its add (an unknown product) or at its reservation (an
    // unknown customer line); the others go through.
    struct Case {
        const char *name;
        std::function<void(PurchaseOrderItemWithReservation &)> spoil;
        int added;
        int reserved;
    };
    const QList<Case> cases = {
        {"second add refused", [](auto &e) { e.purchaseOrderItem.productUid = "no-such-product"; }, 2, 2},
        {"second reservation refused", [](auto &e) { e.salesOrderItemUid = "no-such-line"; }, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PurchaseOrder current = runTask(purchases().getPurchaseOrder("dev-po-1001", store(), tenantUid()));
        const int before = current.items.size();
        QList<PurchaseOrderItemWithReservation> batch{entry(1), entry(2), entry(3)};
        c.spoil(batch[1]);
        backend.server().clearRequests();
        const PurchaseOrderItemsAddResult result = runTask(
            addPurchaseOrderItemsWithReservations(batch, orders(), current, purchases(), tenantUid()));
        EXPECT_EQ(result.failedCount, 1);
        EXPECT_EQ(linesOnPurchaseOrder() - before, c.added);
        QStringList reservedLines;
        for (const auto &r : reservations())
            reservedLines << QString::fromStdString(bodyOf(r)["orders"][0]["orderItemUid"].get<std::string>());
        EXPECT_EQ(reservedLines.size(), c.added);
        EXPECT_TRUE(reservedLines.contains("order-5001-line-1"));
        EXPECT_TRUE(reservedLines.contains("order-5001-line-3"));
        int onLines = 0;
        for (const auto &line : runTask(purchases().getPurchaseOrder("dev-po-1001", store(), tenantUid())).items)
            onLines += line.reservations.size();
        EXPECT_EQ(onLines, c.reserved);
    }
}

TEST_F(PurchaseOrderLinesTest, AnEmptyBatchSendsNothing) {
    const PurchaseOrderItemsAddResult result =
        runTask(addPurchaseOrderItemsWithReservations({}, orders(), purchaseOrder, purchases(), tenantUid()));
    EXPECT_EQ(result.failedCount, 0);
    EXPECT_TRUE(backend.requests().isEmpty());
}

} // namespace
