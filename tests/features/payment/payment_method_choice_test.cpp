// The method choice and the order panel in the payment dialog over the stand-in, by keys: the
// blocks in order with the focus on the first featured method, a typed amount handed to the flow,
// a declined requirement check, the close notice, and removing a payment with its faults.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/orders/global_order_settlements_section_widget.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_close_warning_dialog.h"
#include "features/payment/payment_method_amount_list_tile_widget.h"
#include "features/payment/payment_method_list_tile.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_order_view_widget.h"
#include "features/payment/payment_session_repository.h"
#include "payment_dialog_fixture.h"
#include "support/event_loop.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace palvik;
using namespace palvik::test;

namespace {

class PaymentMethodChoiceTest : public PaymentDialogTest {
protected:
    void TearDown() override {
        replacePaymentMethodRequirementsCheck({});
        GlobalBanner::clearBanner();
        PaymentDialogTest::TearDown();
    }
    PaymentMethodsView *methods() const { return dialog() ? dialog()->findChild<PaymentMethodsView *>() : nullptr; }
    PaymentOrderViewWidget *panel() const { return dialog() ? dialog()->findChild<PaymentOrderViewWidget *>() : nullptr; }
    // Opens the dialog on the whole order and waits for the method list.
    void openOnMethods(const Order &order) {
        out = open(order, PaymentDialogOptions{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && methods(); }, 5000));
        runQueuedEvents();
    }
    PaymentMethodAmountListTileWidget *amountTile(const QString &name) const {
        for (QWidget *w : methods()->entries())
            if (auto *tile = qobject_cast<PaymentMethodAmountListTileWidget *>(w); tile && tile->paymentMethod().name == name)
                return tile;
        return nullptr;
    }
    QStringList settlementNames() const {
        QStringList names;
        if (panel() && panel()->settlementsSection())
            for (OrderSettlementRowWidget *row : panel()->settlementsSection()->rows())
                names << row->entry().settlement.settlementName;
        return names;
    }
    // A cash payment of 10,00 on the order, so that it is partially settled.
    Order withCashPayment(const Order &order) {
        OrderSettlementCreate cash;
        cash.amount = 1000;
        cash.storePaymentMethodUid = QStringLiteral("dev-payment-cash");
        runTask(orders->createOrderSettlement(cash, order.orderUid, store(), tenant()));
        return runTask(orders->getOrder(order.orderUid, store(), tenant()));
    }
    QString bannerText() const {
        BannerWidget *banner = GlobalBanner::instance().currentBanner();
        return banner ? banner->text() : QString();
    }

    std::shared_ptr<Outcome> out;
};

TEST_F(PaymentMethodChoiceTest, FeaturedByPositionThenTheDividerThenListedWithTheFocusOnTheFirst) {
    openOnMethods(seedOrder());
    QStringList shown;
    for (QWidget *w : methods()->entries()) {
        if (auto *tile = qobject_cast<PaymentMethodAmountListTileWidget *>(w))
            shown << "amount:" + tile->paymentMethod().name;
        else if (auto *tile = qobject_cast<PaymentMethodListTile *>(w))
            shown << "tile:" + tile->paymentMethod().name;
        else if (qobject_cast<GlobalHDividerWidget *>(w))
            shown << "divider";
        else
            shown << w->metaObject()->className();
    }
    EXPECT_EQ(shown, (QStringList{"amount:Card", "amount:Cash", "divider", "tile:Gift card", "tile:Invoice"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return amountTile("Card")->field()->lineEdit()->hasFocus(); }, 2000));
    EXPECT_TRUE(panel());
    saveScreenshot(window.get(), "payment_dialog_methods");
}

