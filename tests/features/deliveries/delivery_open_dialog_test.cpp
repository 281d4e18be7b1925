// The delivery dialog on the stand-in: its reads in order, the header, information box and
// lines, the action row by its enablement table, the writes with their one-shot statuses and
// what the close control answers, the hand-out instead of a write, and lost answers read back.
#include "core/color_theme.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_services.h"
#include "features/deliveries/deliveries_fixture.h"
#include "features/deliveries/delivery_open/delivery_open_dialog.h"
#include "features/deliveries/delivery_open/delivery_open_dialog_header_widget.h"
#include "features/deliveries/update_deliveries/change_delivery_state_dialog.h"
#include "l10n/localization_scope.h"
#include "support/key_input.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>

namespace palvik::test {
namespace {

// The hand-out dialog and the order details of the orders area.
class FakeOrderServices final : public OrderServices {
public:
    QList<std::pair<Order, std::optional<QString>>> handOuts;
    std::optional<Order> handOutAnswer;
    QCoro::Task<std::optional<Order>> openOrderDeliverDialog(QWidget *, Order order,
                                                             std::optional<QString> deliveryUid) override {
        handOuts.append({order, deliveryUid});
        co_return handOutAnswer;
    }
};

// The address form of the customers area: answers as told.
class FakeCustomerServices final : public CustomerServices {
public:
    QList<AddressFormData> opened;
    std::optional<AddressFormData> answer;
    QCoro::Task<std::optional<AddressFormData>> openAddressFormDialog(QWidget *, AddressFormData data, QString,
                                                                     bool) override {
        opened << data;
        co_return answer ? answer : std::optional<AddressFormData>(data);
    }
};

QStringList textsIn(QWidget *root) {
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>())
        if (!labelPlainText(label).isEmpty()) out << labelPlainText(label);
    return out;
}

class DeliveryOpenDialogTest : public DeliveriesFixture {
protected:
    void SetUp() override {
        DeliveriesFixture::SetUp();
        OrderServices::install(&orders);
        CustomerServices::install(&customers);
        api::OrderResponseSchema &o = addOrder("10023");
        o.orderUid = "O1";
        o.voucherNumber = "K-17";
        o.settleState = api::OrderSettleStateENUM::complete;
        // Lines of D1: one half handed out, and the freight; one of another delivery.
        o.items << line("L1", "D1", 250, 150, "Main warehouse") << line("L2", "D1", 100, 100, "Main warehouse")
                << line("L3", "D9", 100, 0, "Outlet");
        backend.server().clearRequests();
    }
    void TearDown() override {
        CustomerServices::install(nullptr);
        DeliveriesFixture::TearDown();
    }

    static api::OrderItemResponseSchema line(const QString &uid, const QString &deliveryUid, qint64 ordered,
                                             qint64 delivered, const QString &warehouse) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.deliveryUid = deliveryUid;
        l.name = "Item " + uid;
        l.sku = "SKU-" + uid;
        l.quantityOrdered = ordered;
        l.quantityDelivered = delivered;
        l.warehouseName = warehouse;
        l.totalPrice = 12900;
        return l;
    }
    api::OrderResponseSchema &order() { return *backend.tenant().order("O1"); }

    // Opens D1's dialog from the page and waits for its body.
    DeliveryOpenDialog *openDialog(const QString &uid = "D1") {
        opened.emplace(DeliveryOpenDialog::open(page, uid, "O1", backend.script().storeUid));
        DeliveryOpenDialog *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = window->findChild<DeliveryOpenDialog *>();
                return dialog && dialog->cubit()->state().data.isComplete() && dialog->changeStatusButton();
            },
            5000));
        settle();
        return dialog;
    }
    std::optional<OrderDelivery> closedWith() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened->isReady(); }, 5000));
        return runTask(std::move(*opened));
    }
    static bool focusedIn(QWidget *w) {
        QWidget *focus = QApplication::focusWidget();
        return w && focus && (focus == w || w->isAncestorOf(focus));
    }
    template <typename T> T *waitForDialog() {
        T *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = window->findChild<T *>()) != nullptr; }, 5000));
        settle();
        return found;
    }
    void chooseState(const QString &label) {
        auto *states = waitForDialog<ChangeDeliveryStateDialog>();
        ASSERT_NE(states, nullptr);
        ASSERT_TRUE(chooseRow(states->dropdown(), label));
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<ChangeDeliveryStateDialog *>() == nullptr; }, 5000));
    }
    QStringList writes() const {
        QStringList out;
        for (const QString &l : lines())
            if (!l.startsWith("GET")) out << l;
        return out;
    }

    FakeOrderServices orders;
    FakeCustomerServices customers;
    std::optional<QCoro::Task<std::optional<OrderDelivery>>> opened;
};

