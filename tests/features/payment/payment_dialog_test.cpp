// The payment dialog in a shown window over the stand-in, driven by keys: loading, the backend's
// error with "Try again", the kept receipt after a lost answer, the frame's size, the held gross
// profit keys and leaving by Escape.
#include "features/payment/order_payment_cubit.h"
#include "payment_dialog_fixture.h"
#include "support/event_loop.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

using namespace palvik;
using namespace palvik::test;

namespace {

TEST_F(PaymentDialogTest, AFailedOrderReadShowsTheBackendsMessageAndTryAgainLoadsFromTheStatus) {
    const Order order = seedOrder();
    const QString orderPath = t("/stores/" + store() + "/orders/" + order.orderUid);
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 404, "ErrOrderNotFound", "The order is gone");
    devbackend::HeldAnswer status = backend.holdNext("GET", "/tenants/{t}/stores/{s}/orders/{o}/status");
    auto out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.caught(); }, 3000));
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(dialog()->isLoaded());
    saveScreenshot(window.get(), "payment_dialog_loading");
    status.release();

    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog()->payment().state().initState.isError(); }, 3000));
    runQueuedEvents();
    QStringList texts;
    for (QLabel *label : dialog()->findChildren<QLabel *>())
        if (label->isVisible()) texts << label->text();
    EXPECT_TRUE(texts.contains("The order is gone")) << texts.join('|').toStdString();
    saveScreenshot(window.get(), "payment_dialog_error");

    mark();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(); }, 5000));
    ASSERT_FALSE(linesSinceMark().isEmpty());
    EXPECT_EQ(linesSinceMark().first(), "GET " + orderPath + "/status");
    runQueuedEvents();
    saveScreenshot(window.get(), "payment_dialog_loaded");

    // 80 % of the window each way, the order panel beside the steps.
    const QRect frame = dialog()->geometry();
    EXPECT_NEAR(frame.width(), host->width() * 0.8, 2);
    EXPECT_NEAR(frame.height(), host->height() * 0.8, 2);
    EXPECT_TRUE(dialog()->orderPanel());
    EXPECT_EQ(dialog()->header()->title()->text().contains("Choose payment method"), true);
}

TEST_F(PaymentDialogTest, TryAgainAfterALostReceiptAnswerHoldsTheKeptReceipt) {
    const Order order = seedOrder();
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/receipts");
    auto out = open(order, linesOf(order, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->payment().state().initState.isError(); }, 5000));
    ASSERT_EQ(backend.tenant().receipts.size(), 1);
    mark();
    // The error view takes the focus a moment after it shows.
    QTest::qWait(100);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(); }, 5000));
    EXPECT_TRUE(linesSinceMark().contains("GET " + t("/orders/" + order.orderUid + "/receipts")));
    EXPECT_FALSE(linesSinceMark().contains("POST " + t("/stores/" + deviceStore + "/receipts")));
    EXPECT_EQ(backend.appliedWrites("createReceiptOnOrder"), 1);
    ASSERT_TRUE(dialog()->session().data().orderReceipt);
    EXPECT_EQ(dialog()->session().data().orderReceipt->orderReceiptUid, backend.tenant().receipts.first().orderReceiptUid);
}

TEST_F(PaymentDialogTest, AnInvoicePaymentIsNarrowWithoutTheOrderPanel) {
    const Order order = seedOrder();
    PaymentDialogOptions invoice;
    invoice.type = PaymentTypeENUM::invoicePayment;
    invoice.settlement = Settlement{};
    auto out = open(order, invoice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(); }, 5000));
    runQueuedEvents();
    EXPECT_NEAR(dialog()->geometry().width(), host->width() * 0.4, 2);
    EXPECT_FALSE(dialog()->orderPanel());
}

TEST_F(PaymentDialogTest, HeldCtrlShiftMShowsGrossProfitUntilShiftIsReleasedAndEscapeLeaves) {
    const Order order = seedOrder();
    auto out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(); }, 5000));
    runQueuedEvents();
    OrderPaymentCubit &payment = dialog()->payment();
    keyDown(input(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(input(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    keyDown(input(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, "M");
    EXPECT_TRUE(payment.state().showGrossProfit);
    keyUp(input(), Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_FALSE(payment.state().showGrossProfit);
    keyUp(input(), Qt::Key_M, Qt::ControlModifier);
    keyUp(input(), Qt::Key_Control);

    // A click beside the dialog leaves it open; Escape on the method choice leaves the payment.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    runQueuedEvents();
    ASSERT_TRUE(dialog());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));
    EXPECT_EQ(out->result, (OrderPaymentModalResult{false, false, false}));
}

} // namespace
