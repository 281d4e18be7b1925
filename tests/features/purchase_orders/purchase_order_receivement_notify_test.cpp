// Telling customers after a supplier's confirmation: the orders listed from the receivement's
// reservations, the template filled or previewed with its placeholders marked, the send-SMS
// dialog for one order, and sending to several with one failing, by keys on the window.
#include "core/day_boundaries.h"
#include "l10n/localization_scope.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "features/notifications/notification_services.h"
#include "features/purchase_orders/receivement/notify/purchase_order_receivement_notify_customers_dialog.h"
#include "receivement_screens_fixture.h"

#include <QLabel>

namespace palvik::test {
namespace {

// Records the send-SMS dialog's arguments and answers as told.
class RecordingNotificationServices final : public NotificationServices {
public:
    QCoro::Task<bool> openCreateSmsNotificationDialog(QWidget *, CreateSmsNotificationArgs args) override {
        opened << args;
        co_return answer;
    }
    QList<CreateSmsNotificationArgs> opened;
    bool answer = true;
};

class NotifyCustomersTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        NotificationServices::install(&sms);
        addPoLine("A", "Kettle", 500);
        addPoLine("B", "Toaster", 500);
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running || running->isReady(); }, 3000));
        running.reset();
        settle();
        NotificationServices::install(nullptr);
        ReceivementScreensFixture::TearDown();
    }

    PurchaseOrder purchaseOrder() { return PurchaseOrder::fromTeskalCore(demoPo()); }
    // A confirmed receivement with one item per line, holding the given reservations.
    static Receivement receivement(QList<std::pair<QString, QList<OrderItemReservation>>> items,
                                   std::optional<DateTime> eta = std::nullopt) {
        Receivement r;
        r.receivementUid = "receivement-9";
        r.status = ReceivementStatusENUM::confirmed;
        r.expectedArrival = eta;
        for (auto &[line, reservations] : items) {
            ReceivementItem item;
            item.receivementItemUid = "ri-" + line;
            item.purchaseOrderItemUid = line;
            item.quantity = 100;
            for (OrderItemReservation res : reservations) {
                res.reservationType = SalesReservationTypeENUM::purchaseOrderConfirmed;
                item.reservations << res;
            }
            r.items << item;
        }
        return r;
    }
    PurchaseOrderReceivementNotifyCustomersCubit *openNotify(Receivement r) {
        backend.server().clearRequests();
        running = PurchaseOrderReceivementNotifyCustomersDialog::open(host->page(), purchaseOrder(), std::move(r));
        if (!QTest::qWaitFor([&] {
                return topRoute() && topRoute()->name() == PurchaseOrderReceivementNotifyCustomersDialog::routeName;
            }, 3000))
            return nullptr;
        auto *cubit = topRoute()->content()->findChild<PurchaseOrderReceivementNotifyCustomersCubit *>();
        if (!cubit || !QTest::qWaitFor([&] { return cubit->state().initStatus.isComplete(); }, 5000)) return nullptr;
        settle();
        return cubit;
    }
    void tick(const QString &orderUid) {
        auto *tile = topRoute()->content()->findChild<GlobalListTileWidget *>(orderUid);
        ASSERT_TRUE(tile);
        clickOn(tile);
        settle();
    }
    QStringList notificationPosts() const {
        QStringList out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/notifications")) out << QString::fromUtf8(r.body);
        return out;
    }
    QString labelText(const char *name) const {
        auto *l = qobject_cast<QLabel *>(shown(name));
        return l ? labelPlainText(l) : QString();
    }

    RecordingNotificationServices sms;
    std::optional<QCoro::Task<>> running;
};