TEST_F(DeliveryOpenDialogTest, ItReadsOneAfterAnotherAndShowsTheHeaderTheRouteTheFactsAndTheLines) {
    api::OrderDeliveryResponseSchema &d = addDelivery("D1");
    d.shipping->freightOrderItemUid = "L2";
    d.shipping->deliveryAddress.displayName = "Kari Nordmann";
    d.shipping->deliveryAddress.address = "Storgata 1";
    d.shipping->deliveryAddress.postalCode = "0155";
    d.shipping->deliveryAddress.city = "Oslo";
    // The page provides its holder of the bulk changes: the dialog reads only its own four.
    UpdateDeliveriesCubit &provided = pageUpdates();
    DeliveryOpenDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->updates(), &provided);
    const QString tenant = tenantPath("");
    const QString store = tenant + "/stores/" + backend.script().storeUid;
    EXPECT_EQ(lines(), (QStringList{"GET " + path("D1"), "GET " + store + "/orders/O1", "GET " + store,
                                    "GET " + tenant + "/delivery-providers",
                                    "GET " + tenant + "/delivery-providers/P1/methods"}));

    auto *header = window->findChild<DeliveryOpenDialogHeaderWidget *>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(labelPlainText(header->titleLabel()), "Delivery of order 10023 (K-17)");
    auto *info = window->findChild<DeliveryOpenDialogHeaderInfoRowWidget *>();
    const QStringList texts = textsIn(info);
    for (const char *expected : {"From Main warehouse", "With Carrier", "Home", "To Kari Nordmann", "Storgata 1", "0155 Oslo"})
        EXPECT_TRUE(texts.contains(expected)) << expected << " in " << texts.join(" | ").toStdString();
    EXPECT_EQ(info->factKeys(), (QStringList{"Created by", "Last modified by", "Paid", "Order status", "Tracking number"}));

    // The freight line is drawn at half opacity and is no focus stop; the other delivery's line
    // is not listed.
    ASSERT_EQ(dialog->lineRows().size(), 2);
    EXPECT_TRUE(dialog->lineRows()[0]->isPressable());
    EXPECT_FALSE(dialog->lineRows()[1]->isPressable());
    EXPECT_NE(dialog->lineRows()[1]->graphicsEffect(), nullptr);
    auto *first = dialog->lineRows()[0]->findChild<DeliveryListItemBody *>();
    EXPECT_EQ(labelPlainText(first->quantityLabel()), "1.5 of 2.5 delivered");
    EXPECT_EQ(labelPlainText(dialog->lineRows()[1]->findChild<DeliveryListItemBody *>()->quantityLabel()),
              "1 of 1 delivered");
    saveScreenshot(window.get(), "delivery_dialog_shipped");
}

TEST_F(DeliveryOpenDialogTest, QuantitiesAreWrittenWithAPointInEveryLanguage) {
    EXPECT_EQ(deliveryQuantityText(150), "1.5");
    EXPECT_EQ(deliveryQuantityText(200), "2");
    EXPECT_EQ(deliveryQuantityText(1025), "10.25");
    EXPECT_EQ(deliveryQuantityText(-50), "-0.5");
    LocalizationScope norwegian{Locale(QStringLiteral("nb"))};
    OrderItem item;
    item.quantityOrdered = 250;
    item.quantityDelivered = 150;
    DeliveryListItemBody body(item);
    const QString text = labelPlainText(body.quantityLabel());
    EXPECT_TRUE(text.startsWith("1.5 ") && text.contains(" 2.5 ")) << text.toStdString();
}

