// The processing step in the payment dialog, by keys: cash from the featured tile to the success
// step with one create, and a lost create answer retried from "Payment failed" without a second
// one; the success view's receipt copy, its keys and the way on to the delivery.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "features/payment/payment_method_amount_list_tile_widget.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "features/payment/payment_processing_view.h"
#include "features/orders/order_services.h"
#include "features/service/service_case_services.h"
#include "features/till/till_services.h"
#include "payment_dialog_fixture.h"
#include "support/event_loop.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

using namespace palvik;
using namespace palvik::test;

namespace {

// The receipt copy's and the till's sides of the success view, recorded.
class RecordingCopyServices final : public OrderServices {
public:
    bool printReceipt = true;
    QStringList calls;
    QCoro::Task<> openOrderReceiptPrintOrderView(QWidget *, Order, QString printerUid, OrderPrintTypeENUM type,
                                                 std::optional<QString> receiptUid) override {
        calls << QStringLiteral("print %1 %2 %3").arg(printerUid).arg(int(type)).arg(receiptUid.value_or("-"));
        co_return;
    }
    QCoro::Task<> openOrderReceiptSendToEmailView(QWidget *, Order, OrderEmailTypeENUM type,
                                                  std::optional<QString> receiptUid) override {
        calls << QStringLiteral("email %1 %2").arg(int(type)).arg(receiptUid.value_or("-"));
        co_return;
    }
    bool showPrintReceiptButton(QWidget *, const Order &, std::optional<QString>) override { return printReceipt; }
    bool showPrintGiftcardButton(QWidget *, const Order &) override { return false; }
    QCoro::Task<bool> printOrderAsPdf(QWidget *, Order, std::optional<QString> receiptUid, bool ignoreScope) override {
        calls << QStringLiteral("pdf %1 %2").arg(receiptUid.value_or("-")).arg(ignoreScope);
        co_return true;
    }
};

class RecordingTillServices final : public TillServices {
public:
    QList<AvailablePrintActionENUM> asked;
    QCoro::Task<std::optional<QString>> onSelectPrinterForAction(QWidget *, AvailablePrintActionENUM action,
                                                                 std::optional<PrinterTypeENUM>) override {
        asked << action;
        co_return QStringLiteral("printer-1");
    }
};

// The hand-out block of a sale that billed one case, which it was opened from.
class FakeHandOutBlock final : public ServiceOrderHandOutOffersWidget {
public:
    using ServiceOrderHandOutOffersWidget::ServiceOrderHandOutOffersWidget;
    ServiceOrderHandOutOffer billed{QStringLiteral("case-1"), QStringLiteral("S-1")};
    bool handingOut = false;
    std::optional<ServiceOrderHandOutOffer> shortcutOffer() const override { return billed; }
    bool isHandingOut() const override { return handingOut; }
    std::optional<ServiceOrderHandOutOffer> billedCase(const QString &uid) const override {
        return uid == billed.serviceOrderUid ? std::optional(billed) : std::nullopt;
    }
    void setHandingOut(bool on) {
        handingOut = on;
        Q_EMIT changed();
    }
};

class RecordingServiceCases final : public ServiceCaseServices {
public:
    QStringList calls;
    QPointer<FakeHandOutBlock> block;
    bool serviceOrderSaleOffersHandOut(const Order &, const QString &, bool) override { return true; }
    ServiceOrderHandOutOffersWidget *createServiceOrderHandOutOffersWidget(QWidget *parent,
                                                                           ServiceOrderHandOutOffersArgs args) override {
        calls << QStringLiteral("block ") + args.backToServiceOrderUid.value_or(QStringLiteral("-"));
        block = new FakeHandOutBlock(parent);
        return block;
    }
    QCoro::Task<bool> onHandOutServiceOrder(QWidget *, ServiceOrderHandOutOffer offer) override {
        calls << QStringLiteral("handOut ") + offer.serviceOrderUid;
        co_return true;
    }
    std::optional<QString> serviceOrderUidForSale(const QString &) override { return QStringLiteral("case-1"); }
    void onSaleLeft(const QString &orderUid) override { calls << QStringLiteral("left ") + orderUid; }
    QCoro::Task<> onReturnToServiceOrder(QWidget *, QString uid) override {
        calls << QStringLiteral("return ") + uid;
        co_return;
    }
};

class PaymentProcessingViewTest : public PaymentDialogTest {
protected:
    void SetUp() override {
        PaymentDialogTest::SetUp();
        replacePaymentMethodRequirementsCheck(
            [](QWidget *, const PaymentMethodRequirementsArgs &) -> QCoro::Task<bool> { co_return true; });
    }
    void TearDown() override {
        OrderServices::install(nullptr);
        TillServices::install(nullptr);
        ServiceCaseServices::install(nullptr);
        replacePaymentMethodRequirementsCheck({});
        GlobalBanner::clearBanner();
        PaymentDialogTest::TearDown();
    }
    PaymentMethodsView *methods() const { return dialog() ? dialog()->findChild<PaymentMethodsView *>() : nullptr; }
    PaymentProcessingView *processing() const {
        return dialog() ? dialog()->findChild<PaymentProcessingView *>() : nullptr;
    }
    PaymentFlowStepKind top() const { return stepKind(dialog()->flow()->state().last()); }
    // Types 500 into the cash tile and presses Enter; on a new order unless one was prepared.
    void payCashByKeys(const QString &amount = QStringLiteral("500"), const std::function<void()> &beforeEnter = {}) {
        if (order.orderUid.isEmpty()) order = seedOrder();
        out = open(order, PaymentDialogOptions{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && methods(); }, 5000));
        QTest::qWait(20);
        PaymentMethodAmountListTileWidget *cash = tile("Cash");
        ASSERT_TRUE(cash && tile("Card"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tile("Card")->field()->lineEdit()->hasFocus(); }, 2000));
        keyTap(input(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cash->field()->lineEdit()->hasFocus(); }, 2000));
        cash->field()->lineEdit()->selectAll();
        typeText(input(), amount);
        if (beforeEnter) beforeEnter();
        mark();
        keyTap(input(), Qt::Key_Return);
    }
    PaymentMethodAmountListTileWidget *tile(const QString &name) const {
        for (QWidget *w : methods()->entries())
            if (auto *t = qobject_cast<PaymentMethodAmountListTileWidget *>(w); t && t->paymentMethod().name == name)
                return t;
        return nullptr;
    }
    QStringList labels(QWidget *w) const {
        QStringList texts;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w)) texts << l->text();
        return texts;
    }
    PaymentFlowSettlementCompletedView *completed() const {
        return dialog() ? dialog()->findChild<PaymentFlowSettlementCompletedView *>() : nullptr;
    }
    void payCashToSuccess() {
        payCashByKeys();
        ASSERT_TRUE(QTest::qWaitFor([&] { return completed() && completed()->isVisible(); }, 5000));
        QTest::qWait(30);
    }
    QString doneLabel() const { return completed()->doneButton()->label(); }
    QString orderPath() const {
        return t(QStringLiteral("/stores/") + store() + QStringLiteral("/orders/") + order.orderUid);
    }

    Order order;
    std::shared_ptr<Outcome> out;
};