TEST_F(PaymentMethodChoiceTest, EnterOnTheCashTileHandsTheTypedAmountToTheFlowUnlessTheCheckDeclines) {
    openOnMethods(seedOrder());
    bool declines = true;
    int checks = 0;
    replacePaymentMethodRequirementsCheck([&](QWidget *, const PaymentMethodRequirementsArgs &args) -> QCoro::Task<bool> {
        ++checks;
        EXPECT_EQ(args.paymentMethod.name, "Cash");
        EXPECT_TRUE(args.order().has_value());
        co_return !declines;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return amountTile("Card")->field()->lineEdit()->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Down);
    PaymentMethodAmountListTileWidget *cash = amountTile("Cash");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cash->field()->lineEdit()->hasFocus(); }, 2000));
    cash->field()->lineEdit()->selectAll();
    typeText(input(), "500");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checks == 1; }, 2000));
    runQueuedEvents();
    EXPECT_EQ(dialog()->flow()->state().size(), 1);
    EXPECT_EQ(cash->field()->text(), "500");

    declines = false;
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog()->flow()->state().size() == 2; }, 2000));
    const auto *process = std::get_if<PaymentFlowProcessPaymentState>(&dialog()->flow()->state().last());
    ASSERT_TRUE(process);
    EXPECT_EQ(process->paymentMethod->name, "Cash");
    EXPECT_EQ(process->inputArgs->amountToSettle, 50000);
}

TEST_F(PaymentMethodChoiceTest, ATileKeepsTypedTextUntilItsRemainingAmountChanges) {
    const Order order = seedOrder();
    openOnMethods(order);
    PaymentMethodAmountListTileWidget *card = amountTile("Card");
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->field()->lineEdit()->hasFocus(); }, 2000));
    const QString proposal = card->field()->text();
    card->field()->lineEdit()->selectAll();
    typeText(input(), "12");

    // Another customer note: the list is rebuilt, the tile and its text stay.
    backend.tenant().customer(customerUid)->internalNote = QStringLiteral("Call first");
    runTask(dialog()->session().getCustomer());
    runQueuedEvents();
    ASSERT_EQ(amountTile("Card"), card);
    EXPECT_EQ(card->field()->text(), "12");

    // A payment elsewhere changes what is left: a new tile with a new proposal.
    OrderSettlementCreate cash;
    cash.amount = 1000;
    cash.storePaymentMethodUid = QStringLiteral("dev-payment-cash");
    runTask(orders->createOrderSettlement(cash, order.orderUid, store(), tenant()));
    runTask(dialog()->session().getOrder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return amountTile("Card") && amountTile("Card") != card; }, 2000));
    EXPECT_NE(amountTile("Card")->field()->text(), "12");
    EXPECT_NE(amountTile("Card")->field()->text(), proposal);
}

TEST_F(PaymentMethodChoiceTest, EscapeOnAPartlySettledOrderOpensTheCloseNoticeWhichCtrlEnterCloses) {
    openOnMethods(withCashPayment(seedOrder()));
    ASSERT_FALSE(dialog()->payment().state().canExitPayment());
    // Cash is used: the focus is on the card.
    EXPECT_TRUE(QTest::qWaitFor([&] { return amountTile("Card")->field()->lineEdit()->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() && host->topRoute()->name() == "PaymentCloseWarningDialog"; }, 2000));
    auto *notice = qobject_cast<PaymentCloseWarningDialog *>(host->topRoute()->content());
    ASSERT_TRUE(notice);
    QStringList texts;
    for (QLabel *label : notice->findChildren<QLabel *>())
        texts << labelPlainText(label);
    EXPECT_TRUE(texts.contains("Order is partially settled")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("You cannot close payment when the order is partially settled.\nComplete or remove payment."));
    // The face is 280 wide inside its focus ring.
    EXPECT_NEAR(notice->closeNoticeButton()->width(), 280, 4);
    EXPECT_TRUE(notice->closeNoticeButton()->hasFocus());
    saveScreenshot(window.get(), "payment_close_notice");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, 2000));
    EXPECT_FALSE(out->done);
}

