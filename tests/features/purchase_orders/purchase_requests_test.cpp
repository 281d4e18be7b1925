// The purchase request lists against the stand-in: the first body from the device, the store
// toggle, the purchase order search of a product page (none for an empty page), the line totals
// of the order list across pages, the order toggle and selection order; and the view's order
// boxes and purchase order chips by clicks to the window.
#include "api/gen/order_item_response_schema.h"
#include "api/gen/purchase_order_response_schema.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "data/repository/repositories.h"
#include "features/orders/order_search_fixture.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_search_view.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::json;

class PurchaseRequestsTest : public OrderScreensFixture {
protected:
    void TearDown() override {
        for (CubitBase *c : {static_cast<CubitBase *>(byOrder.get()), static_cast<CubitBase *>(byProduct.get())})
            if (c) c->close();
        byOrder.reset();
        byProduct.reset();
        OrderScreensFixture::TearDown();
    }
    PurchaseRepository &purchases() { return scope->repositories().purchaseRepository(); }
    QString store() const { return backend.script().storeUid; }

    // A parked order with lines waiting to be bought in: product index, quantity, sort order.
    api::OrderResponseSchema &waitingOrder(const QString &number, QList<std::tuple<int, qint64, qint64>> lines,
                                           api::OrderOrderStateENUM state = api::OrderOrderStateENUM::parked) {
        api::OrderResponseSchema &o = addOrder(number, 10000, state);
        int n = 0;
        for (const auto &[product, quantity, sortOrder] : lines) {
            const auto &record = backend.tenant().products[product].record;
            api::OrderItemResponseSchema line;
            line.orderItemUid = QStringLiteral("%1-line-%2").arg(o.orderUid).arg(++n);
            line.productUid = record.productUid;
            line.name = record.name;
            line.sku = record.sku;
            line.quantityOrdered = quantity;
            line.sortOrder = sortOrder;
            line.reservationType = api::SalesReservationTypeENUM::requestPurchaseorder;
            o.items << line;
        }
        return o;
    }
    QList<devbackend::BackendRequest> requestsTo(const QString &tail) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith(tail)) out << r;
        return out;
    }
    template <typename C> void waitDone(C &cubit) {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const auto s = cubit.state().status;
            return s == PaginatedSearchStatus::success || s == PaginatedSearchStatus::firstPageError;
        }, 5000));
        settle();
    }
    static QStringList lineUids(const QList<PurchaseRequestOrderLine> &rows) {
        QStringList out;
        for (const auto &r : rows) out << r.item.orderItemUid;
        return out;
    }

    std::unique_ptr<PurchaseRequestsByOrderInfinitePaginationCubit> byOrder;
    std::unique_ptr<PurchaseRequestsInfinitePaginationCubit> byProduct;
};

TEST_F(PurchaseRequestsTest, TheFirstBodyComesFromTheDeviceAndUntickingItsStoreSendsNone) {
    waitingOrder("7001", {{1, 100, 1}});
    byOrder = std::make_unique<PurchaseRequestsByOrderInfinitePaginationCubit>(purchases());
    byOrder->onFetchFirstPage();
    waitDone(*byOrder);
    ASSERT_EQ(requestsTo("/purchase-orders/requests-by-orders").size(), 1);
    const auto &first = requestsTo("/purchase-orders/requests-by-orders").first();
    EXPECT_EQ(queryOf(first, "pageNumber"), "1");
    EXPECT_EQ(queryOf(first, "pageSize"), "30");
    EXPECT_EQ(bodyOf(first), Json::parse(QStringLiteral(R"({"organizationUids":["dev-organization-1"],"storeUids":["%1"],)"
                                                        R"("supplierUids":[],"orderStates":["PARKED","CONFIRMED","COMPLETE"]})")
                                             .arg(store())
                                             .toStdString()));
    // The organisation is never counted.
    EXPECT_EQ(byOrder->state().filter.activeCount(), 4);
    byOrder->onToggleStoreFilter(store());
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/purchase-orders/requests-by-orders").size() == 2; }, 5000));
    EXPECT_EQ(bodyOf(requestsTo("/purchase-orders/requests-by-orders").last())["storeUids"], Json::array());
}