TEST_F(PaymentProcessingViewTest, CashFromTheTileCreatesOneSettlementAndMovesOnToSuccess) {
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    const QString create = QStringLiteral("POST ") + orderPath() + QStringLiteral("/settlements");
    EXPECT_EQ(linesSinceMark().count(create), 1);
    const QByteArray body = bodySinceMark(create);
    EXPECT_TRUE(body.contains("\"amount\":50000")) << body.toStdString();
    EXPECT_TRUE(body.contains("\"storePaymentMethodUid\":\"dev-payment-cash\"")) << body.toStdString();
    EXPECT_TRUE(linesSinceMark().contains(QStringLiteral("GET ") + orderPath()));
    QTest::qWait(50);
    // Methods, processing and one success step.
    EXPECT_EQ(dialog()->flow()->state().size(), 3);
    EXPECT_EQ(linesSinceMark().count(create), 1);
    saveScreenshot(window.get());
}

TEST_F(PaymentProcessingViewTest, ALostAnswerShowsPaymentFailedAndTryAgainFollowsTheKeptSettlement) {
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return processing() && processing()->cubit().state().settlement.isError(); }, 5000));
    QTest::qWait(30);
    EXPECT_TRUE(labels(processing()).contains(QStringLiteral("Payment failed"))) << labels(processing()).join('|').toStdString();
    saveScreenshot(window.get(), QStringLiteral("payment_failed"));
    // The pop guard lets an error step go; the retry is the focused primary action.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *b = qobject_cast<GlobalButtonBody *>(QApplication::focusWidget());
        return b && b->window() == window.get();
    }, 2000));
    mark();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    EXPECT_EQ(linesSinceMark().value(0), QStringLiteral("GET ") + orderPath());
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("POST ")).size(), 0);
    EXPECT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
}