TEST_F(PaymentMethodChoiceTest, RemovingAPaymentAsksFirstAndShowsOnlyWhatTheBackendHolds) {
    struct Case {
        const char *name;
        std::function<void(devbackend::DevBackend &)> fault;
        QString banner;
        bool listedAfter;
        int appliedDeletes;
        // The transport resends a DELETE once when nothing of its answer came.
        int deletesSent = 1;
    } cases[] = {
        {"removed", [](devbackend::DevBackend &) {}, QString(), false, 1},
        {"refused", [](devbackend::DevBackend &b) {
             b.failNext("DELETE", "/tenants/{t}/stores/{s}/orders/{o}/settlements/{x}", 409, "ErrLocked", "The payment is locked");
         }, "The payment is locked", true, 0},
        {"answer lost", [](devbackend::DevBackend &b) {
             b.dropAnswerAfterApply("DELETE", "/tenants/{t}/stores/{s}/orders/{o}/settlements/{x}");
         }, "*", false, 1, 2},
        {"server error", [](devbackend::DevBackend &b) {
             b.failNext("DELETE", "/tenants/{t}/stores/{s}/orders/{o}/settlements/{x}", 500, "ErrInternal", "Internal error");
         }, "Internal error", true, 0},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Order order = withCashPayment(seedOrder());
        const int deletesBefore = backend.appliedWrites("deleteOrderSettlement");
        openOnMethods(order);
        ASSERT_EQ(settlementNames(), (QStringList{"Cash"}));
        // The panel is rebuilt as the lines' deliveries and stock arrive.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const OrderPaymentState &state = dialog()->payment().state();
            return state.deliveries.isComplete() && state.stockInfo.isComplete();
        }, 3000));
        runQueuedEvents();
        QAbstractButton *remove = panel()->settlementsSection()->rows().first()->removeButton();
        ASSERT_TRUE(remove);
        // The payments are below the fold: scrolled to, as the user would.
        panel()->findChild<QScrollArea *>()->ensureWidgetVisible(remove);
        runQueuedEvents();
        const QString settlementUid = order.settlements.first().settlementUid;
        c.fault(backend);
        mark();
        // The payments are below the fold: scrolled to, as the user would.
        panel()->findChild<QScrollArea *>()->ensureWidgetVisible(remove);
        runQueuedEvents();
        QTest::mouseClick(input(), Qt::LeftButton, {}, remove->mapTo(window.get(), remove->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() && host->topRoute()->content() != dialog(); }, 2000));
        QStringList texts;
        for (QLabel *label : host->topRoute()->content()->findChildren<QLabel *>())
            texts << labelPlainText(label);
        EXPECT_TRUE(texts.contains("Remove payment: Cash")) << texts.join('|').toStdString();
        if (first) saveScreenshot(window.get(), "payment_remove_confirm");
        first = false;
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog()->payment().state().deleteSettlementState.isInProgress() &&
                                                 linesSinceMark().contains("GET " + t("/stores/" + store() + "/orders/" + order.orderUid)); },
                                    5000));
        QTest::qWait(30);
        const QString deleteLine = "DELETE " + t("/stores/" + store() + "/orders/" + order.orderUid + "/settlements/" + settlementUid);
        ASSERT_FALSE(linesSinceMark().isEmpty());
        EXPECT_EQ(linesSinceMark().first(), deleteLine);
        EXPECT_EQ(linesSinceMark().count(deleteLine), c.deletesSent);
        EXPECT_EQ(settlementNames().contains("Cash"), c.listedAfter);
        EXPECT_EQ(backend.appliedWrites("deleteOrderSettlement") - deletesBefore, c.appliedDeletes);
        // "*": whatever the transport's resend was answered.
        if (c.banner != "*") EXPECT_EQ(bannerText(), c.banner);

        GlobalBanner::clearBanner();
        window.reset();
        window = std::make_unique<QMainWindow>();
        host = installRootRouteHost(window.get());
        page = new QWidget;
        host->setPage(page);
        showActive(*window, {1280, 960});
    }
}

} // namespace