TEST_F(DeliveryOpenDialogTest, AnUnknownMethodShowsNoProviderAndFourFactsWithoutReferenceOrTrackingNumber) {
    api::OrderDeliveryResponseSchema &d = addDelivery("D1");
    d.shipping->deliveryProviderMethodUid = "MX";
    d.shipping->trackingNumber.clear();
    order().voucherNumber.clear();
    DeliveryOpenDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->cubit()->state().dynamicOptions());
    auto *info = window->findChild<DeliveryOpenDialogHeaderInfoRowWidget *>();
    const QStringList texts = textsIn(info);
    EXPECT_TRUE(texts.contains("No delivery provider")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("No delivery method"));
    EXPECT_EQ(info->factKeys().size(), 4);
    EXPECT_EQ(labelPlainText(window->findChild<DeliveryOpenDialogHeaderWidget *>()->titleLabel()), "Delivery of order 10023");
}

struct EnablementCase {
    const char *name;
    bool pickup;
    api::DeliveryStateENUM state;
    api::OrderOrderStateENUM orderState;
    bool dynamicOptions;
    bool editable;     // address, method, times and delete
    bool options;      // the more-options button
    bool changeStatus;
    const char *focus; // "address", "times" or "line"
    const char *screenshot;
};

TEST_F(DeliveryOpenDialogTest, TheActionRowFollowsItsEnablementTable) {
    using S = api::DeliveryStateENUM;
    using O = api::OrderOrderStateENUM;
    const EnablementCase cases[] = {
        {"shipped", false, S::new_, O::complete, false, true, true, true, "address", nullptr},
        {"pickup", true, S::started, O::complete, false, true, true, true, "times", "delivery_dialog_pickup"},
        {"delivered, complete order", false, S::delivered, O::complete, false, false, false, true, "line",
         "delivery_dialog_delivered"},
        {"delivered, parked order", false, S::delivered, O::parked, false, false, false, false, "line", nullptr},
        {"parked, not delivered", false, S::inTransit, O::parked, false, true, true, true, "address", nullptr},
        {"dynamic options", false, S::new_, O::complete, true, false, true, true, nullptr, nullptr},
        {"open order", false, S::new_, O::open, false, true, true, false, "address", nullptr},
    };
    backend.tenant().deliveryProviders[0].methods[2].record.dynamicOptions = true;
    for (const EnablementCase &c : cases) {
        backend.tenant().deliveries.clear();
        api::OrderDeliveryResponseSchema &d = addDelivery("D1", c.pickup);
        d.deliveryState = c.state;
        if (c.dynamicOptions) d.shipping->deliveryProviderMethodUid = "M3";
        order().orderState = c.orderState;
        DeliveryOpenDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        const DeliveryOpenState &s = dialog->cubit()->state();
        EXPECT_EQ(s.dynamicOptions(), c.dynamicOptions) << c.name;
        if (c.pickup) {
            EXPECT_EQ(dialog->changeAddressButton(), nullptr) << c.name;
            EXPECT_EQ(dialog->changeMethodButton(), nullptr) << c.name;
        } else {
            ASSERT_NE(dialog->changeAddressButton(), nullptr) << c.name;
            EXPECT_EQ(!dialog->changeAddressButton()->isButtonDisabled(), c.editable) << c.name;
            EXPECT_EQ(!dialog->changeMethodButton()->isButtonDisabled(), c.editable) << c.name;
        }
        EXPECT_EQ(!dialog->changeTimesButton()->isButtonDisabled(), c.editable) << c.name;
        EXPECT_EQ(!dialog->optionsButton()->isButtonDisabled(), c.options) << c.name;
        EXPECT_EQ(!dialog->changeStatusButton()->isButtonDisabled(), c.changeStatus) << c.name;
        // Printing, the tracking number, the notes and the order stay; delete goes with the rest.
        const QList<std::pair<QString, bool>> entries = dialog->optionEntries();
        ASSERT_EQ(entries.size(), 5) << c.name;
        EXPECT_EQ(entries[0], std::make_pair(QString("Order-note"), true)) << c.name;
        EXPECT_EQ(entries[1].first, "Print packing list");
        EXPECT_EQ(entries[3], std::make_pair(QString("Show order"), true)) << c.name;
        EXPECT_EQ(entries[4], std::make_pair(QString("Delete delivery"), c.editable)) << c.name;
        if (c.focus) {
            QWidget *expected = QString(c.focus) == "address" ? static_cast<QWidget *>(dialog->changeAddressButton())
                                : QString(c.focus) == "times" ? static_cast<QWidget *>(dialog->changeTimesButton())
                                                              : static_cast<QWidget *>(dialog->lineRows().value(0));
            EXPECT_TRUE(QTest::qWaitFor([&] { return focusedIn(expected); }, 2000))
                << c.name << ": focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        }
        if (c.screenshot) saveScreenshot(window.get(), c.screenshot);
        keyTap(input(), Qt::Key_Escape);
        const std::optional<OrderDelivery> result = closedWith();
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->deliveryUid, "D1");
        settle();
    }
    EXPECT_TRUE(writes().isEmpty());
}

