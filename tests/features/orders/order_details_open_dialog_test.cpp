// The order details dialog over the stand-in with keys sent to the window: what it answers, the
// action column's rule, the note and agreed-date edits, the delivery dialog's reload rule, the
// return with an open sale order, the print buttons and the held gross profit.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_date_dialog.h"
#include "core/ui/dialog/global_textarea_multiple_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/orders/global_order_items_sections_widget.h"
#include "core/ui/orders/global_order_notes_section_widget.h"
#include "app/app_view_registry.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "features/deliveries/delivery_open/delivery_open_dialog.h"
#include "features/orders/order_details_open/order_details_open_cubit.h"
#include "features/orders/order_details_open/order_details_open_dialog.h"
#include "features/orders/order_deliver/order_deliver_dialog.h"
#include "features/orders/order_lines_fixture.h"
#include "features/orders/order_open_already_open/order_open_already_open_dialog.h"
#include "features/orders/receipt_details/receipt_details_dialog_args.h"
#include "features/printer/global_print_action_button.h"
#include "features/sale/sale_services.h"
#include "features/sale/ui_functions/create_order.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

// The sale as the dialog sees it: an open order or none, and every call it makes.
class RecordingSaleServices final : public SaleServices {
public:
    Cubit<SaleState> holder{SaleState{}};
    QStringList log;
    std::optional<Order> opened;

    Cubit<SaleState> &saleStateHolder() override { return holder; }
    QCoro::Task<> onOpenOrder(QWidget *from, Order order, std::optional<bool> forceReturnMode,
                              bool skipPasswordConfirmation) override {
        log << QStringLiteral("open %1 return=%2 skipPin=%3")
                   .arg(order.orderNumber, forceReturnMode ? (*forceReturnMode ? "true" : "false") : "default",
                        skipPasswordConfirmation ? "true" : "false");
        opened = order;
        // As the sale does: every dialog goes.
        closeAllRoutes(from);
        co_return;
    }
    QCoro::Task<> onOrderDeleted() override {
        log << QStringLiteral("delete");
        co_return;
    }
    QCoro::Task<> onParkOrConfirmOrder(QWidget *) override {
        log << QStringLiteral("park or confirm");
        co_return;
    }
};

class DetailsOrderServices final : public OrderServices {
public:
    QStringList log;
    std::optional<Order> credit;
    QList<ReceiptDetailsDialogArgs> receipts;

    QCoro::Task<std::optional<Order>> openOrderCreditDialog(QWidget *, Order order) override {
        log << QStringLiteral("credit %1").arg(order.orderNumber);
        co_return credit;
    }
    QCoro::Task<std::optional<ReceiptDetailsDialogResult>> openReceiptDetailsDialog(QWidget *,
                                                                                    ReceiptDetailsDialogArgs args) override {
        receipts << args;
        co_return ReceiptDetailsDialogResult{false};
    }
};

using A = OrderDetailsAction;

class OrderDetailsDialogTest : public OrderLinesFixture {
protected:
    void SetUp() override {
        OrderLinesFixture::SetUp();
        OrderServices::install(&orderServices);
        SaleServices::install(&sale);
        addLine("l1", 100, 0);
    }
    void TearDown() override {
        SaleServices::install(nullptr);
        OrderLinesFixture::TearDown();
    }

