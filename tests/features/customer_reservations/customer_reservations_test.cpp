// Purchase requests put on an existing purchase order against the stand-in: the order of the
// customer order lines, the split of noted quantities and the free-quantity rule of products, a
// retry after a lost answer that adds nothing twice, and the page's actions with a fake purchase
// order search and dialog (the selectable purchase orders, the banner of failed lines, nothing
// without a selection).
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/repositories.h"
#include "features/customer_reservations/add_to_existing_purchase_order_dialog.h"
#include "features/customer_reservations/purchase_receivement_customer_reservations_page.h"
#include "features/purchase_orders/create_purchase_order_fixture.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_search_view.h"
#include "l10n/app_localizations.h"
#include "support/run_task.h"

using namespace palvik;
using namespace palvik::test;

namespace {

PurchaseRequestOrderLine requestLine(const QString &orderUid, const QString &itemUid, qint64 sortOrder) {
    PurchaseRequestOrderLine line;
    line.order.orderUid = orderUid;
    line.item.orderItemUid = itemUid;
    line.item.sortOrder = sortOrder;
    return line;
}

QStringList itemUids(const QList<PurchaseRequestOrderLine> &lines) {
    QStringList out;
    for (const PurchaseRequestOrderLine &l : lines)
        out << l.item.orderItemUid;
    return out;
}

TEST(CustomerReservationsOrderLines, GoInByFirstAppearanceOfTheirOrderThenSortOrderThenLineUid) {
    struct Case {
        const char *name;
        QList<PurchaseRequestOrderLine> lines;
        QStringList expected;
    } cases[] = {
        {"one order's lines around another order's line stay together",
         {requestLine("A", "a-1", 2), requestLine("B", "b-1", 1), requestLine("A", "a-2", 1)},
         {"a-2", "a-1", "b-1"}},
        {"equal sort orders by line uid as text",
         {requestLine("A", "a-b", 1), requestLine("A", "a-B", 1), requestLine("A", "a-a", 1)},
         {"a-B", "a-a", "a-b"}},
        {"the order seen first goes first whatever its sort orders",
         {requestLine("B", "b-9", 9), requestLine("A", "a-0", 0), requestLine("B", "b-1", 1)},
         {"b-1", "b-9", "a-0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemUids(sortedOrderLinesToAdd(c.lines)), c.expected);
    }
}

// Answers the purchase order search with the chosen one and records what it was asked; records
// each purchase order opened.
class ReservationPurchaseOrderServices final : public PurchaseOrderServices {
public:
    int searches = 0;
    std::optional<PurchaseOrderSearchDialogArgs> searched;
    std::optional<PurchaseOrder> chosen;
    QStringList opened;
    std::optional<PurchaseOrderDialogResult> editAnswer = PurchaseOrderDialogResult{};

    QCoro::Task<std::optional<PurchaseOrder>>
    openPurchaseOrderSearchDialog(QWidget *, PurchaseOrderSearchDialogArgs args) override {
        ++searches;
        searched = std::move(args);
        // A copy: the answer is handed over, the member stays.
        std::optional<PurchaseOrder> answer = chosen;
        co_return answer;
    }
    QCoro::Task<std::optional<PurchaseOrderDialogResult>>
    onOpenPurchaseOrderEditDialog(QWidget *, QString purchaseOrderUid, QString) override {
        opened << purchaseOrderUid;
        std::optional<PurchaseOrderDialogResult> answer = editAnswer;
        co_return answer;
    }
};

struct WaitingLine {
    int product;
    qint64 quantity;
    qint64 sortOrder = 0;
    QString note;
};

class CustomerReservationsTest : public CreatePurchaseOrderFixture {
protected:
    static constexpr const char *addItemPath =
        "/tenants/{t}/stores/{s}/purchase-orders/{p}/purchase-order-items";
    static constexpr const char *purchaseOrderPath = "/tenants/{t}/stores/{s}/purchase-orders/{p}";

    void SetUp() override {
        CreatePurchaseOrderFixture::SetUp();
        PurchaseOrderServices::install(&services);
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        CreatePurchaseOrderFixture::TearDown();
    }

    PurchaseRepository &purchases() { return scope->repositories().purchaseRepository(); }
    QString tenantUid() const { return backend.script().tenantUid; }
    QString storeUid() const { return backend.script().storeUid; }
    api::PurchaseOrderResponseSchema &stored(const QString &uid) {
        for (api::PurchaseOrderResponseSchema &po : backend.tenant().purchaseOrders)
            if (po.purchaseOrderUid == uid) return po;
        throw std::runtime_error("no such purchase order");
    }

    // An empty purchase order of the demo store in status new.
    QString emptyPurchaseOrder(const QString &number) {
        api::PurchaseOrderResponseSchema po = stored("dev-po-1001");
        po.purchaseOrderUid = "dev-po-" + number;
        po.purchaseNumber = number;
        po.items.clear();
        backend.tenant().purchaseOrders << po;
        return po.purchaseOrderUid;
    }
    // An un-noted line of the product already on the purchase order, partly reserved for an
    // older customer order.
    void existingLine(const QString &purchaseOrderUid, int product, qint64 ordered, qint64 reserved) {
        api::PurchaseOrderResponseSchema &po = stored(purchaseOrderUid);
        api::PurchaseOrderItemResponseSchema line = stored("dev-po-1001").items[1];
        const auto &record = backend.tenant().products[product].record;
        line.purchaseOrderItemUid = purchaseOrderUid + "-existing";
        line.productUid = record.productUid;
        line.productName = record.name;
        line.productSku = record.sku;
        line.quantityOrdered = ordered;
        line.purchaseOrderItemLinks.clear();
        line.note.clear();
        api::OrderItemReservationSchema r;
        r.orderUid = "order-older";
        r.orderItemUid = "order-older-line-1";
        r.orderNumber = "6999";
        r.quantity = reserved;
        r.reservationType = api::SalesReservationTypeENUM::purchaseorder;
        line.reservations = {r};
        po.items << line;
    }
    PurchaseOrder read(const QString &purchaseOrderUid) {
        return runTask(purchases().getPurchaseOrder(purchaseOrderUid, storeUid(), tenantUid()));
    }

    // A parked customer order whose lines wait to be bought in.
    api::OrderResponseSchema &waitingOrder(const QString &number, QList<WaitingLine> lines) {
        api::OrderResponseSchema &o = addOrder(number, 10000, api::OrderOrderStateENUM::parked);
        for (const WaitingLine &l : lines) {
            const auto &record = backend.tenant().products[l.product].record;
            api::OrderItemResponseSchema line;
            line.orderItemUid = QStringLiteral("%1-line-%2").arg(o.orderUid).arg(o.items.size() + 1);
            line.productUid = record.productUid;
            line.name = record.name;
            line.sku = record.sku;
            line.quantityOrdered = l.quantity;
            line.sortOrder = l.sortOrder;
            line.note = l.note;
            line.reservationType = api::SalesReservationTypeENUM::requestPurchaseorder;
            o.items << line;
        }
        return o;
    }
    static PurchaseRequestOrderLine orderLineOf(const api::OrderResponseSchema &order, int index) {
        const api::OrderItemResponseSchema &l = order.items[index];
        PurchaseRequestOrderLine line;
        line.order.orderUid = order.orderUid;
        line.order.orderNumber = order.orderNumber;
        line.item = {l.orderItemUid, l.sortOrder, l.quantityOrdered, l.note, l.sku, l.name, l.productUid, {}};
        return line;
    }
    // The requests of the product among the orders' lines.
    static PurchaseRequestProduct productRequestOf(const QString &productUid,
                                                   const QList<const api::OrderResponseSchema *> &orders) {
        PurchaseRequestProduct p;
        p.productUid = productUid;
        for (const api::OrderResponseSchema *o : orders) {
            PurchaseRequestOrder order;
            order.orderUid = o->orderUid;
            order.orderNumber = o->orderNumber;
            for (const api::OrderItemResponseSchema &l : o->items) {
                if (l.productUid != productUid) continue;
                order.items << PurchaseRequestOrderItem{l.orderItemUid, l.quantityOrdered, l.note,
                                                        l.sortOrder};
                p.totalQuantityOrdered += l.quantityOrdered;
            }
            if (!order.items.isEmpty()) p.orders << order;
        }
        return p;
    }

    void start(const QString &purchaseOrderUid, std::optional<QList<PurchaseRequestOrderLine>> lines,
               std::optional<QList<PurchaseRequestProduct>> products) {
        cubit = std::make_unique<AddToExistingPurchaseOrderCubit>(read(purchaseOrderUid), std::move(lines),
                                                                  std::move(products), purchases(),
                                                                  scope->repositories().orderRepository());
    }
    const AsyncState<AddToExistingPurchaseOrderResult> &status() const { return cubit->state().status; }
    bool waitForOutcome() {
        const bool done = QTest::qWaitFor([&] { return status().isComplete() || status().isError(); }, 5000);
        settle();
        return done;
    }
    // (quantity, note) of each line of the product, in line order.
    static QList<std::pair<qint64, QString>> linesOf(const PurchaseOrder &po, const QString &productUid) {
        QList<std::pair<qint64, QString>> out;
        for (const PurchaseOrderItem &l : po.items)
            if (l.productUid == productUid) out.append({l.quantityOrdered, l.note});
        return out;
    }
    // Each customer line with the product of the purchase order line it is reserved on.
    static QMap<QString, QString> reservedProducts(const PurchaseOrder &po) {
        QMap<QString, QString> out;
        for (const PurchaseOrderItem &l : po.items)
            for (const OrderItemReservation &r : l.reservations)
                out.insert(r.orderItemUid, l.productUid);
        return out;
    }
    QString productUid(int index) { return backend.tenant().products[index].record.productUid; }

    QCoro::Task<> runDialog(PurchaseOrder target, QList<PurchaseRequestOrderLine> lines) {
        dialogResult = co_await AddToExistingPurchaseOrderDialog::open(host->page(), std::move(target),
                                                                       std::move(lines));
        dialogFinished = true;
    }

    ReservationPurchaseOrderServices services;
    std::unique_ptr<AddToExistingPurchaseOrderCubit> cubit;
    std::optional<AddToExistingPurchaseOrderResult> dialogResult;
    bool dialogFinished = false;
};

TEST_F(CustomerReservationsTest, OrderLinesOfOneCustomerOrderGoInTogetherEachReservedOnItsOwnLine) {
    const QString po = emptyPurchaseOrder("7001");
    const api::OrderResponseSchema a = waitingOrder("7101", {{1, 100, 2}, {2, 200, 1, "Gift"}});
    const api::OrderResponseSchema b = waitingOrder("7102", {{3, 300, 1}});
    start(po, QList<PurchaseRequestOrderLine>{orderLineOf(a, 0), orderLineOf(b, 0), orderLineOf(a, 1)},
          std::nullopt);
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(status().isComplete()) << status().error.value_or("").toStdString();
    const AddToExistingPurchaseOrderResult result = *status().data;
    EXPECT_EQ(result.failedCount, 0);
    EXPECT_EQ(result.purchaseOrder, read(po));
    QStringList products, notes;
    for (const PurchaseOrderItem &l : result.purchaseOrder.items) {
        products << l.productUid;
        notes << l.note;
    }
    EXPECT_EQ(products, QStringList({productUid(2), productUid(1), productUid(3)}));
    EXPECT_EQ(notes, QStringList({"Gift", "", ""}));
    const QMap<QString, QString> expected{{"order-7101-line-1", productUid(1)},
                                          {"order-7101-line-2", productUid(2)},
                                          {"order-7102-line-1", productUid(3)}};
    EXPECT_EQ(reservedProducts(result.purchaseOrder), expected);
}

TEST_F(CustomerReservationsTest,
       ProductsSplitTheirNotedQuantityAndTopUpTheUnNotedLineOnlyWhenItsFreeQuantityIsShort) {
    struct Case {
        const char *name;
        std::optional<std::pair<qint64, qint64>> existing; // ordered, reserved
        QList<WaitingLine> requests;
        QList<std::pair<qint64, QString>> lines;
        int updates;
    } cases[] = {
        {"all of it noted: noted lines only",
         std::nullopt,
         {{1, 100, 0, "Gift"}, {1, 200, 1, "Engrave"}},
         {{100, "Gift"}, {200, "Engrave"}},
         0},
        {"the free quantity covers the rest: the line stays",
         std::pair<qint64, qint64>{500, 100},
         {{1, 300}},
         {{500, ""}},
         0},
        {"the free quantity is short: the rest plus the reserved",
         std::pair<qint64, qint64>{300, 200},
         {{1, 200}},
         {{400, ""}},
         1},
        {"no un-noted line: noted first, then one for the rest",
         std::nullopt,
         {{1, 100}, {1, 100, 1, "Blue"}},
         {{100, "Blue"}, {100, ""}},
         0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString po = emptyPurchaseOrder(QString::number(7200 + n));
        if (c.existing) existingLine(po, 1, c.existing->first, c.existing->second);
        const api::OrderResponseSchema order = waitingOrder(QString::number(7300 + n), c.requests);
        backend.server().clearRequests();
        start(po, std::nullopt, QList<PurchaseRequestProduct>{productRequestOf(productUid(1), {&order})});
        ASSERT_TRUE(waitForOutcome());
        ASSERT_TRUE(status().isComplete()) << status().error.value_or("").toStdString();
        const PurchaseOrder after = status().data->purchaseOrder;
        EXPECT_EQ(linesOf(after, productUid(1)), c.lines);
        EXPECT_EQ(int(requestsTo("PUT", "-existing").size()), c.updates);
        EXPECT_EQ(status().data->failedCount, 0);
        // Every request ends up reserved on the purchase order.
        for (const api::OrderItemResponseSchema &l : order.items)
            EXPECT_TRUE(isReservedOnPurchaseOrder(after, l.orderItemUid)) << l.orderItemUid.toStdString();
        cubit->close();
    }
}

TEST_F(CustomerReservationsTest, ARetryAfterALostAnswerReservesWhatWentInAndAddsNoOrderLineTwice) {
    const QString po = emptyPurchaseOrder("7401");
    const api::OrderResponseSchema a = waitingOrder("7402", {{1, 100, 1}, {2, 200, 2}});
    PurchaseOrder target = read(po);
    // The first line goes in but its answer is lost; the read at the end fails.
    backend.dropAnswerAfterApply("POST", addItemPath);
    backend.failNext("GET", purchaseOrderPath, 503, "ErrUnavailable", "Down for a moment");
    keep(runDialog(std::move(target), {orderLineOf(a, 0), orderLineOf(a, 1)}));
    AddToExistingPurchaseOrderDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Route *r = topRoute();
            dialog = r ? qobject_cast<AddToExistingPurchaseOrderDialog *>(r->content()) : nullptr;
            return dialog && dialog->errorView();
        },
        5000));
    settle();
    EXPECT_TRUE(dialog->headerBar()->isVisible());
    saveScreenshot(window.get(), QStringLiteral("AddToExistingPurchaseOrderDialog_error"));
    EXPECT_EQ(backend.appliedWrites("addPurchaseOrderItem"), 2);
    // The second line was reserved on its own product's line, not on the one whose answer was lost.
    EXPECT_EQ(reservedProducts(read(po)), (QMap<QString, QString>{{"order-7402-line-2", productUid(2)}}));

    clickOn(dialog->errorView()->buttons().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogFinished; }, 5000));
    ASSERT_TRUE(dialogResult);
    EXPECT_EQ(dialogResult->failedCount, 0);
    EXPECT_EQ(backend.appliedWrites("addPurchaseOrderItem"), 2);
    EXPECT_EQ(dialogResult->purchaseOrder.items.size(), 2);
    EXPECT_EQ(
        reservedProducts(dialogResult->purchaseOrder),
        (QMap<QString, QString>{{"order-7402-line-1", productUid(1)}, {"order-7402-line-2", productUid(2)}}));
}