TEST_F(PurchaseRequestsTest, AProductPageAsksOnceForTheOpenPurchaseOrdersOfItsProducts) {
    byProduct = std::make_unique<PurchaseRequestsInfinitePaginationCubit>(purchases());
    byProduct->onFetchFirstPage();
    waitDone(*byProduct);
    EXPECT_TRUE(byProduct->state().result.allItems.isEmpty());
    EXPECT_TRUE(requestsTo("/purchase-orders/search").isEmpty());

    // Product 0 is on 1002 (sent to supplier), product 1 on 1001 (new) and 1004 (partly received).
    waitingOrder("7002", {{0, 300, 1}, {1, 100, 2}});
    byProduct->onRefreshResults();
    waitDone(*byProduct);
    ASSERT_EQ(requestsTo("/purchase-orders/search").size(), 1);
    const auto &search = requestsTo("/purchase-orders/search").first();
    EXPECT_FALSE(search.query.contains("pageSize"));
    const Json body = bodyOf(search);
    EXPECT_EQ(body["orderStatuses"], Json::parse(R"(["NEW","SENT_TO_SUPPLIER"])"));
    EXPECT_EQ(body["productUids"].size(), 2u);
    EXPECT_FALSE(body.contains("storeUids"));
    const auto &rows = byProduct->state().result.allItems;
    ASSERT_EQ(rows.size(), 2);
    for (const PurchaseRequestProductExtended &row : rows) {
        QStringList numbers;
        for (const PurchaseOrder &po : row.purchaseOrders) numbers << po.purchaseNumber;
        if (row.product.productUid == backend.tenant().products[0].record.productUid) EXPECT_EQ(numbers, QStringList({"1002"}));
        else EXPECT_EQ(numbers, QStringList({"1001"}));
    }
}

TEST_F(PurchaseRequestsTest, OrderPagesCountLinesAndStopAfterTheLastPageOfOrders) {
    // 65 orders of two lines each; the second line sorts first.
    for (int i = 0; i < 65; ++i) waitingOrder(QString::number(8000 + i), {{1, 100, 2}, {2, 150, 1}});
    byOrder = std::make_unique<PurchaseRequestsByOrderInfinitePaginationCubit>(purchases());
    byOrder->onFetchFirstPage();
    waitDone(*byOrder);
    const auto &s = [&]() -> const PurchaseRequestsByOrderInfinitePaginationCubit::State & { return byOrder->state(); };
    EXPECT_EQ(s().result.allItems.size(), 60);
    EXPECT_EQ(s().totalCount, 61);
    EXPECT_FALSE(s().result.isLastPage);
    EXPECT_EQ(lineUids(s().result.allItems.mid(0, 2)), QStringList({"order-8000-line-2", "order-8000-line-1"}));
    byOrder->onFetchPage(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().result.allItems.size() == 120; }, 5000));
    EXPECT_EQ(s().totalCount, 121);
    EXPECT_FALSE(s().result.isLastPage);
    byOrder->onFetchPage(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().result.allItems.size() == 130; }, 5000));
    EXPECT_EQ(s().totalCount, 130);
    EXPECT_TRUE(s().result.isLastPage);
}

TEST_F(PurchaseRequestsTest, AnOrderToggleFillsThenClearsItsLoadedLinesAndTheSelectionKeepsListOrder) {
    waitingOrder("7101", {{1, 100, 1}, {2, 100, 2}, {3, 100, 3}});
    waitingOrder("7102", {{1, 100, 1}});
    byOrder = std::make_unique<PurchaseRequestsByOrderInfinitePaginationCubit>(purchases());
    byOrder->onFetchFirstPage();
    waitDone(*byOrder);
    const auto rows = byOrder->state().result.allItems;
    ASSERT_EQ(rows.size(), 4);
    using Cubit = PurchaseRequestsByOrderInfinitePaginationCubit;
    byOrder->onItemSelectionToggled(rows[3]);
    byOrder->onItemSelectionToggled(rows[2]);
    byOrder->onItemSelectionToggled(rows[0]);
    EXPECT_EQ(Cubit::orderSelectionValue(byOrder->state(), "order-7101"), std::nullopt);
    EXPECT_EQ(lineUids(byOrder->selectedItemsInListOrder()),
              QStringList({"order-7101-line-1", "order-7101-line-3", "order-7102-line-1"}));
    byOrder->onOrderSelectionToggled("order-7101");
    EXPECT_EQ(Cubit::orderSelectionValue(byOrder->state(), "order-7101"), std::optional<bool>(true));
    byOrder->onOrderSelectionToggled("order-7101");
    EXPECT_EQ(Cubit::orderSelectionValue(byOrder->state(), "order-7101"), std::optional<bool>(false));
    EXPECT_EQ(lineUids(byOrder->state().selectedItems), QStringList({"order-7102-line-1"}));
    byOrder->onOrderSelectionToggled("no-such-order");
    EXPECT_EQ(byOrder->state().selectedItems.size(), 1);
}