TEST(PurchaseOrderSmsTemplateTest, PlaceholdersAreMarkedAndFilledOnlyInTheirExactSpelling) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    const QList<SimpleTextSpanItem> spans =
        PurchaseOrderSmsTemplate::parseTemplateRichText("Hi {{.OrderNumber}} ok {{.ReceivementConfirmedETA}}");
    ASSERT_EQ(spans.size(), 4);
    EXPECT_EQ(spans[0], SimpleRichTextX::normal("Hi "));
    EXPECT_EQ(spans[1], SimpleRichTextX::bold("(ORDER NUMBER)"));
    EXPECT_EQ(spans[2], SimpleRichTextX::normal(" ok "));
    EXPECT_EQ(spans[3], SimpleRichTextX::bold("(DELIVERY DATE)"));
    EXPECT_EQ(PurchaseOrderSmsTemplate::parseTemplateRichText("At {{.StoreName}}").last(),
              SimpleRichTextX::bold("(STORE)"));

    const struct {
        const char *text;
        const char *filled;
    } cases[] = {
        {"Order {{.OrderNumber}} at {{.StoreName}} on {{.ReceivementConfirmedETA}}.", "Order 1001 at Oslo on 24.12.2026."},
        {"{{.OrderNumber}}{{.OrderNumber}}", "10011001"},
        {"{{ .OrderNumber }} {{.ordernumber}}", "{{ .OrderNumber }} {{.ordernumber}}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PurchaseOrderSmsTemplate::parseTemplateString(c.text, "24.12.2026", "1001", "Oslo"), QString(c.filled))
            << c.text;
    const QList<SimpleTextSpanItem> unmarked = PurchaseOrderSmsTemplate::parseTemplateRichText("{{ .OrderNumber }} x");
    ASSERT_EQ(unmarked.size(), 1);
    EXPECT_EQ(unmarked[0], SimpleRichTextX::normal("{{ .OrderNumber }} x"));
}

TEST_F(NotifyCustomersTest, OrdersAreMergedPerCustomerAndListedByTheirMobile) {
    setDeliveryTemplate("Hi {{.OrderNumber}}");
    const OrderItemReservation a = reserve("A", "1001", 150);
    const OrderItemReservation b = reserve("B", "1001", 200);
    const OrderItemReservation c = reserve("A", "1002", 100, "");
    backend.tenant().order("order-1002")->customerAddress.mobile = "+4792000000";
    const OrderItemReservation none = reserve("B", "1003", 100, "");
    auto *cubit = openNotify(receivement({{"A", {a, c}}, {"B", {b, none}}}));
    ASSERT_TRUE(cubit);
    const auto &items = cubit->state().orderNotificationItems;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].order.orderUid, QString("order-1001"));
    EXPECT_EQ(items[0].reservations.size(), 2);
    EXPECT_EQ(cubit->state().getProductDetailsForOrder(items[0]),
              QString("SKU-A - Kettle (Qty 1)\nSKU-B - Toaster (Qty 2)"));
    EXPECT_EQ(items[1].notificationInfo.mobile, QString("+4792000000"));
    EXPECT_EQ(cubit->state().smsTemplate, std::optional<QString>("Hi {{.OrderNumber}}"));
    EXPECT_EQ(requestLines(), (QStringList{"GET /tenants/T/stores/S/orders/order-1001",
                                           "GET /tenants/T/stores/S/orders/order-1002",
                                           "GET /tenants/T/stores/S/orders/order-1003", "GET /tenants/T/templates"}));
    EXPECT_EQ(labelText("productDetails"), QString("Telephone: +4791000000\nSKU-A - Kettle (Qty 1)\nSKU-B - Toaster (Qty 2)"));
    saveScreenshot(window.get(), "receivement_notify_customers");
}

TEST_F(NotifyCustomersTest, WithoutReservationsNothingIsReadAndTheDialogSaysSo) {
    auto *cubit = openNotify(receivement({{"A", {}}}));
    ASSERT_TRUE(cubit);
    EXPECT_TRUE(cubit->state().orderNotificationItems.empty());
    EXPECT_TRUE(requestLines().isEmpty());
    EXPECT_EQ(labelText("notifyCustomersMessage"), QString("No mobile numbers found for connected reservations"));
    // Nothing ticked: sending does nothing at all.
    const auto before = cubit->state();
    runTask(cubit->sendNotifications());
    EXPECT_EQ(cubit->state(), before);
}