TEST_F(CustomerReservationsTest, TheDialogShowsOnlyTheIndicatorAndStaysOpenWhileTheAdditionRuns) {
    const QString po = emptyPurchaseOrder("7451");
    const api::OrderResponseSchema a = waitingOrder("7452", {{1, 100, 1}});
    devbackend::HeldAnswer held = backend.holdNext("POST", addItemPath);
    keep(runDialog(read(po), {orderLineOf(a, 0)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    Route *route = waitForRoute("AddToExistingPurchaseOrderDialog");
    ASSERT_NE(route, nullptr);
    auto *dialog = qobject_cast<AddToExistingPurchaseOrderDialog *>(route->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->headerBar()->isVisible());
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(route->isPending());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogFinished; }, 5000));
    ASSERT_TRUE(dialogResult);
    EXPECT_EQ(dialogResult->failedCount, 0);
}

TEST_F(CustomerReservationsTest, ARetryAfterALostAnswerAddsNoProductLineTwice) {
    const QString po = emptyPurchaseOrder("7501");
    const api::OrderResponseSchema order = waitingOrder("7502", {{1, 100, 0, "Gift"}, {1, 300, 1}});
    backend.dropAnswerAfterApply("POST", addItemPath);
    start(po, std::nullopt, QList<PurchaseRequestProduct>{productRequestOf(productUid(1), {&order})});
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(status().isError());
    EXPECT_EQ(backend.appliedWrites("addPurchaseOrderItem"), 1);

    runTask(cubit->onInit());
    ASSERT_TRUE(status().isComplete()) << status().error.value_or("").toStdString();
    EXPECT_EQ(backend.appliedWrites("addPurchaseOrderItem"), 2);
    const PurchaseOrder after = status().data->purchaseOrder;
    EXPECT_EQ(linesOf(after, productUid(1)), (QList<std::pair<qint64, QString>>{{100, "Gift"}, {300, ""}}));
    for (const api::OrderItemResponseSchema &l : order.items)
        EXPECT_TRUE(isReservedOnPurchaseOrder(after, l.orderItemUid)) << l.orderItemUid.toStdString();

    // A further run finds everything reserved and changes nothing.
    backend.server().clearRequests();
    runTask(cubit->onInit());
    ASSERT_TRUE(status().isComplete());
    EXPECT_EQ(backend.appliedWrites("addPurchaseOrderItem"), 2);
    EXPECT_TRUE(requestsTo("PUT", "").isEmpty());
    EXPECT_EQ(status().data->purchaseOrder, after);
}