TEST_F(PaymentProcessingViewTest, TheSuccessViewCountsDownAndCtrlEnterClosesThePaymentAsSettled) {
    payCashToSuccess();
    const QStringList texts = labels(completed());
    EXPECT_TRUE(texts.contains(QStringLiteral("Paid"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("The order was settled")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Does the customer want a receipt?")));
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (30)"));
    saveScreenshot(window.get(), QStringLiteral("settlement_completed"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));
    ASSERT_TRUE(out->result);
    EXPECT_TRUE(out->result->isOrderSettleStateComplete);
}

TEST_F(PaymentProcessingViewTest, TheCountdownExitsOnTheThirtiethTickAndAMoveKeepsItWhileAClickStopsIt) {
    payCashToSuccess();
    clock.advance(1000 * 29);
    runQueuedEvents();
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (1)"));
    EXPECT_FALSE(out->done);
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));
    EXPECT_TRUE(out->result && out->result->isOrderSettleStateComplete);
}

TEST_F(PaymentProcessingViewTest, AMouseMoveKeepsTheCountdownAndAClickStopsItForGood) {
    payCashToSuccess();
    QWidget *view = completed();
    const QPoint centre = view->rect().center();
    QTest::mouseMove(view, centre);
    clock.advance(2000);
    runQueuedEvents();
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (28)"));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window.get(), centre));
    runQueuedEvents();
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished"));
    clock.advance(40000);
    runQueuedEvents();
    EXPECT_FALSE(out->done);
    EXPECT_FALSE(completed()->isDoneCountdownRunning());
}

TEST_F(PaymentProcessingViewTest, APartialSettlementShowsOnlyTheDetailsAndStepsBackAfterTwoSeconds) {
    payCashByKeys(QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed() && completed()->isVisible(); }, 5000));
    EXPECT_FALSE(completed()->isFullySettled());
    EXPECT_FALSE(completed()->doneButton());
    EXPECT_TRUE(labels(completed()).contains(QStringLiteral("The payment was partially settled")));
    clock.advance(1999);
    runQueuedEvents();
    EXPECT_EQ(top(), PaymentFlowStepKind::settlementCompleted);
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::selectPaymentMethod; }, 3000));
    EXPECT_FALSE(out->done);
}