// Right from "Change address" walks the row to "Change status"; started is written, the dialog
// stays with the new chip; then the tracking number; the close control answers the last answer.
TEST_F(DeliveryOpenDialogTest, WritesKeepTheDialogAndTheCloseControlAnswersTheLatestDelivery) {
    addDelivery("D1");
    DeliveryOpenDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedIn(dialog->changeAddressButton()); }, 2000));
    backend.server().clearRequests();

    // An address returned unchanged sends nothing and shows nothing.
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customers.opened.size() == 1; }, 2000));
    settle();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(bannerText(), "");

    for (int i = 0; i < 4; ++i) keyTap(input(), Qt::Key_Right);
    ASSERT_TRUE(focusedIn(dialog->changeStatusButton()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    keyTap(input(), Qt::Key_Return);
    chooseState("Started");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Delivery status changed to Started"; }, 5000));
    EXPECT_EQ(writes(), QStringList{"PUT " + path("D1")});
    EXPECT_EQ(bodyOf("PUT " + path("D1")), R"({"deliveryState":"STARTED"})");
    EXPECT_EQ(window->findChild<DeliveryOpenDialog *>(), dialog);
    auto *chip = window->findChild<DeliveryOpenDialogHeaderWidget *>()->findChild<QWidget *>("deliveryStateChip");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        chip = window->findChild<DeliveryOpenDialogHeaderWidget *>()->findChild<QWidget *>("deliveryStateChip");
        return chip && chip->property("chipText").toString() == "Started";
    }, 2000));
    EXPECT_TRUE(dialog->cubit()->state().updateDeliveryStateState.isIdle() ||
                dialog->cubit()->state().updateDeliveryStateState.isComplete());

    backend.server().clearRequests();
    auto tracking = dialog->onEditTrackingNumber();
    auto *text = waitForDialog<GlobalTextareaDialog>();
    ASSERT_NE(text, nullptr);
    text->field()->lineEdit()->setText("  NEW-42 ");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tracking.isReady(); }, 5000));
    EXPECT_EQ(bodyOf("PUT " + path("D1")), R"({"shipping":{"trackingNumber":"NEW-42"}})");

    keyTap(input(), Qt::Key_Escape);
    const std::optional<OrderDelivery> result = closedWith();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->deliveryState, DeliveryStateENUM::started);
    EXPECT_EQ(result->shipping.trackingNumber, "NEW-42");
}

// The notes of a settled order: only the changed one is sent, and the order is put in place.
TEST_F(DeliveryOpenDialogTest, AChangedNoteIsWrittenAloneAndShown) {
    addDelivery("D1");
    order().note = "Ring first";
    DeliveryOpenDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->findChild<QWidget *>("deliveryOrderNote"), nullptr);
    EXPECT_EQ(dialog->findChild<QWidget *>("deliveryOrderInternalNote"), nullptr);
    backend.server().clearRequests();
    runTask(dialog->cubit()->onOrderNoteUpdated(std::nullopt, std::nullopt));
    EXPECT_TRUE(lines().isEmpty());
    runTask(dialog->cubit()->onOrderNoteUpdated(QString("Back door"), std::nullopt));
    const QString orderPath = tenantPath("/stores/" + backend.script().storeUid + "/orders/O1");
    EXPECT_EQ(lines(), QStringList{"PUT " + orderPath});
    EXPECT_EQ(bodyOf("PUT " + orderPath), R"({"internalNote":"Back door"})");
    EXPECT_EQ(order().note, "Ring first");
    EXPECT_EQ(order().internalNote, "Back door");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Note updated"; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<QWidget *>("deliveryOrderInternalNote") != nullptr; }, 2000));
}