TEST_F(CustomerReservationsTest, TheByProductActionsReadTheListAgainOnlyAfterAPurchaseOrderCameBack) {
    waitingOrder("7801", {{1, 100, 1}});
    PurchaseRequestsInfinitePaginationCubit list(purchases());
    const auto listReads = [&] { return int(requestsTo("POST", "/purchase-orders/requests").size()); };
    const auto loaded = [&] {
        const bool done = QTest::qWaitFor(
            [&] {
                return list.state().status == PaginatedSearchStatus::success &&
                       !list.state().result.allItems.isEmpty();
            },
            5000);
        settle();
        return done;
    };
    list.onFetchFirstPage();
    ASSERT_TRUE(loaded());

    // The creation: its purchase order dialog closed by a status action hands a purchase order back.
    struct Case {
        bool dialogGavePurchaseOrder;
    } cases[] = {{false}, {true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialogGavePurchaseOrder);
        if (!list.state().hasSelectedItems()) list.onItemSelectionToggled(list.state().result.allItems[0]);
        PurchaseOrderDialogResult answer;
        if (c.dialogGavePurchaseOrder) answer.purchaseOrder = read("dev-po-1001");
        services.editAnswer = answer;
        services.opened.clear();
        const int before = listReads();
        keep(onCreatePurchaseOrderFromSelectedProducts(host->page(), &list));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->form(); }, 5000));
        settle();
        submit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !services.opened.isEmpty(); }, 5000));
        for (int i = 0; i < 10; ++i)
            settle();
        EXPECT_EQ(listReads() > before, c.dialogGavePurchaseOrder);
        EXPECT_EQ(list.state().hasSelectedItems(), !c.dialogGavePurchaseOrder);
    }
    // The creations reserved the request; a new one waits.
    waitingOrder("7803", {{1, 100, 1}});
    list.onRefreshResults();
    ASSERT_TRUE(loaded());

    // An existing purchase order: the product goes on it, the purchase order is shown, the list is read
    // again.
    list.onItemSelectionToggled(list.state().result.allItems[0]);
    services.chosen = read(emptyPurchaseOrder("7802"));
    services.opened.clear();
    const int before = listReads();
    keep(onAddSelectedProductsToExistingPurchaseOrder(host->page(), &list));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.opened.isEmpty() && listReads() > before; }, 5000));
    EXPECT_EQ(services.opened, QStringList({"dev-po-7802"}));
    EXPECT_EQ(linesOf(read("dev-po-7802"), productUid(1)), (QList<std::pair<qint64, QString>>{{100, ""}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().status == PaginatedSearchStatus::success; }, 5000));
    settle();
    EXPECT_FALSE(list.state().hasSelectedItems());
    list.close();
}