TEST_F(PaymentProcessingViewTest, TheSuccessViewOffersTheReceiptCopyWhoseKeysStopTheCountdown) {
    RecordingCopyServices copy;
    RecordingTillServices till;
    OrderServices::install(&copy);
    TillServices::install(&till);
    payCashToSuccess();
    PaymentFlowSettlementCompletedView *view = completed();
    EXPECT_EQ(view->fixedBindings(), QStringList({ShortcutsHelper::custom(Qt::Key_S, true).label(),
                                                  ShortcutsHelper::defined().print.label()}));
    QStringList buttons;
    for (GlobalButtonBody *b : view->findChildren<GlobalButtonBody *>())
        if (b->isVisibleTo(view)) buttons << b->label();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Send to email"), QStringLiteral("Print (Receipt)"),
                                    QStringLiteral("Print (A4)"), QStringLiteral("Finished (30)")}));
    // The whole order paid: the copy is of the whole order, not of the receipt.
    EXPECT_EQ(view->receiptUid(), std::nullopt);
    saveScreenshot(window.get(), QStringLiteral("settlement_completed_copy"));

    keyTap(input(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return copy.calls.size() == 1; }, 2000));
    EXPECT_EQ(copy.calls.last(), QStringLiteral("email %1 -").arg(int(OrderEmailTypeENUM::receipt)));
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished"));
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return copy.calls.size() == 2; }, 2000));
    EXPECT_EQ(till.asked, QList<AvailablePrintActionENUM>({AvailablePrintActionENUM::receipt}));
    EXPECT_EQ(copy.calls.last(), QStringLiteral("print printer-1 %1 -").arg(int(OrderPrintTypeENUM::receipt)));
    auto *pdf = view->findChild<PrintOrderAsPdfButton *>();
    ASSERT_TRUE(pdf);
    pdf->button()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return copy.calls.size() == 3; }, 2000));
    EXPECT_EQ(copy.calls.last(), QStringLiteral("pdf - 0"));
    EXPECT_FALSE(pdf->isPrinting());
    EXPECT_FALSE(out->done);
}

TEST_F(PaymentProcessingViewTest, WithoutTheCopysPrintButtonThereIsNoCtrlP) {
    RecordingCopyServices copy;
    copy.printReceipt = false;
    RecordingTillServices till;
    OrderServices::install(&copy);
    TillServices::install(&till);
    payCashToSuccess();
    EXPECT_EQ(completed()->fixedBindings(), QStringList({ShortcutsHelper::custom(Qt::Key_S, true).label()}));
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    QTest::qWait(30);
    EXPECT_TRUE(till.asked.isEmpty());
    EXPECT_TRUE(copy.calls.isEmpty());
}

TEST_F(PaymentProcessingViewTest, ADialogOverThePaymentStopsTheCountdownAtTheNextTick) {
    payCashToSuccess();
    clock.advance(1000);
    runQueuedEvents();
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (29)"));
    QPointer<PaymentFlowSettlementCompletedView> view = completed();
    auto *over = new QWidget;
    over->setFixedSize(100, 100);
    host->push(over);
    clock.advance(1000);
    runQueuedEvents();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isDoneCountdownRunning());
    EXPECT_EQ(view->doneButton()->label(), QStringLiteral("Finished"));
}

TEST_F(PaymentProcessingViewTest, OnlyAnOrderWithAPurchaseInAnotherStoreNotDeliveredOffersToGoOnToTheDelivery) {
    payCashToSuccess();
    EXPECT_FALSE(completed()->findChild<GlobalButtonBody *>(QStringLiteral("goToDelivery")));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));

    order = seedOrder();
    backend.tenant().order(order.orderUid)->interStorePurchaseOrder =
        api::InterStorePurchaseOrderResponseSchema{QStringLiteral("po-1"), QStringLiteral("P-1"),
                                                   QStringLiteral("dev-store-3"), QStringLiteral("Other store")};
    payCashToSuccess();
    auto *deliver = completed()->findChild<GlobalButtonBody *>(QStringLiteral("goToDelivery"));
    ASSERT_TRUE(deliver);
    EXPECT_EQ(deliver->label(), QStringLiteral("Go to Delivery"));
    deliver->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));
    ASSERT_TRUE(out->result);
    EXPECT_TRUE(out->result->openDeliverDialog);
    EXPECT_TRUE(out->result->isOrderSettleStateComplete);
}

TEST_F(PaymentProcessingViewTest, AHeldCreateSendsNothingMoreAndTheCloseButtonOpensTheCloseNotice) {
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 3000));
    keyTap(input(), Qt::Key_Return);
    QTest::qWait(30);
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("POST ")).size(), 1);
    ASSERT_TRUE(dialog()->header());
    dialog()->header()->closeButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return host->topRoute() && host->topRoute()->name() == QStringLiteral("PaymentCloseWarningDialog");
    }, 2000));
    saveScreenshot(window.get(), QStringLiteral("payment_held_close_notice"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, 2000));
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    QTest::qWait(30);
    const PaymentFlowStack steps = dialog()->flow()->state();
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const auto &step) { return stepKind(step) == PaymentFlowStepKind::settlementCompleted; }),
              1);
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("POST ")).size(), 1);
    EXPECT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
    EXPECT_FALSE(out->done);
}