    struct Answer {
        bool done = false;
        std::optional<bool> value;
    };
    static QCoro::Task<> keep(QCoro::Task<std::optional<bool>> task, Answer *answer) {
        answer->value = co_await std::move(task);
        answer->done = true;
    }
    // Opens the dialog on the order as the stand-in has it and waits until it is read.
    OrderDetailsOpenDialog *open(Answer *answer, OrderDetailsOpenOptions options = {}) {
        keep(OrderDetailsOpenDialog::open(host->page(), order(), std::move(options)), answer);
        OrderDetailsOpenDialog *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = window->findChild<OrderDetailsOpenDialog *>();
                if (!dialog) return false;
                const OrderDetailsOpenState &s = dialog->cubit().state();
                return s.orderData.isComplete() && !s.orderReceipts.isInProgress() && !s.orderReceipts.isIdle() &&
                       !s.deliveries.isInProgress();
            },
            5000));
        settle();
        return dialog;
    }
    static QStringList labels(QWidget *in) {
        QStringList out;
        for (QLabel *l : in->findChildren<QLabel *>())
            if (l->isVisibleTo(in) && !l->text().isEmpty()) out << l->text();
        return out;
    }
    qsizetype requests(const QByteArray &method, const QString &path) const {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [&](const auto &r) { return r.method == method && r.path == path; });
    }
    static Order saleOrder(const QString &number) {
        Order o;
        o.orderUid = "order-" + number;
        o.orderNumber = number;
        o.orderState = OrderOrderStateENUM::open;
        return o;
    }
    api::OrderResponseSchema &backendOrder() { return *backend.tenant().order("order-1001"); }
    // A store-pickup delivery D holding line l1.
    void putPickupDelivery(std::optional<DateTime> agreed) {
        backendOrder().items[0].deliveryUid = "D";
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = "D";
        api::OrderDeliveryStorePickupResponseSchema pickup;
        pickup.agreedPickupDate = agreed;
        d.storePickup = pickup;
        backend.tenant().deliveries["order-1001"] = {d};
    }

    DetailsOrderServices orderServices;
    RecordingSaleServices sale;
};