TEST_F(CustomerReservationsTest, TheByOrderActionsDoNothingWithoutASelectedLine) {
    PurchaseRequestsByOrderInfinitePaginationCubit list(purchases());
    runTask(onAddSelectedOrderLinesToExistingPurchaseOrder(host->page(), &list));
    runTask(onCreatePurchaseOrderFromSelectedOrderLines(host->page(), &list));
    settle();
    EXPECT_EQ(services.searches, 0);
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_TRUE(backend.requests().isEmpty());
    list.close();
}

TEST_F(CustomerReservationsTest,
       ANewPurchaseOrderForSelectedLinesOffersTheirSuppliersAndTakesTheLinesReserved) {
    const api::OrderResponseSchema a = waitingOrder("7701", {{1, 200, 1}});
    PurchaseRequestOrderLine line = orderLineOf(a, 0);
    line.item.suppliers = {PurchaseRequestSupplier{sekSupplier, "Alpha Svenska AB"}};
    PurchaseRequestsByOrderInfinitePaginationCubit list(purchases());
    list.onItemSelectionToggled(line);
    keep(onCreatePurchaseOrderFromSelectedOrderLines(host->page(), &list));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->form(); }, 5000));
    settle();
    ASSERT_EQ(state().availableSuppliers.size(), 1);
    EXPECT_EQ(state().availableSuppliers.first().supplierUid, sekSupplier);
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.opened.isEmpty(); }, 5000));
    const PurchaseOrder created = read(services.opened.first());
    ASSERT_EQ(created.items.size(), 1);
    EXPECT_EQ(created.items.first().productUid, productUid(1));
    EXPECT_EQ(created.items.first().quantityOrdered, 200);
    EXPECT_TRUE(isReservedOnPurchaseOrder(created, line.item.orderItemUid));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().status == PaginatedSearchStatus::success; }, 5000));
    settle();
    EXPECT_FALSE(list.state().hasSelectedItems());
    list.close();
}