TEST_F(PaymentProcessingViewTest, AnOrderNotOpenCreatesNothingAndStepsBackOnce) {
    // Closed elsewhere after the dialog read it.
    payCashByKeys(QStringLiteral("500"),
                  [&] { backend.tenant().order(order.orderUid)->orderState = api::OrderOrderStateENUM::complete; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::selectPaymentMethod; }, 5000))
        << int(top()) << linesSinceMark().join('\n').toStdString();
    QTest::qWait(30);
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("POST ")).size(), 0);
    EXPECT_EQ(dialog()->flow()->state().size(), 1);
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->text(), QStringLiteral("The order is not open and cannot be settled"));
}

TEST_F(PaymentProcessingViewTest, ATerminatedSettlementShowsWhyAndReturnGoesBack) {
    using Step = devbackend::DemoSettlementStep;
    backend.tenant().settlementScript = {
        Step{api::SettlementStateENUM::terminated, api::SettlementStatusENUM::cancelledByUser, {QStringLiteral("Declined")}}};
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return processing() && processing()->cubit().state().isSettlementInProgress(); }, 5000));
    clock.advance(3000);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return processing() && processing()->cubit().state().settlementCompleteOrCancelledRefreshOrderState.isComplete();
    }, 3000));
    QTest::qWait(30);
    const QStringList texts = labels(processing());
    EXPECT_TRUE(texts.contains(QStringLiteral("Payment was canceled"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Payment was cancelled by customer")));
    EXPECT_EQ(top(), PaymentFlowStepKind::processPayment);
    saveScreenshot(window.get(), QStringLiteral("payment_terminated"));
    GlobalButtonBody *back = nullptr;
    for (GlobalButtonBody *b : processing()->findChildren<GlobalButtonBody *>())
        if (b->isVisibleTo(processing()) && b->label() == QStringLiteral("Return")) back = b;
    ASSERT_TRUE(back);
    back->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::selectPaymentMethod; }, 3000));
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("POST ")).size(), 1);
}

TEST_F(PaymentProcessingViewTest, ACancelledStatusWhileInProgressNeverShowsTheSuccessView) {
    using Step = devbackend::DemoSettlementStep;
    backend.tenant().settlementScript = {
        Step{api::SettlementStateENUM::inProgress, api::SettlementStatusENUM::cancelledByUser, {}}};
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return processing() && processing()->cubit().state().isSettlementInProgress(); }, 5000));
    clock.advance(3000);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return processing()->cubit().state().settlementCompleteOrCancelledRefreshOrderState.isComplete();
    }, 3000));
    for (int i = 0; i < 3; ++i) {
        clock.advance(3000);
        QTest::qWait(30);
    }
    EXPECT_EQ(top(), PaymentFlowStepKind::processPayment);
    EXPECT_FALSE(completed());
    const QString polls = QStringLiteral("GET ") + orderPath() + QStringLiteral("/settlements/");
    int count = 0;
    for (const QString &line : linesSinceMark())
        if (line.startsWith(polls)) ++count;
    EXPECT_EQ(count, 1) << linesSinceMark().join('\n').toStdString();
}

TEST_F(PaymentProcessingViewTest, AKeyPressStopsTheCountdownButARepeatDoesNot) {
    payCashToSuccess();
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
    QApplication::sendEvent(target, &repeat);
    runQueuedEvents();
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (30)"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(target, &press);
    runQueuedEvents();
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished"));
    EXPECT_FALSE(completed()->isDoneCountdownRunning());
}