TEST(OrderDetailsActionRule, ShownDisabledAndFirstFocusOfEveryRow) {
    const auto orderOf = [](OrderOrderStateENUM state, OrderDeliveryStateENUM delivery, OrderTypeENUM type) {
        Order o;
        o.orderUid = "o";
        o.orderState = state;
        o.deliveryState = delivery;
        o.type = type;
        OrderItem undelivered;
        undelivered.quantityOrdered = 100;
        o.items << undelivered;
        return o;
    };
    using S = OrderOrderStateENUM;
    using D = OrderDeliveryStateENUM;
    using T = OrderTypeENUM;
    struct Case {
        const char *name;
        OrderDetailsActionsInput in;
        QList<A> shown;
        QList<A> disabled;
        std::optional<A> focus;
    } cases[] = {
        {"complete, delivered order", {orderOf(S::complete, D::complete, T::order), false, false, false, false, true, true},
         {A::returnOrExchange, A::printOrDownload, A::sendHeading, A::messageHistory, A::printHeading, A::pickupLabel,
          A::exchangeNote},
         {},
         A::returnOrExchange},
        {"complete, delivered offer", {orderOf(S::complete, D::complete, T::offer), false, false, false, false, true, true},
         {A::printOrDownload, A::sendHeading, A::messageHistory},
         {},
         A::printOrDownload},
        {"complete, not delivered", {orderOf(S::complete, D::inProgress, T::order), false, false, true, true, true, true},
         {A::handOut, A::returnOrExchange, A::printOrDownload, A::sendHeading, A::sms, A::giftcard, A::messageHistory,
          A::printHeading, A::pickupLabel, A::exchangeNote},
         {},
         A::handOut},
        {"complete in view mode", {orderOf(S::complete, D::complete, T::order), true, false, false, false, false, false},
         {A::returnOrExchange, A::printOrDownload, A::sendHeading, A::messageHistory, A::printHeading, A::pickupLabel,
          A::exchangeNote},
         {A::returnOrExchange, A::pickupLabel, A::exchangeNote},
         A::printOrDownload},
        {"confirmed", {orderOf(S::confirmed, D::notStarted, T::order), false, false, false, false, true, true},
         {A::open, A::printOrDownload, A::sendHeading, A::messageHistory, A::printHeading, A::pickupLabel},
         {},
         A::open},
        {"the sale's own order", {orderOf(S::open, D::notStarted, T::order), false, true, false, false, true, true},
         {A::open, A::printOrDownload, A::sendHeading, A::messageHistory, A::printHeading, A::pickupLabel},
         {A::open},
         std::nullopt},
        {"canceled", {orderOf(S::canceled, D::notStarted, T::payment), false, false, false, false, true, true},
         {A::open, A::printOrDownload, A::sendHeading, A::messageHistory},
         {A::open},
         std::nullopt},
        {"parked in view mode", {orderOf(S::parked, D::notStarted, T::order), true, false, false, false, true, true},
         {A::open, A::printOrDownload, A::sendHeading, A::messageHistory, A::printHeading, A::pickupLabel},
         {A::open},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<A> shown, disabled;
        std::optional<A> focus;
        for (const OrderDetailsActionRow &r : orderDetailsActionRows(c.in)) {
            if (r.shown) shown << r.action;
            if (r.shown && r.disabled) disabled << r.action;
            if (r.firstFocus) focus = r.action;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(focus, c.focus);
    }
    // Nothing left to hand out disables the pickup label whatever the printers.
    OrderDetailsActionsInput delivered{orderOf(S::confirmed, D::complete, T::order), false, false, false, false, true, true};
    delivered.order.items[0].quantityDelivered = 100;
    for (const OrderDetailsActionRow &r : orderDetailsActionRows(delivered))
        if (r.action == A::pickupLabel) {
            EXPECT_TRUE(r.disabled);
        }
}

TEST_F(OrderDetailsDialogTest, AnInternalNoteChangeSendsOnlyItAndClosingAnswersTrue) {
    backendOrder().internalNote = "Old";
    Answer answer;
    OrderDetailsOpenDialog *dialog = open(&answer);
    ASSERT_TRUE(dialog);
    auto *notes = dialog->findChild<GlobalOrderNotesSectionWidget *>();
    ASSERT_TRUE(notes && notes->internalBox() && notes->internalBox()->editButton());
    backend.server().clearRequests();
    clickOn(notes->internalBox()->editButton());
    Route *route = waitForRoute("GlobalTextareaMultipleDialog");
    ASSERT_TRUE(route);
    auto *edit = qobject_cast<GlobalTextareaMultipleDialog *>(route->content());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->currentTabIndex(), 1);
    // Ctrl+X empties the tab shown.
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    typeText(input(), "Call before noon");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Note updated"; }, 5000));
    const auto put = std::find_if(backend.requests().begin(), backend.requests().end(),
                                  [](const auto &r) { return r.method == "PUT"; });
    ASSERT_NE(put, backend.requests().end());
    EXPECT_EQ(put->path, orderPath());
    EXPECT_EQ(bodyOf(*put), nlohmann::json::parse(R"({"internalNote":"Call before noon"})"));
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
    EXPECT_EQ(answer.value, std::optional<bool>(true));
}

TEST_F(OrderDetailsDialogTest, ACompleteOrderOfAnotherStoreClosesFalseWithoutAChange) {
    backendOrder().deliveryState = api::OrderDeliveryStateENUM::complete;
    backendOrder().storeName = "Demo Outlet";
    Answer answer;
    OrderDetailsOpenDialog *dialog = open(&answer);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->orderHeader()->storeChip());
    EXPECT_TRUE(labels(dialog->orderHeader()->storeChip()).contains("Demo Outlet"));
    EXPECT_EQ(qobject_cast<GlobalButtonBody *>(dialog->orderHeader()->numberButton())->label(), "1001");
    EXPECT_FALSE(dialog->actionButton(A::open));
    EXPECT_FALSE(dialog->actionButton(A::handOut));
    ASSERT_TRUE(dialog->actionButton(A::returnOrExchange));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->actionButton(A::returnOrExchange); }, 2000));
    EXPECT_TRUE(dialog->editingAllowed());
    saveScreenshot(window.get(), "OrderDetailsOpenDialog_complete_other_store");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
    EXPECT_EQ(answer.value, std::optional<bool>(false));
}