TEST_F(DeliveryOpenDialogTest, DeliveredWithALineLeftOpensTheHandOutInsteadOfAWrite) {
    addDelivery("D1");
    DeliveryOpenDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    backend.server().clearRequests();
    Order after = dialog->cubit()->state().order();
    after.deliveryState = OrderDeliveryStateENUM::inProgress;
    orders.handOutAnswer = after;
    auto first = dialog->onChangeStatus();
    chooseState("Delivered");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isReady(); }, 5000));
    ASSERT_EQ(orders.handOuts.size(), 1);
    EXPECT_EQ(orders.handOuts[0].first.orderUid, "O1");
    EXPECT_EQ(orders.handOuts[0].second, "D1");
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(window->findChild<DeliveryOpenDialog *>(), dialog) << "a partial hand-out changes nothing";

    after.deliveryState = OrderDeliveryStateENUM::complete;
    orders.handOutAnswer = after;
    auto second = dialog->onChangeStatus();
    chooseState("Delivered");
    EXPECT_EQ(closedWith(), std::nullopt);
    EXPECT_EQ(bannerText(), "Delivery status changed to Delivered");
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(DeliveryOpenDialogTest, DeleteSendsDeleteShowsTheBannerAndAnswersNothing) {
    addDelivery("D1");
    DeliveryOpenDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    backend.server().clearRequests();
    auto deleting = dialog->onDelete();
    waitForDialog<GlobalConfirmDialog>();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(closedWith(), std::nullopt);
    EXPECT_EQ(writes(), QStringList{"DELETE " + path("D1")});
    EXPECT_EQ(bannerText(), "The delivery was deleted");
    EXPECT_EQ(delivery("D1"), nullptr);
}

// The answers are lost after the changes were made: each is read back and counts as made; the
// write goes out once.
TEST_F(DeliveryOpenDialogTest, LostAnswersAreReadBackNeverSentAgain) {
    addDelivery("D1");
    DeliveryOpenDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    backend.server().clearRequests();
    const int before = backend.appliedWrites("updateOrderDelivery");
    backend.dropAnswerAfterApply("PUT", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/D1");
    runTask(dialog->cubit()->onChangeDeliveryState(DeliveryStateENUM::inTransit));
    EXPECT_EQ(lines(), (QStringList{"PUT " + path("D1"), "GET " + path("D1")}));
    EXPECT_EQ(backend.appliedWrites("updateOrderDelivery"), before + 1);
    EXPECT_EQ(dialog->cubit()->state().delivery().deliveryState, DeliveryStateENUM::inTransit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Delivery status changed to In transit"; }, 2000));

    backend.server().clearRequests();
    backend.dropAnswerAfterApply("DELETE", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/D1");
    runTask(dialog->cubit()->onDeliveryDeleted());
    // The transport's one resend of a request without any answer finds the delivery gone.
    EXPECT_EQ(lines(), (QStringList{"DELETE " + path("D1"), "DELETE " + path("D1")}));
    EXPECT_EQ(delivery("D1"), nullptr);
    EXPECT_EQ(closedWith(), std::nullopt);
    EXPECT_EQ(bannerText(), "The delivery was deleted");
}

TEST_F(DeliveryOpenDialogTest, AFailedLoadShowsTheErrorWithARetryThatLoadsAgain) {
    addDelivery("D1");
    backend.failNext("GET", "/tenants/{t}/stores/{s}", 500, "ErrStore", "The store is away");
    opened.emplace(DeliveryOpenDialog::open(page, "D1", "O1", backend.script().storeUid));
    DeliveryOpenDialog *dialog = waitForDialog<DeliveryOpenDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().data.isError(); }, 5000));
    settle();
    EXPECT_TRUE(textsIn(dialog).contains("The store is away")) << textsIn(dialog).join(" | ").toStdString();
    auto *retry = dialog->findChild<GlobalButtonBody *>();
    ASSERT_NE(retry, nullptr);
    clickOn(retry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().data.isComplete(); }, 5000));
}

} // namespace
} // namespace palvik::test
