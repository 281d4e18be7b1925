// The sale state holder's start, restore of the till's last order and order lifecycle, over the
// real repositories against the stand-in backend.
#include "app/sale_cubit_fixture.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "features/sale/start_unawaited.h"

#include <QWidget>

using namespace palvik;
using namespace palvik::test;

namespace {

class SaleLifecycleTest : public SaleCubitFixture {
protected:
    // An open order on the stand-in that the till worked on last.
    Order lastOrder(int lines = 2) {
        Order order = orderWith(lines);
        backend.tenant().lastOrderUid = order.orderUid;
        return order;
    }
    api::ReceiptResponseSchema receipt(const Order &order, const QString &uid, api::ReceiptStateENUM state) {
        api::ReceiptResponseSchema r;
        r.orderReceiptUid = uid;
        r.orderUid = order.orderUid;
        r.orderNumber = order.orderNumber;
        r.storeUid = order.storeUid;
        r.settleState = state;
        return r;
    }
    bool started() {
        return QTest::qWaitFor([&] { return !sale->state().initState.isInProgress(); }, 5000);
    }
};

TEST_F(SaleLifecycleTest, ATillWithoutALastOrderStartsEmptyWithoutAnyOrderCall) {
    startWith();
    const qsizetype from = mark();
    runTask(sale->onInit());
    ASSERT_TRUE(started());
    const SaleState &s = sale->state();
    EXPECT_TRUE(s.initState.isComplete());
    EXPECT_TRUE(s.deviceInfo.isComplete());
    EXPECT_TRUE(s.deliveryProviders.isComplete());
    EXPECT_FALSE(s.order.data.has_value());
    for (const QString &line : linesSince(from)) EXPECT_FALSE(line.contains("/orders")) << line.toStdString();
}

TEST_F(SaleLifecycleTest, TheLastOpenOrderIsRestoredWithItsReads) {
    const Order order = lastOrder();
    startWith();
    const qsizetype from = mark();
    runTask(sale->onInit());
    ASSERT_TRUE(started());
    const SaleState &s = sale->state();
    ASSERT_TRUE(s.initState.isComplete());
    ASSERT_TRUE(s.order.data.has_value());
    EXPECT_EQ(s.order.data->orderUid, order.orderUid);
    EXPECT_EQ(s.order.data->items.size(), 2);
    EXPECT_TRUE(s.deviceInfo.isComplete());
    EXPECT_TRUE(s.deliveries.isComplete());
    EXPECT_TRUE(s.additionalNotes.isComplete());
    EXPECT_TRUE(s.paymentMethods.isComplete());
    EXPECT_FALSE(s.paymentMethods.value().isEmpty());
    const QStringList lines = linesSince(from);
    EXPECT_TRUE(lines.contains("GET /tenants/" + tenant() + "/orders/" + order.orderUid)) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains("receipts")) << "an order without receipts searches none";
}

TEST_F(SaleLifecycleTest, ALastOrderThatIsNoLongerOpenIsNotRestored) {
    const Order order = lastOrder();
    runTask(orders().changeOrderStatus(order.orderUid, OrderChangeStatusENUM::parked, store(), tenant()));
    startWith();
    const qsizetype from = mark();
    runTask(sale->onInit());
    ASSERT_TRUE(started());
    EXPECT_TRUE(sale->state().initState.isComplete());
    EXPECT_TRUE(sale->state().deviceInfo.isComplete());
    EXPECT_FALSE(sale->state().order.data.has_value());
    QStringList orderCalls;
    for (const QString &line : linesSince(from))
        if (line.contains("/orders")) orderCalls << line;
    EXPECT_EQ(orderCalls, QStringList{"GET /tenants/" + tenant() + "/orders/" + order.orderUid});
}

TEST_F(SaleLifecycleTest, AReceiptNotStartedIsDeletedAndOneInProgressIsHandedOnOnce) {
    Order order = lastOrder();
    api::OrderResponseSchema *stored = backend.tenant().order(order.orderUid);
    stored->items[0].orderReceiptUid = "R1";
    stored->items[1].orderReceiptUid = "R2";
    backend.tenant().receipts << receipt(order, "R1", api::ReceiptStateENUM::notStarted)
                              << receipt(order, "R2", api::ReceiptStateENUM::inProgress);
    startWith();
    const qsizetype from = mark();
    runTask(sale->onInit());
    ASSERT_TRUE(started());
    const QStringList lines = linesSince(from);
    const qsizetype deleted = lines.indexOf(QString("DELETE ") + storePath("/receipts/R1"));
    ASSERT_GE(deleted, 0) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.mid(deleted).contains(QString("GET ") + storePath("/orders/" + order.orderUid)));
    EXPECT_EQ(backend.tenant().receipt("R1"), nullptr);
    // The order read again no longer names the deleted receipt.
    ASSERT_TRUE(sale->state().order.data.has_value());
    EXPECT_EQ(sale->state().order.data->uniqueReceiptUids(), QList<QString>{"R2"});
    int withReceipt = 0;
    for (const SaleState &s : states)
        if (s.receiptWithSettlementsInProgress) {
            ++withReceipt;
            EXPECT_EQ(s.receiptWithSettlementsInProgress->orderReceiptUid, "R2");
        }
    EXPECT_EQ(withReceipt, 1);
}