TEST_F(OrderDetailsDialogTest, AnOrderOpenOnTillFront2IsTakenOverBeforeItOpensInTheSale) {
    // Another till of the store, as the demo tenant has one.
    backend.tenant().otherTills.insert("dev-till-front-2", {"Front", 2});
    api::OrderResponseSchema &o = backendOrder();
    o.orderState = api::OrderOrderStateENUM::open;
    o.tillUid = "dev-till-front-2";
    o.storeUid = backend.script().storeUid;
    o.storeName = backend.script().storeName;
    Answer answer;
    OrderDetailsOpenDialog *dialog = open(&answer);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->orderHeader()->storeChip());
    // An order open on a till is not edited here.
    EXPECT_FALSE(dialog->editingAllowed());
    EXPECT_FALSE(dialog->findChild<GlobalOrderNotesSectionWidget *>()->noteButton());
    ASSERT_TRUE(dialog->actionButton(A::open));
    saveScreenshot(window.get(), "OrderDetailsOpenDialog_open_order");
    for (const bool takeOver : {false, true}) {
        SCOPED_TRACE(takeOver);
        clickOn(dialog->actionButton(A::open));
        Route *question = waitForRoute("GlobalConfirmDialog");
        ASSERT_TRUE(question);
        ASSERT_TRUE(QTest::qWaitFor([&] { return labels(question->content()).contains("(Front, 2)"); }, 5000));
        if (!takeOver) {
            keyTap(input(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "OrderDetailsOpenDialog"; }, 5000));
            settle();
            EXPECT_TRUE(sale.log.isEmpty());
        } else {
            qobject_cast<GlobalConfirmDialog *>(question->content())->onConfirmPressed();
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
    EXPECT_EQ(sale.log, QStringList{"open 1001 return=default skipPin=false"});
    EXPECT_EQ(answer.value, std::nullopt);
}

TEST_F(OrderDetailsDialogTest, AFailedOrderReadShowsTheErrorWithARetry) {
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 500, "ErrInternal", "The order service is down");
    Answer answer;
    keep(OrderDetailsOpenDialog::open(host->page(), order()), &answer);
    GlobalErrorWidget *error = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (error = window->findChild<GlobalErrorWidget *>("orderDetailsError")); }, 5000));
    settle();
    const QStringList texts = labels(error);
    EXPECT_TRUE(texts.contains("Something went wrong")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("The order service is down")) << texts.join('|').toStdString();
    ASSERT_EQ(error->buttons().size(), 1);
    clickOn(error->buttons().first());
    auto *dialog = window->findChild<OrderDetailsOpenDialog *>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->leftColumn() != nullptr; }, 5000));
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus") << " "
        << (topRoute() ? topRoute()->name().toStdString() : "none") << " " << bannerText().toStdString();
    EXPECT_EQ(answer.value, std::optional<bool>(false));
}

TEST_F(OrderDetailsDialogTest, TheHandOutsOrderReplacesTheOneShown) {
    backendOrder().deliveryState = api::OrderDeliveryStateENUM::inProgress;
    Answer answer;
    OrderDetailsOpenDialog *dialog = open(&answer);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->actionButton(A::handOut));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->actionButton(A::handOut); }, 2000));
    // Changed elsewhere meanwhile: the hand-out reads it and answers it when closed.
    backendOrder().note = "Changed at the counter";
    const qsizetype reads = requests("GET", orderPath());
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(OrderDeliverDialog::routeName));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests("GET", orderPath()) > reads; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<OrderDeliverTableRowsWidget *>() != nullptr; }, 5000));
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "OrderDetailsOpenDialog"; }, 3000))
        << (topRoute() ? topRoute()->name().toStdString() : "none");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto &data = dialog->cubit().state().orderData;
        return data.isComplete() && data.data->order.note == "Changed at the counter";
    }, 5000));
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
    EXPECT_EQ(answer.value, std::optional<bool>(true));
}

