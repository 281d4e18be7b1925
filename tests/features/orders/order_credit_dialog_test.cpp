// The credit dialog by keys on the window against the stand-in: a credit by Ctrl+Enter, the
// PIN step before anything is sent, a partly failed submit and closing after it, the close
// question, the reference field, the missing warehouse and the unallowed lines dialog.
#include "auth/confirm_password/confirm_password_dialog.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "features/orders/order_credit/order_credit_cubit.h"
#include "features/orders/order_credit/order_credit_dialog.h"
#include "order_lines_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

namespace palvik::test {
namespace {

bool insideOf(const QWidget *area, const QWidget *w) { return area && w && area->isAncestorOf(w); }

class OrderCreditDialogTest : public OrderLinesFixture {
protected:
    void SetUp() override {
        OrderLinesFixture::SetUp();
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.defaultReturnWarehouseUid = back;
        runTask(manager->setDeviceInfo(info));
        // The reason is a required choice where the tenant has reasons; most cases go without.
        reasons = backend.tenant().reasons;
        backend.tenant().reasons.clear();
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running || running->isReady(); }, 3000));
        running.reset();
        settle();
        OrderLinesFixture::TearDown();
    }
    void requirePin(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.appSettings.requirePinCodeForCredit = on;
        runTask(manager->setDeviceInfo(info));
        // Device information read again keeps it.
        backend.tenant().requirePinCodeForCredit = on;
        // Past the ten seconds in which a fresh PIN counts.
        clock.advance(11000);
    }
    api::OrderItemResponseSchema &creditable(const QString &uid, qint64 ordered, qint64 credited = 0) {
        api::OrderItemResponseSchema &l = addLine(uid, ordered, ordered, 0, credited);
        l.allowedActions = {api::AllowedActionENUM::credit};
        return l;
    }
    GlobalItemsActionDialog *openCredit() {
        running = OrderCreditDialog::open(host->page(), order());
        if (!QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == OrderCreditDialog::routeName; }, 5000))
            return nullptr;
        auto *d = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
        if (!QTest::qWaitFor([&] { return d && d->workingArea(); }, 5000)) return nullptr;
        clock.advance(50);
        settle();
        backend.server().clearRequests();
        return d;
    }
    OrderCreditCubit *cubitOf(GlobalItemsActionDialog *d) const { return d->findChild<OrderCreditCubit *>(); }
    QWidget *shown(const char *name) const {
        QWidget *w = window->findChild<QWidget *>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    void focusQuantity(GlobalItemsActionDialog *d, const QString &uid) {
        d->focusManager()->getItemFocusNode(uid)->requestFocus();
        settle();
    }
    void type(const QString &text) {
        typeText(input(), text);
        settle();
    }
    void ctrlEnter() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    bool pinAsked() const {
        Route *top = topRoute();
        return top && top->isPending() && qobject_cast<ConfirmPasswordDialog *>(top->content());
    }
    // In the topmost route's content.
    bool labelShown(const QString &text) const {
        for (QLabel *l : topRoute()->content()->findChildren<QLabel *>())
            if (l->isVisible() && l->text() == text) return true;
        return false;
    }
    QStringList posts() const { return lines().filter(QRegularExpression("^POST ")); }
    QString deviceOrders() const { return tenantPath() + "/stores/" + backend.script().storeUid + "/orders"; }
    std::optional<Order> result() { return running && running->isReady() ? runTask(std::move(*running)) : std::nullopt; }

    std::optional<QCoro::Task<std::optional<Order>>> running;
    QList<api::ReasonResponseSchema> reasons;
};

TEST_F(OrderCreditDialogTest, ACreditByCtrlEnterSendsTheOrderThenItsLinesAndReturnsTheOrder) {
    creditable("a", 300, 100);
    creditable("done", 100, 100);
    addLine("nocredit", 100, 100);
    auto *d = openCredit();
    ASSERT_TRUE(d);
    EXPECT_FALSE(shown("orderCreditSubmit")) << "nothing selected: no selected actions";
    EXPECT_TRUE(shown("credited"));
    EXPECT_TRUE(shown("unallowedInfo"));
    focusQuantity(d, "a");
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(cubitOf(d)->state().getItem("a")->inputDetails.quantity, 200);
    ASSERT_TRUE(shown("orderCreditSubmit"));
    ASSERT_TRUE(shown("returnWarehouse"));
    saveScreenshot(window.get(), "order_credit_dialog");
    focusQuantity(d, "a");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    const std::optional<Order> made = result();
    ASSERT_TRUE(made);
    ASSERT_EQ(lines(), (QStringList{"POST " + deviceOrders(), "POST " + deviceOrders() + "/" + made->orderUid + "/items"}));
    EXPECT_EQ(bodyOf(backend.requests()[1])["quantityOrdered"], -200);
    EXPECT_FALSE(pinAsked());
}

TEST_F(OrderCreditDialogTest, ThePinIsAskedAfterTheFormAndBeforeAnyRequest) {
    creditable("a", 200);
    requirePin(true);
    auto *d = openCredit();
    ASSERT_TRUE(d);
    // 2,5 against the 2 left stops at the form, before the PIN.
    focusQuantity(d, "a");
    type("2,5");
    ctrlEnter();
    EXPECT_FALSE(pinAsked());
    EXPECT_TRUE(posts().isEmpty());

    for (int i = 0; i < 4; ++i) keyTap(input(), Qt::Key_Backspace);
    type("2");
    ASSERT_EQ(cubitOf(d)->state().getItem("a")->inputDetails.quantity, 200);
    // Ctrl+Enter opens the PIN dialog; Escape refuses and sends nothing.
    focusQuantity(d, "a");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pinAsked(); }, 3000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->content() == d; }, 3000));
    settle();
    EXPECT_TRUE(posts().isEmpty()) << posts().join(",").toStdString();
    EXPECT_FALSE(running->isReady());

    // A refused PIN is asked again on the next submit, by the button as by Ctrl+Enter.
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "Ctrl+Enter");
        focusQuantity(d, "a");
        if (button) clickOn(shown("orderCreditSubmit"));
        else ctrlEnter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pinAsked(); }, 3000)) << lines().join(",").toStdString();
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->content() == d; }, 3000));
        settle();
    }
    EXPECT_TRUE(posts().isEmpty());
}