TEST_F(PaymentProcessingViewTest, AWheelAnywhereStopsTheCountdown) {
    payCashToSuccess();
    QWidget *view = completed();
    const QPoint at = view->mapTo(window.get(), view->rect().center());
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &wheel);
    runQueuedEvents();
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished"));
    EXPECT_FALSE(completed()->isDoneCountdownRunning());
}

TEST_F(PaymentProcessingViewTest, ACancelLeavingTheSettlementRunningAsksToForceFourSecondsLater) {
    using Step = devbackend::DemoSettlementStep;
    backend.tenant().settlementScript = QList<Step>(20, Step{});
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return processing() && processing()->cubit().state().isSettlementInProgress() && processing()->cancelButton();
    }, 5000));
    const api::SettlementResponseSchema kept = backend.tenant().order(order.orderUid)->settlements.last();
    const QString deletePath = QStringLiteral("DELETE ") + orderPath() + QStringLiteral("/settlements/") + kept.settlementUid;
    const auto shownWithKept = [&] {
        const auto &read = processing()->cubit().state().order;
        return read.isComplete() && std::any_of(read.value().settlements.begin(), read.value().settlements.end(),
                                                [&](const auto &s) { return s.settlementUid == kept.settlementUid; });
    };
    ASSERT_TRUE(QTest::qWaitFor(shownWithKept, 3000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesSinceMark().contains(deletePath + QStringLiteral("?forceDelete=false")); }, 3000));
    // The order read after the delete is in, so the wait for the force question runs from here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownWithKept(); }, 3000));
    // The backend took the delete, but the terminal runs on.
    backend.tenant().order(order.orderUid)->settlements << kept;
    backend.tenant().scriptedSettlements[kept.settlementUid] = QList<Step>(20, Step{});
    const auto question = [&]() -> GlobalConfirmDialog * {
        return host->topRoute() ? qobject_cast<GlobalConfirmDialog *>(host->topRoute()->content()) : nullptr;
    };
    clock.advance(3999);
    QTest::qWait(30);
    EXPECT_FALSE(question());
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 3000));
    QStringList texts;
    for (QLabel *l : question()->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("The payment fails to cancel. Do you want to force canceling")))
        << texts.join('|').toStdString();
    saveScreenshot(window.get(), QStringLiteral("payment_force_question"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesSinceMark().contains(deletePath + QStringLiteral("?forceDelete=true")); }, 3000));
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("DELETE ")).size(), 2);
}

TEST_F(PaymentProcessingViewTest, AFailedCancelOnThePaymentPageAsksFirstWithCancelFocused) {
    api::AvailableOrderPaymentMethodResponseSchema page;
    page.storePaymentMethodUid = QStringLiteral("dev-payment-checkout");
    page.paymentCode = api::PaymentMethodCodeENUM::dinteroCheckout;
    page.settlementCode = QStringLiteral("DINTERO_CHECKOUT");
    page.name = QStringLiteral("Payment page");
    page.description = page.name;
    page.receiptText = page.name;
    page.position = 0;
    page.visibility = api::PaymentMethodVisibilityENUM::featured;
    page.presentation.selectable = true;
    backend.tenant().paymentMethods.prepend(page);
    backend.tenant().settlementScript = QList<devbackend::DemoSettlementStep>(20, devbackend::DemoSettlementStep{});
    order = seedOrder();
    out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && methods() && tile("Payment page"); }, 5000));
    QTest::qWait(20);
    // Featured first, so it has the focus.
    PaymentMethodAmountListTileWidget *tilePage = tile("Payment page");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tilePage->field()->lineEdit()->hasFocus(); }, 2000));
    tilePage->field()->lineEdit()->selectAll();
    typeText(input(), QStringLiteral("100"));
    mark();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return processing() && processing()->cubit().state().isSettlementInProgress() && processing()->cancelButton();
    }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return labels(processing()).contains(QStringLiteral("The customer is paying on the payment page"));
    }, 2000)) << labels(processing()).join('|').toStdString();
    backend.failNext("DELETE", "/tenants/{t}/stores/{s}/orders/{o}/settlements/{u}", 500, "ErrInternal", "down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    const auto question = [&]() -> GlobalConfirmDialog * {
        return host->topRoute() && host->topRoute()->isPending()
                   ? qobject_cast<GlobalConfirmDialog *>(host->topRoute()->content())
                   : nullptr;
    };
    // The customer's page is cancelled only once the cashier confirms it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 3000));
    QPointer<GlobalConfirmDialog> first = question();
    EXPECT_TRUE(labels(first).contains(QStringLiteral("Cancel the customer's payment?"))) << labels(first).join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->cancelButton()->hasFocus(); }, 2000));
    EXPECT_TRUE(linesSinceMark().filter(QStringLiteral("DELETE ")).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("payment_page_cancel_question"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr && question() != first.data(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return question()->cancelButton()->hasFocus(); }, 2000));
    // Nothing forced before the answer.
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("DELETE ")).size(), 1);
    EXPECT_TRUE(linesSinceMark().filter(QStringLiteral("DELETE ")).first().endsWith(QStringLiteral("?forceDelete=false")));
    saveScreenshot(window.get(), QStringLiteral("payment_page_force_question"));
}