TEST_F(OrderDetailsDialogTest, ViewModeSaysSoAndOffersNoEdit) {
    backendOrder().orderState = api::OrderOrderStateENUM::confirmed;
    Answer answer;
    OrderDetailsOpenOptions options;
    options.viewMode = true;
    OrderDetailsOpenDialog *dialog = open(&answer, options);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(labels(dialog->leftColumn()).contains("View mode, some functions are disabled"));
    EXPECT_FALSE(dialog->findChild<GlobalOrderNotesSectionWidget *>()->noteButton());
    ASSERT_TRUE(dialog->actionButton(A::open));
    EXPECT_TRUE(qobject_cast<GlobalButtonBody *>(dialog->actionButton(A::open))->isButtonDisabled());
    saveScreenshot(window.get(), "OrderDetailsOpenDialog_view_mode");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
}

TEST_F(OrderDetailsDialogTest, WithoutActionsTheFirstFocusGoesIntoTheLeftColumnAndReceiptsOpenReadOnly) {
    Answer answer;
    OrderDetailsOpenOptions options;
    options.hideActions = true;
    OrderDetailsOpenDialog *dialog = open(&answer, options);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->actionsColumn());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialog->leftColumn() && dialog->leftColumn()->isAncestorOf(QApplication::focusWidget()); }, 2000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    const ReceiptResponse receipt = dialog->cubit().state().orderReceipts.data->first();
    runTask(dialog->onOpenReceipt(receipt));
    ASSERT_EQ(orderServices.receipts.size(), 1);
    EXPECT_TRUE(orderServices.receipts[0].readOnly);
    EXPECT_EQ(orderServices.receipts[0].receipt.orderReceiptUid, receiptUid);
    EXPECT_TRUE(orderServices.receipts[0].deliveries.isComplete());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
}

TEST_F(OrderDetailsDialogTest, AnAgreedPickupDateSendsOnlyTheStorePickupAndTheDeliveryDialogReloadsOnlyOnAChange) {
    const DateTime today = TimeSource::current().now().toLocal();
    const DateTime agreed = localMidnight(calendarDate(today).addDays(2));
    putPickupDelivery(agreed);
    Answer answer;
    OrderDetailsOpenDialog *dialog = open(&answer);
    ASSERT_TRUE(dialog);
    auto *lines = dialog->findChild<GlobalOrderItemsSectionsWidget *>();
    ASSERT_TRUE(lines);
    int section = -1;
    for (int i = 0; i < lines->sections().size(); ++i)
        if (lines->editDateButton(i)) section = i;
    ASSERT_GE(section, 0);
    backend.server().clearRequests();
    clickOn(lines->editDateButton(section));
    Route *route = waitForRoute("GlobalDateDialog");
    ASSERT_TRUE(route);
    auto *dateDialog = window->findChild<GlobalDateDialog *>();
    ASSERT_TRUE(dateDialog);
    EXPECT_TRUE(labels(dateDialog).contains("Agreed pickup date"));
    const QDate chosen = calendarDate(today).addDays(3);
    GlobalDateFieldWidget *field = dateDialog->dateField();
    const std::pair<GlobalTextFieldWidget *, QString> parts[] = {
        {field->dayField(), QString::number(chosen.day()).rightJustified(2, '0')},
        {field->monthField(), QString::number(chosen.month()).rightJustified(2, '0')},
        {field->yearField(), QString::number(chosen.year())}};
    for (const auto &[part, text] : parts) {
        part->lineEdit()->setFocus();
        part->lineEdit()->selectAll();
        typeText(input(), text);
    }
    ASSERT_TRUE(dateDialog->canSubmit());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    const QString expected = "Agreed date changed to " + DateTimeX::toUserFacedTime(std::optional(localMidnight(chosen)), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == expected; }, 5000)) << bannerText().toStdString();
    const auto put = std::find_if(backend.requests().begin(), backend.requests().end(),
                                  [](const auto &r) { return r.method == "PUT"; });
    ASSERT_NE(put, backend.requests().end());
    EXPECT_EQ(put->path, orderPath() + "/deliveries/D");
    const nlohmann::json body = bodyOf(*put);
    ASSERT_EQ(body.size(), 1u) << body.dump();
    ASSERT_TRUE(body.contains("storePickup")) << body.dump();
    EXPECT_TRUE(body["storePickup"].contains("agreedPickupDate")) << body.dump();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->cubit().state().deliveries.isInProgress(); }, 5000));
    settle();

    // The delivery dialog: closed on the delivery it read, once unchanged and once after the
    // agreed date changed behind the details' back.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        if (changed) backend.tenant().deliveries["order-1001"][0].storePickup->agreedPickupDate = localMidnight(chosen.addDays(1));
        const qsizetype before = requests("GET", orderPath());
        lines = dialog->findChild<GlobalOrderItemsSectionsWidget *>();
        int open = -1;
        for (int i = 0; i < lines->sections().size(); ++i)
            if (lines->openDeliveryButton(i)) open = i;
        ASSERT_GE(open, 0);
        clickOn(lines->openDeliveryButton(open));
        Route *delivery = waitForRoute("DeliveryOpenDialog");
        ASSERT_TRUE(delivery);
        // The delivery dialog reads the order once itself; nothing else came since the last close.
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests("GET", orderPath()) == before + 1; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *d = qobject_cast<DeliveryOpenDialog *>(delivery->content());
            return d && d->cubit()->state().data.isComplete();
        }, 5000));
        settle();
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "OrderDetailsOpenDialog"; }, 5000));
        if (changed) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return requests("GET", orderPath()) == before + 2; }, 5000));
        }
        settle();
    }
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
}