TEST_F(CustomerReservationsTest,
       AddingSelectedOrderLinesOffersOnlyPurchaseOrdersFreeForReservationAndTellsFailedLines) {
    waitingOrder("7601", {{1, 100, 1}, {2, 100, 2}});
    auto *page = new PurchaseReceivementCustomerReservationsPage(window.get());
    host->setPage(page);
    PurchaseRequestsSearchView *view = page->searchView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->orderCubit() && view->orderCubit()->state().result.allItems.size() == 2; }, 5000));
    settle();
    saveScreenshot(window.get(), QStringLiteral("PurchaseReceivementCustomerReservationsPage"));

    struct Case {
        int failures;
        QString banner;
    } cases[] = {{0, QString()}, {1, AppLocalizations::current().purchaseOrderAddItemsFailedMessage(1)}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failures);
        GlobalBanner::clearBanner();
        services.chosen = read(emptyPurchaseOrder(QString::number(7610 + ++n)));
        services.opened.clear();
        PurchaseRequestsByOrderInfinitePaginationCubit *list = view->orderCubit();
        const QString selected = list->state().result.allItems[0].item.orderItemUid;
        list->onItemSelectionToggled(list->state().result.allItems[0]);
        settle();
        if (c.failures)
            backend.failNext("POST", addItemPath, 500, "ErrInternal", "Lines are down", c.failures);
        const int searchesBefore = int(requestsTo("POST", "/purchase-orders/requests-by-orders").size());
        auto *add =
            view->findChild<QWidget *>(QStringLiteral("customerReservationsAddToExistingPurchaseOrder"));
        ASSERT_NE(add, nullptr);
        clickOn(add);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !services.opened.isEmpty(); }, 5000));
        EXPECT_EQ(services.opened, QStringList({services.chosen->purchaseOrderUid}));
        EXPECT_EQ(bannerText(), c.banner);
        // The list is read again without a selection.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return requestsTo("POST", "/purchase-orders/requests-by-orders").size() > searchesBefore; },
            5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return view->orderCubit()->state().status == PaginatedSearchStatus::success; }, 5000));
        settle();
        EXPECT_FALSE(view->orderCubit()->state().hasSelectedItems());
        // A reserved line is no longer waiting.
        EXPECT_EQ(view->orderCubit()->state().result.allItems.size(), 1);
        EXPECT_EQ(isReservedOnPurchaseOrder(read(services.chosen->purchaseOrderUid), selected),
                  c.failures == 0);
    }

    ASSERT_TRUE(services.searched);
    EXPECT_EQ(services.searched->hintText, AppLocalizations::current().purchaseOrdersSearchHintText());
    EXPECT_EQ(services.searched->preset, PurchaseOrderSearchPreset::purchase);
    ASSERT_TRUE(services.searched->isPurchaseOrderSelectable);
    const DateTime today = startOfTodayForReservations();
    struct Selectable {
        const char *name;
        std::optional<DateTime> reserveAfter;
        bool selectable;
    } dates[] = {
        {"no reserve-after date", std::nullopt, true},
        {"a moment before today", today.addSeconds(-1), true},
        {"today", today, false},
        {"later today", clock.nowUtc(), false},
        {"tomorrow", today.addSeconds(24 * 3600), false},
    };
    for (const Selectable &d : dates) {
        SCOPED_TRACE(d.name);
        PurchaseOrder po = *services.chosen;
        po.reserveAfter = d.reserveAfter;
        EXPECT_EQ(services.searched->isPurchaseOrderSelectable(po), d.selectable);
    }
}

} // namespace
