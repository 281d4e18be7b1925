// The purchase order choice of an order's reserved lines and its dialog, and the take-over
// question for an order open on a till, against the stand-in with keys sent to the window.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/list/global_list_item.h"
#include "features/orders/order_open_already_open/order_open_already_open_cubit.h"
#include "features/orders/order_open_already_open/order_open_already_open_dialog.h"
#include "features/orders/order_selection_dialog.h"
#include "order_search_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

OrderItem line(const QString &name, SalesReservationTypeENUM type, qint64 reserved, const QString &poUid,
               const QString &poNumber) {
    OrderItem item;
    item.orderItemUid = name + poUid;
    item.name = name;
    item.reservationType = type;
    item.quantityReserved = reserved;
    if (!poUid.isEmpty()) {
        SalesReservationPurchaseOrder po;
        po.purchaseOrderUid = poUid;
        po.purchaseOrderNumber = poNumber;
        item.reservationDetails.purchaseOrder = po;
    }
    return item;
}

TEST(OrderPurchaseOrderSelection, WhichLinesCountAndHowTheyGroup) {
    using T = SalesReservationTypeENUM;
    OrderItem received = line("Received", T::warehouse, 100, "po-3", "P3");
    received.reservationDetails.receivement = SalesReservationReceivement{};
    received.reservationDetails.receivement->receivedAt = DateTime::fromMicrosecondsSinceEpoch(1, true);
    struct Case {
        const char *name;
        OrderItem item;
        bool counts;
    } cases[] = {
        {"on a purchase order", line("A", T::purchaseorder, 100, "po-1", "P1"), true},
        {"on a confirmed purchase order", line("A", T::purchaseOrderConfirmed, 100, "po-1", "P1"), true},
        {"nothing reserved", line("A", T::purchaseorder, 0, "po-1", "P1"), false},
        {"a purchase order without a number", line("A", T::purchaseorder, 100, "po-1", ""), false},
        {"a warehouse line received from a purchase order", received, true},
        {"a warehouse line not received", line("A", T::warehouse, 100, "po-1", "P1"), false},
        {"a purchase request", line("A", T::requestPurchaseorder, 100, "po-1", "P1"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderPurchaseOrderSelectionDialog::purchaseOrderReservationForOrderItem(c.item).has_value(), c.counts);
    }

    Order order;
    order.items = {line("Sofa", T::purchaseorder, 100, "po-2", "P2"), line("Lamp", T::warehouse, 100, "", ""),
                   line("Chair", T::purchaseorder, 100, "po-1", "P1"), line("Sofa", T::purchaseorder, 200, "po-2", "P2"),
                   line("Table", T::purchaseOrderConfirmed, 100, "po-2", "P2")};
    const QList<PurchaseOrderSelectionEntry> entries = OrderPurchaseOrderSelectionDialog::purchaseOrderReservations(order);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].purchaseOrder.purchaseOrderNumber, "P2");
    EXPECT_EQ(entries[0].items.size(), 3);
    EXPECT_EQ(OrderPurchaseOrderSelectionDialog::formatPurchaseOrderItemNames(entries[0]), "Sofa, Table");
    EXPECT_EQ(entries[1].purchaseOrder.purchaseOrderNumber, "P1");
    EXPECT_TRUE(OrderPurchaseOrderSelectionDialog::hasAvailablePurchaseOrders(order));
    order.items = {line("Lamp", T::warehouse, 100, "", "")};
    EXPECT_FALSE(OrderPurchaseOrderSelectionDialog::hasAvailablePurchaseOrders(order));
}

class OrderDialogsTest : public OrderScreensFixture {
protected:
    template <typename T> struct Answer {
        bool done = false;
        std::optional<T> value;
    };
    template <typename T> static QCoro::Task<> keep(QCoro::Task<std::optional<T>> task, Answer<T> *answer) {
        answer->value = co_await std::move(task);
        answer->done = true;
    }
    QList<devbackend::BackendRequest> tillReads() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "GET" && r.path.contains("/tills/")) out << r;
        return out;
    }
    Order openOrder(const QString &tillUid) {
        Order order;
        order.orderUid = "order-open";
        order.orderNumber = "9001";
        order.storeUid = backend.script().storeUid;
        order.orderState = OrderOrderStateENUM::open;
        order.tillUid = tillUid;
        return order;
    }
    QLabel *tillLine(Route *route) {
        auto *body = route->content()->findChild<OrderOpenAlreadyOpenBody *>();
        return body ? body->tillLine() : nullptr;
    }
};