TEST_F(OrderDetailsDialogTest, SmsAndMessageHistoryOpenByNameWithTheOrdersRecipientAndFilter) {
    DeviceInfo info = manager->deviceInfo();
    info.tenantInfo.extensions << TenantExtension{"SMS", true, ExtensionCodeENUM::sms, "ext-sms"};
    runTask(manager->setDeviceInfo(info));
    api::OrderResponseSchema &o = backendOrder();
    o.customerAddress.displayName = "Anna Berg";
    o.customerAddress.mobile = "+4790000001";
    QList<std::pair<QString, QVariantMap>> opened;
    for (const char *name : {"CreateSmsNotificationDialog", "NotificationSearchDialog"}) {
        const QString n = QString::fromLatin1(name);
        AppViewRegistry::instance().registerDialog(n, [&opened, n](QWidget *, QVariantMap args) -> QCoro::Task<> {
            opened << std::make_pair(n, args);
            co_return;
        });
    }
    Answer answer;
    OrderDetailsOpenDialog *dialog = open(&answer);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->actionButton(A::sms));
    clickOn(dialog->actionButton(A::sms));
    clickOn(dialog->actionButton(A::messageHistory));
    for (const char *name : {"CreateSmsNotificationDialog", "NotificationSearchDialog"})
        AppViewRegistry::instance().unregister(QString::fromLatin1(name));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].second.value("orderUid").toString(), "order-1001");
    EXPECT_EQ(opened[0].second.value("customerUid").toString(), customerUid);
    EXPECT_EQ(opened[0].second.value("recipientName").toString(), "Anna Berg");
    EXPECT_EQ(opened[0].second.value("recipientMobileNumber").toString(), "+4790000001");
    EXPECT_EQ(opened[1].second.value("filter").toString(), "order");
    EXPECT_EQ(opened[1].second.value("orderUid").toString(), "order-1001");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
}