TEST_F(PaymentProcessingViewTest, TheCaseIsHandedOutByCtrlUAndCtrlJGoesBackToItOnceAfterTheDialogClosed) {
    RecordingServiceCases cases;
    ServiceCaseServices::install(&cases);
    payCashToSuccess();
    ASSERT_TRUE(cases.block);
    EXPECT_EQ(cases.calls, QStringList({QStringLiteral("block case-1")}));
    // No way back while a case is being handed out, and the dialog holds on.
    cases.block->setHandingOut(true);
    EXPECT_TRUE(dialog()->flow()->isHandOutInProgress());
    keyTap(input(), Qt::Key_J, Qt::ControlModifier);
    QTest::qWait(30);
    EXPECT_FALSE(out->done);
    cases.block->setHandingOut(false);
    EXPECT_FALSE(dialog()->flow()->isHandOutInProgress());
    keyTap(input(), Qt::Key_U, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cases.calls.contains(QStringLiteral("handOut case-1")); }, 2000));
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished"));
    keyTap(input(), Qt::Key_J, Qt::ControlModifier);
    keyTap(input(), Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cases.calls.contains(QStringLiteral("return case-1")); }, 3000))
        << out->done << cases.calls.join('|').toStdString();
    QTest::qWait(30);
    EXPECT_TRUE(out->done);
    EXPECT_EQ(cases.calls, QStringList({QStringLiteral("block case-1"), QStringLiteral("handOut case-1"),
                                        QStringLiteral("left ") + order.orderUid, QStringLiteral("return case-1")}));
}

// What the title asks, and whether the receipt may be sent and printed, by the kind of payment.
struct TitleCase {
    bool invoicePayment;
    bool completeInvoice;
    bool sentExternally;
    const char *title;
    bool receiptActions;
};

class SettlementCompletedTitleTest : public ::testing::TestWithParam<TitleCase> {
protected:
    LocalizationScope english{Locale(QStringLiteral("en"))};
};

TEST_P(SettlementCompletedTitleTest, TitleAndReceiptActions) {
    const TitleCase c = GetParam();
    EXPECT_EQ(PaymentFlowSettlementCompletedView::orderSettledTitle(c.invoicePayment, c.completeInvoice, c.sentExternally),
              QString::fromUtf8(c.title));
    EXPECT_EQ(PaymentFlowSettlementCompletedView::enablesReceiptActions(c.invoicePayment, c.completeInvoice,
                                                                        c.sentExternally),
              c.receiptActions);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SettlementCompletedTitleTest,
    ::testing::Values(TitleCase{true, true, true, "Does the customer want a receipt for the payment?", true},
                      TitleCase{false, false, true, "Does the customer want a receipt?", true},
                      TitleCase{false, false, false, "Does the customer want a receipt?", true},
                      TitleCase{false, true, true, "Invoice is sent via external system", false},
                      TitleCase{false, true, false, "Does the customer want the invoice?", true}));

} // namespace