TEST_F(SaleLifecycleTest, AFailedDeliveryProviderReadFailsTheStartWithTheBackendsMessage) {
    lastOrder();
    startWith();
    backend.failNext("GET", "/tenants/{t}/delivery-providers", 500, "ErrInternal", "Providers are down");
    runTask(sale->onInit());
    const SaleState &s = sale->state();
    EXPECT_EQ(s.initState.error, std::optional<QString>("Providers are down"));
    EXPECT_EQ(s.order.error, std::optional<QString>("Providers are down"));
    EXPECT_EQ(s.deliveries.error, std::optional<QString>("Providers are down"));
    EXPECT_TRUE(s.deviceInfo.isInProgress());
}

TEST_F(SaleLifecycleTest, ParkedAndConfirmedOrdersAreOpenedAgainAndRemembered) {
    startWith();
    for (auto [status, before] : {std::pair{OrderChangeStatusENUM::parked, OrderOrderStateENUM::parked},
                                  std::pair{OrderChangeStatusENUM::confirmed, OrderOrderStateENUM::confirmed}}) {
        Order order = orderWith(1);
        runTask(orders().changeOrderStatus(order.orderUid, status, store(), tenant()));
        open(order);
        EXPECT_EQ(sale->state().order.data->orderState, OrderOrderStateENUM::open);
        EXPECT_EQ(sale->state().orderStateBeforeSale, std::optional(before));
        EXPECT_EQ(sale->state().orderShouldBeConfirmedNotParked(), before == OrderOrderStateENUM::confirmed);
    }
}

TEST_F(SaleLifecycleTest, AnUpdateForAnotherOrderLeavesTheOpenOneAsItIs) {
    startWith();
    const Order shown = orderWith(2);
    open(shown);
    Order other = orderWith(1);
    runTask(sale->onUpdateOrder(other));
    ASSERT_TRUE(sale->state().order.data.has_value());
    EXPECT_EQ(sale->state().order.data->orderUid, shown.orderUid);
    EXPECT_EQ(sale->state().order.data->items.size(), 2);
}

TEST_F(SaleLifecycleTest, DeleteTurnsReturnModeOffAndConfirmKeepsIt) {
    startWith();
    open(orderWith(1));
    sale->onReturnModeSet(true);
    runTask(sale->onOrderConfirmed());
    EXPECT_TRUE(sale->state().returnMode);
    EXPECT_FALSE(sale->state().order.data.has_value());

    const Order second = orderWith(1);
    runTask(sale->onOpenOrder(OpenOrderArgs{.orderUid = second.orderUid, .storeUid = store(), .returnMode = true}));
    ASSERT_TRUE(sale->state().returnMode);
    runTask(sale->onOrderDeleted());
    EXPECT_FALSE(sale->state().returnMode);
    ASSERT_TRUE(states.last().orderDeleteState.isComplete());
    EXPECT_EQ(states.last().orderDeleteState.data, std::optional(second.orderNumber));
    EXPECT_EQ(backend.tenant().order(second.orderUid), nullptr);
}

TEST_F(SaleLifecycleTest, TheVatFreeSwitchIsUsedOnceByTheNextOrder) {
    startWith();
    sale->onCreateNextVatFreeToggled();
    sale->onCreateNextVatFreeToggled();
    EXPECT_FALSE(sale->state().createNextAsVatFree);
    runTask(sale->onCreateNewOrder(false, true));
    ASSERT_TRUE(sale->state().order.data.has_value());
    EXPECT_TRUE(sale->state().order.data->vatFree);
    EXPECT_FALSE(sale->state().createNextAsVatFree);
    EXPECT_EQ(lastBody("POST", storePath("/orders"))["vatFree"], true);
}

TEST_F(SaleLifecycleTest, AnOfferBecomesAnOrderWithTheSuccessText) {
    startWith();
    open(orderWith(1));
    runTask(sale->onOfferValidUntilDateUpdated(DateTime::fromMicrosecondsSinceEpoch(1766048400000000LL, false)));
    const SaleState *dated = lastWhere([](const SaleState &s) { return s.offerValidUntilDateUpdateState.isComplete(); });
    ASSERT_NE(dated, nullptr);
    EXPECT_EQ(dated->offerValidUntilDateUpdateState.data, std::optional<QString>("Expiration date was changed to 18.12.2025 10:00"));
    // The end of that local day, as UTC.
    EXPECT_EQ(lastBody("PUT", "/orders/" + sale->state().order.data->orderUid)["validUntil"], "2025-12-18T22:59:59.000Z");
    EXPECT_EQ(sale->state().order.data->type, OrderTypeENUM::offer);
    runTask(sale->onChangeTypeToOrder());
    const SaleState *changed = lastWhere([](const SaleState &s) { return s.orderChangeTypeToOrderState.isComplete(); });
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->orderChangeTypeToOrderState.data, std::optional<QString>("Changed from offer to order"));
    EXPECT_EQ(sale->state().order.data->type, OrderTypeENUM::order);
}

QCoro::Task<> failing() {
    throw std::runtime_error("lost");
    co_return;
}

TEST_F(SaleLifecycleTest, AnEscapingErrorIsReportedOnceAndShownOnceFromAScreen) {
    startUnawaited(failing());
    ASSERT_EQ(crashes.reports().size(), 1);

    QWidget window;
    window.resize(800, 600);
    window.show();
    GlobalBanner::init(&window);
    auto *screen = new QWidget(&window);
    startUnawaited(failing(), screen);
    ASSERT_EQ(crashes.reports().size(), 2);
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), "Something went wrong");
    GlobalBanner::clearBanner();
}

} // namespace