TEST_F(OrderDetailsDialogTest, ReturnWithAnOpenSaleOrderParksOrDeletesItFirst) {
    backendOrder().deliveryState = api::OrderDeliveryStateENUM::complete;
    Order credit;
    credit.orderUid = "order-credit";
    credit.orderNumber = "1003";
    orderServices.credit = credit;
    sale.holder.emit([] {
        SaleState s;
        s.order = AsyncData<Order>::complete(saleOrder("1002"));
        return s;
    }());
    Answer answer;
    OrderDetailsOpenDialog *dialog = open(&answer);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->actionButton(A::returnOrExchange));

    // Dismissed: nothing happens.
    clickOn(dialog->actionButton(A::returnOrExchange));
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(question);
    EXPECT_TRUE(labels(question->content()).contains("Park or delete open order before you create credit"));
    saveScreenshot(window.get(), "OrderDetailsOpenDialog_park_or_delete");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "OrderDetailsOpenDialog"; }, 5000));
    settle();
    EXPECT_TRUE(sale.log.isEmpty());
    EXPECT_TRUE(orderServices.log.isEmpty());

    // Delete, confirmed: the sale deletes, then the credit, then the credit order in the sale.
    clickOn(dialog->actionButton(A::returnOrExchange));
    question = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(question);
    keyTap(input(), Qt::Key_X);
    Route *confirmDelete = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        confirmDelete = topRoute();
        return confirmDelete && confirmDelete != question && labels(confirmDelete->content()).contains("Delete order 1002?");
    }, 5000));
    settle();
    qobject_cast<GlobalConfirmDialog *>(confirmDelete->content())->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
    EXPECT_EQ(sale.log, (QStringList{"delete", "open 1003 return=true skipPin=true"}));
    EXPECT_EQ(orderServices.log, QStringList{"credit 1001"});
}

TEST_F(OrderDetailsDialogTest, ThePickupLabelButtonPicksItsPrinterAndHoldingCtrlShiftMShowsTheGrossProfit) {
    struct Case {
        const char *name;
        QList<api::BasicPrinterResponseSchema> printers;
        bool disabled;
        QString firstRoute;
    } cases[] = {
        {"one label printer",
         {printer_("P", "Receipt printer", {api::AvailablePrintActionENUM::receipt}),
          printer_("L", "Label printer", {api::AvailablePrintActionENUM::pickupLabel})},
         false,
         "OrderPickupLabelDialog"},
        {"two label printers",
         {printer_("L1", "Label 1", {api::AvailablePrintActionENUM::pickupLabel}),
          printer_("L2", "Label 2", {api::AvailablePrintActionENUM::pickupLabel})},
         false,
         "PrinterSelectionDialog"},
        {"none", {printer_("P", "Receipt printer", {api::AvailablePrintActionENUM::receipt})}, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setPrinters(c.printers);
        Answer answer;
        OrderDetailsOpenDialog *dialog = open(&answer);
        ASSERT_TRUE(dialog);
        auto *button = qobject_cast<GlobalPrintActionButton *>(dialog->actionButton(A::pickupLabel));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isButtonDisabled(), c.disabled);
        if (!c.disabled) {
            clickOn(button);
            Route *route = waitForRoute(c.firstRoute);
            ASSERT_TRUE(route);
            keyTap(input(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "OrderDetailsOpenDialog"; }, 5000));
            settle();
        } else {
            // Held Ctrl+Shift+M shows the gross profit only while held.
            keyDown(input(), Qt::Key_Control, Qt::ControlModifier);
            keyDown(input(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
            keyDown(input(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, "M");
            EXPECT_TRUE(dialog->cubit().state().showGrossProfit);
            keyUp(input(), Qt::Key_Shift, Qt::ControlModifier);
            EXPECT_FALSE(dialog->cubit().state().showGrossProfit);
            keyUp(input(), Qt::Key_M, Qt::ControlModifier);
            keyUp(input(), Qt::Key_Control);
        }
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
        settle();
    }
}

} // namespace