class PurchaseRequestsViewTest : public PurchaseRequestsTest {
protected:
    PurchaseRequestsSearchView *showView() {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        host->setPage(page);
        InfinitePaginationItemSelectionData<PurchaseRequestsInfinitePaginationCubit> products;
        products.actionsBuilder = [](QWidget *, const auto &) { return QList<QWidget *>{}; };
        InfinitePaginationItemSelectionData<PurchaseRequestsByOrderInfinitePaginationCubit> orders;
        orders.actionsBuilder = [](QWidget *, const auto &) { return QList<QWidget *>{}; };
        view = new PurchaseRequestsSearchView(products, orders, page);
        layout->addWidget(view);
        settle();
        waitForList();
        return view;
    }
    void waitForList() {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (view->orderCubit()) return view->orderCubit()->state().status == PaginatedSearchStatus::success;
            return view->productCubit() && view->productCubit()->state().status == PaginatedSearchStatus::success;
        }, 5000));
        settle();
    }
    GlobalListItem *orderHeader(const QString &orderUid) const {
        for (QWidget *w : view->findChildren<QWidget *>(QStringLiteral("purchaseRequestOrderHeaderRow")))
            if (w->property("orderUid").toString() == orderUid) return w->findChild<GlobalListItem *>();
        return nullptr;
    }
    QList<GlobalListItem *> orderHeaders() const {
        QList<GlobalListItem *> out;
        for (QWidget *w : view->findChildren<QWidget *>(QStringLiteral("purchaseRequestOrderHeaderRow")))
            out << w->findChild<GlobalListItem *>();
        return out;
    }

    PurchaseRequestsSearchView *view = nullptr;
};

TEST_F(PurchaseRequestsViewTest, TheOrderBoxIsMixedThenATapMarksTheRestAndAnotherClearsAll) {
    waitingOrder("7201", {{1, 100, 1}, {2, 100, 2}, {3, 100, 3}});
    waitingOrder("7202", {{4, 100, 1}});
    showView();
    EXPECT_EQ(view->mode(), PurchaseRequestsListMode::order);
    EXPECT_EQ(view->description()->text(), AppLocalizations::current().purchaseRequestsGroupedByOrderDescription());
    ASSERT_EQ(orderHeaders().size(), 2);
    auto *cubit = view->orderCubit();
    const auto rows = cubit->state().result.allItems;
    cubit->onItemSelectionToggled(rows[0]);
    cubit->onItemSelectionToggled(rows[1]);
    settle();
    GlobalListItem *head = orderHeader("order-7201");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->args().selected, std::nullopt);
    saveScreenshot(window.get(), QStringLiteral("PurchaseRequestsByOrder"));
    clickOn(head);
    settle();
    EXPECT_EQ(cubit->state().selectedItems.size(), 3);
    EXPECT_EQ(orderHeader("order-7201")->args().selected, std::optional<bool>(true));
    clickOn(orderHeader("order-7201"));
    settle();
    EXPECT_TRUE(cubit->state().selectedItems.isEmpty());
    // The empty note shows as "-".
    bool dash = false;
    for (QLabel *l : view->findChildren<QLabel *>()) dash = dash || l->text() == "-";
    EXPECT_TRUE(dash);
}

TEST_F(PurchaseRequestsViewTest, APurchaseOrderChipShowsWhatIsFreeGreenWhenItCoversTheRequest) {
    // 1002 holds 5 of product 0; 2 of them are reserved.
    api::PurchaseOrderResponseSchema &po = backend.tenant().purchaseOrders[1];
    ASSERT_EQ(po.purchaseNumber, "1002");
    api::OrderItemReservationSchema held;
    held.orderUid = "someone";
    held.orderItemUid = "someone-line";
    held.quantity = 200;
    po.items[0].reservations << held;
    struct Case {
        qint64 requested;
        bool covers;
    };
    for (const Case c : {Case{300, true}, Case{400, false}}) {
        SCOPED_TRACE(c.requested);
        backend.tenant().orders.clear();
        waitingOrder(QStringLiteral("73%1").arg(c.requested), {{0, c.requested, 1}});
        showView();
        view->onListModeChanged(PurchaseRequestsListMode::product);
        waitForList();
        EXPECT_EQ(view->orderCubit(), nullptr);
        const auto chips = view->findChildren<GlobalChipWidget *>(QStringLiteral("purchaseOrderChip"));
        ASSERT_EQ(chips.size(), 1);
        EXPECT_EQ(chips.first()->property("available").toLongLong(), 3);
        EXPECT_EQ(chips.first()->property("covers").toBool(), c.covers);
        bool text = false;
        for (GlobalElidedLabel *l : chips.first()->findChildren<GlobalElidedLabel *>())
            text = text || l->fullText() == "available to reserve (3)";
        EXPECT_TRUE(text);
        if (c.covers) saveScreenshot(window.get(), QStringLiteral("PurchaseRequestsByProduct"));
    }
    // Back to orders: a fresh list from page 1.
    view->onListModeChanged(PurchaseRequestsListMode::order);
    waitForList();
    EXPECT_TRUE(view->orderCubit()->state().selectedItems.isEmpty());
    EXPECT_TRUE(view->orderCubit()->state().filter == PurchaseRequestsFilter::initial());
}

} // namespace