TEST_F(OrderDialogsTest, OnePurchaseOrderAnswersAtOnceAndSeveralAreChosenFrom) {
    using T = SalesReservationTypeENUM;
    Order one;
    one.items = {line("Sofa", T::purchaseorder, 100, "po-2", "P2"), line("Table", T::purchaseorder, 100, "po-2", "P2")};
    Answer<SalesReservationPurchaseOrder> direct;
    keep(OrderPurchaseOrderSelectionDialog::open(host->page(), one), &direct);
    ASSERT_TRUE(direct.done);
    ASSERT_TRUE(direct.value);
    EXPECT_EQ(direct.value->purchaseOrderNumber, "P2");
    EXPECT_EQ(topRoute(), nullptr);

    Order two = one;
    two.items << line("Chair", T::purchaseorder, 100, "po-1", "P1");
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose);
        Answer<SalesReservationPurchaseOrder> answer;
        keep(OrderPurchaseOrderSelectionDialog::open(host->page(), two), &answer);
        Route *route = waitForRoute("OrderPurchaseOrderSelectionDialog");
        ASSERT_TRUE(route);
        QStringList texts;
        for (QLabel *l : route->content()->findChildren<QLabel *>()) texts << l->text();
        EXPECT_TRUE(texts.contains("Purchase orders")) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("Sofa, Table")) << texts.join('|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<GlobalListItem *>(QApplication::focusWidget()); }, 2000));
        if (choose) {
            saveScreenshot(window.get(), "OrderPurchaseOrderSelectionDialog");
            keyTap(input(), Qt::Key_Down);
            keyTap(input(), Qt::Key_Return);
        } else {
            keyTap(input(), Qt::Key_Escape);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
        settle();
        if (choose) {
            ASSERT_TRUE(answer.value);
            EXPECT_EQ(answer.value->purchaseOrderNumber, "P1");
        } else {
            EXPECT_FALSE(answer.value);
        }
    }
}

TEST_F(OrderDialogsTest, TheTakeOverQuestionNamesTheTillInBold) {
    backend.script().tillName = "Front";
    backend.script().tillNumber = 2;
    Answer<bool> answer;
    keep(OrderOpenAlreadyOpenDialog::open(host->page(), openOrder(backend.script().tillUid)), &answer);
    Route *route = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(route);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tillLine(route) && tillLine(route)->text() == "(Front, 2)"; }, 5000));
    EXPECT_EQ(tillLine(route)->font().weight(), QFont::Bold);
    ASSERT_EQ(tillReads().size(), 1);
    EXPECT_EQ(tillReads()[0].path, "/tenants/dev-tenant-1/stores/dev-store-1/tills/dev-till-1");
    QStringList texts;
    for (QLabel *l : route->content()->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Order is already open!"));
    EXPECT_TRUE(texts.contains("Are you sure that you want to take over?"));
    saveScreenshot(window.get(), "OrderOpenAlreadyOpenDialog");
    // Declining answers false.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
    EXPECT_EQ(answer.value, std::optional<bool>(false));
    EXPECT_EQ(bannerText(), QString());
}

TEST_F(OrderDialogsTest, WithoutATillNothingIsReadAndAFailedReadShowsTheRedLineAndOneBanner) {
    {
        Answer<bool> answer;
        keep(OrderOpenAlreadyOpenDialog::open(host->page(), openOrder("")), &answer);
        Route *route = waitForRoute("GlobalConfirmDialog");
        ASSERT_TRUE(route);
        QTest::qWait(50);
        EXPECT_TRUE(tillReads().isEmpty());
        EXPECT_EQ(tillLine(route)->text(), "");
        auto *dialog = qobject_cast<GlobalConfirmDialog *>(route->content());
        ASSERT_TRUE(dialog);
        dialog->onConfirmPressed();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
        EXPECT_EQ(answer.value, std::optional<bool>(true));
        settle();
    }
    backend.failNext("GET", "/tenants/{t}/stores/{s}/tills/{till}", 503, "ErrDown", "Till service down");
    Answer<bool> answer;
    keep(OrderOpenAlreadyOpenDialog::open(host->page(), openOrder(backend.script().tillUid)), &answer);
    Route *route = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(route);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tillLine(route)->text() == "(Unable to get which till)"; }, 5000));
    EXPECT_EQ(bannerText(), "Till service down");
    EXPECT_NE(tillLine(route)->palette().color(QPalette::WindowText), QColor(Qt::black));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
}

TEST_F(OrderDialogsTest, ATillAnswerAfterTheQuestionClosedChangesNothing) {
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/stores/{s}/tills/{till}");
    Answer<bool> answer;
    keep(OrderOpenAlreadyOpenDialog::open(host->page(), openOrder(backend.script().tillUid)), &answer);
    Route *route = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(route);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
    settle();
    held.release();
    QTest::qWait(50);
    settle();
    EXPECT_EQ(answer.value, std::optional<bool>(false));
    EXPECT_EQ(bannerText(), QString());
    EXPECT_EQ(topRoute(), nullptr);
}

} // namespace