TEST_F(NotifyCustomersTest, ThreeTickedWithOneFailingAreSentAfterThePreview) {
    setDeliveryTemplate("Hi {{.OrderNumber}} ok {{.ReceivementConfirmedETA}}");
    const auto r1 = reserve("A", "1001", 100);
    const auto r2 = reserve("A", "1002", 100);
    const auto r3 = reserve("B", "1003", 100);
    auto *cubit = openNotify(receivement({{"A", {r1, r2}}, {"B", {r3}}}));
    ASSERT_TRUE(cubit);
    tick("order-1001");
    tick("order-1002");
    tick("order-1003");
    EXPECT_EQ(cubit->state().selectedOrderUids.size(), 3);

    // Cancelling the preview changes nothing.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == PurchaseOrderReceivementTemplatePreviewDialog::routeName; }, 3000));
    settle();
    EXPECT_EQ(labelText("previewCount"), QString("Notify 3 customers"));
    EXPECT_EQ(labelText("previewText"), QString("Hi (ORDER NUMBER) ok (DELIVERY DATE)"));
    saveScreenshot(window.get(), "receivement_sms_template_preview");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == PurchaseOrderReceivementNotifyCustomersDialog::routeName; }, 3000));
    settle();
    EXPECT_TRUE(notificationPosts().isEmpty());
    EXPECT_EQ(cubit->state().selectedOrderUids.size(), 3);

    backend.failNext("POST", "/tenants/{t}/stores/{s}/notifications", 500, "ErrInternal", "SMS gateway down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == PurchaseOrderReceivementTemplatePreviewDialog::routeName; }, 3000));
    settle();
    // Send has the focus.
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().sendNotificationStatus.isIdle() && notificationPosts().size() == 3; }, 5000));
    settle();
    const QStringList posts = notificationPosts();
    for (const QString &body : posts) {
        EXPECT_TRUE(body.contains("\"templateType\":\"SMS_DELIVERY_CONFIRMATION\"")) << body.toStdString();
        EXPECT_TRUE(body.contains("\"receivementUid\":\"receivement-9\"")) << body.toStdString();
    }
    EXPECT_EQ(cubit->state().notifiedOrderUids, (QSet<QString>{"order-1002", "order-1003"}));
    EXPECT_TRUE(cubit->state().selectedOrderUids.isEmpty());
    EXPECT_EQ(bannerText(), QString("Failed to send SMS notification"));
    EXPECT_EQ(topRoute()->name(), QString(PurchaseOrderReceivementNotifyCustomersDialog::routeName));
}

TEST_F(NotifyCustomersTest, OneTickedOrderOpensTheSendSmsDialogWithTheTemplateFilled) {
    setDeliveryTemplate("{{.OrderNumber}} at {{.StoreName}} by {{.ReceivementConfirmedETA}}");
    const auto r1 = reserve("A", "1001", 100);
    const auto r2 = reserve("B", "1002", 100);
    const struct {
        std::optional<DateTime> eta;
        const char *text;
    } cases[] = {
        {std::nullopt, "1001 at %1 by "},
        {endOfDateUtc(DateTime::fromFields({2026, 12, 24, 12, 0, 0, 0}, false)), "1001 at %1 by 24.12.2026"},
    };
    for (const auto &c : cases) {
        sms.opened.clear();
        auto *cubit = openNotify(receivement({{"A", {r1}}, {"B", {r2}}}, c.eta));
        ASSERT_TRUE(cubit);
        tick("order-1001");
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sms.opened.size() == 1; }, 3000));
        settle();
        const CreateSmsNotificationArgs &a = sms.opened.first();
        EXPECT_EQ(a.initialMessage, std::optional<QString>(QString(c.text).arg(backend.script().storeName)));
        EXPECT_EQ(a.orderUid, std::optional<QString>("order-1001"));
        EXPECT_EQ(a.customerUid, std::optional<QString>("customer-1001"));
        EXPECT_EQ(a.recipientMobileNumber, std::optional<QString>("+4791000000"));
        EXPECT_EQ(a.recipientName, std::optional<QString>("Customer 1001"));
        EXPECT_EQ(a.receivementUid, std::optional<QString>("receivement-9"));
        EXPECT_EQ(a.purchaseOrderUid, std::optional<QString>(poUid));
        // Sent: the order is marked and stays ticked.
        EXPECT_EQ(cubit->state().notifiedOrderUids, QSet<QString>{"order-1001"});
        EXPECT_TRUE(shown("notified"));
        EXPECT_TRUE(notificationPosts().isEmpty());
        for (Route *r : host->routes()) r->dismiss();
        ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
        running.reset();
        settle();
    }
    // The send-SMS dialog cancelled: nothing is marked.
    sms.answer = false;
    sms.opened.clear();
    auto *cubit = openNotify(receivement({{"A", {r1}}}));
    ASSERT_TRUE(cubit);
    tick("order-1001");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sms.opened.size() == 1; }, 3000));
    settle();
    EXPECT_TRUE(cubit->state().notifiedOrderUids.isEmpty());
}

} // namespace
} // namespace palvik::test