TEST_F(OrderCreditDialogTest, TheReturnReasonIsAChoiceNotARequirement) {
    backend.tenant().reasons = reasons;
    creditable("a", 100);
    auto *d = openCredit();
    ASSERT_TRUE(d);
    focusQuantity(d, "a");
    keyTap(input(), Qt::Key_Space);
    settle();
    auto *reason = dynamic_cast<GlobalDropDownButtonCore *>(shown("returnReason"));
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->face()->floatingLabel().value_or(QString()).endsWith(" *")) << reason->face()->floatingLabel().value_or(QString()).toStdString();
    focusQuantity(d, "a");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    ASSERT_TRUE(result());
    const QStringList sent = posts();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_FALSE(bodyOf(backend.requests()[1]).contains("returnReasonCode"));
}

TEST_F(OrderCreditDialogTest, APartlyFailedCreditShowsTheBannerAndClosingReturnsTheCreditOrder) {
    creditable("a", 100);
    creditable("b", 100);
    auto *d = openCredit();
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    OrderCreditCubit *cubit = cubitOf(d);
    bool armed = false;
    QObject::connect(cubit, &CubitBase::changed, d, [&] {
        if (armed || !cubit->state().getItem("a")->inCreditOrder) return;
        armed = true;
        backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/items", 500, "ErrInternal", "The order service is down");
    });
    focusQuantity(d, "a");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The order service is down"; }, 5000));
    settle();
    EXPECT_FALSE(running->isReady());
    EXPECT_TRUE(cubit->state().getItem("a")->isFinished());
    ASSERT_TRUE(insideOf(d, QApplication::focusWidget())) << "the focus stays in the dialog";
    saveScreenshot(window.get(), "order_credit_dialog_partly_failed");
    const QString creditUid = cubit->state().creditOrder->orderUid;

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->content() != d; }, 3000));
    auto *question = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
    ASSERT_TRUE(question);
    EXPECT_TRUE(labelShown("Close return / exchange?"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    const std::optional<Order> left = result();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->orderUid, creditUid);
}

TEST_F(OrderCreditDialogTest, WithoutASelectionEscapeClosesAtOnceWithNothing) {
    creditable("a", 100);
    auto *d = openCredit();
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    EXPECT_FALSE(result().has_value());
}

TEST_F(OrderCreditDialogTest, AReasonThatNeedsAReferenceAddsARequiredField) {
    backend.tenant().reasons = reasons;
    creditable("a", 100);
    auto *d = openCredit();
    ASSERT_TRUE(d);
    runTask(cubitOf(d)->onItemSelectionToggled("a"));
    settle();
    EXPECT_FALSE(shown("reasonReference"));
    cubitOf(d)->onReturnReasonChanged(cubitOf(d)->state().creditReasons.value()[2]);
    settle();
    ASSERT_TRUE(shown("reasonReference"));
    focusQuantity(d, "a");
    ctrlEnter();
    EXPECT_TRUE(labelShown("The field is required."));
    EXPECT_TRUE(lines().isEmpty());
    cubitOf(d)->onReturnReasonChanged(cubitOf(d)->state().creditReasons.value()[0]);
    settle();
    EXPECT_FALSE(shown("reasonReference"));
}

TEST_F(OrderCreditDialogTest, ASerialLineWithoutAWarehouseAsksForTheWarehouseNotTheNumber) {
    auto &l = creditable("sn", 100);
    l.serialnumber = "ABCD5678";
    needSerials(l);
    DeviceInfo info = manager->deviceInfo();
    info.storeInfo.defaultReturnWarehouseUid = "";
    info.storeInfo.defaultWarehouseUid = "";
    runTask(manager->setDeviceInfo(info));
    auto *d = openCredit();
    ASSERT_TRUE(d);
    runTask(cubitOf(d)->onItemSelectionToggled("sn"));
    settle();
    EXPECT_TRUE(serials.asked.isEmpty());
    auto *warehouse = dynamic_cast<GlobalDropDownButtonCore *>(shown("returnWarehouse"));
    ASSERT_TRUE(warehouse);
    EXPECT_EQ(warehouse->currentError(), QString("The field is required."));
    EXPECT_TRUE(shown("serialRequired"));
    EXPECT_FALSE(shown("orderCreditSubmit") && cubitOf(d)->state().isAnySelected());
}

TEST_F(OrderCreditDialogTest, TheUnallowedLineDialogListsThatLineWithNo) {
    creditable("a", 100);
    addLine("nocredit", 100, 100);
    auto *d = openCredit();
    ASSERT_TRUE(d);
    QWidget *info = shown("unallowedInfo");
    ASSERT_TRUE(info);
    clickOn(info);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == UnallowedCreditItemsDialog::routeName; }, 3000));
    settle();
    EXPECT_TRUE(labelShown("SKU-nocredit"));
    EXPECT_FALSE(labelShown("SKU-a"));
    EXPECT_TRUE(labelShown("No"));
    saveScreenshot(window.get(), "order_credit_unallowed_lines");
}

} // namespace
} // namespace palvik::test
