// The touch order column over the stand-in backend: its faces, the footer's buttons and their
// rules, the featured payment layout, the gross profit button, the lines with their popover and
// moving a line.
#include "core/ui/global_button_options.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_item.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/gross_profit_widget.h"
#include "features/orders/order_services.h"
#include "l10n/app_localizations.h"
#include "features/sale/open_sale_fixture.h"
#include "features/sale/widgets/selected_order_items_actions.h"
#include "pages/sale/touch/features/nav_bar/nav_bar_cubit.h"
#include "pages/sale/touch/features/nav_bar/nav_bar_widget.h"
#include "pages/sale/touch/features/sale/order_open_footer_widget.h"
#include "pages/sale/touch/features/sale/order_open_widget.h"
#include "pages/sale/touch/features/sale/order_widget.h"
#include "pages/sale/touch/features/sale/sale_order_line_dialog.h"
#include "pages/sale/touch/features/sale/sale_order_line_widget.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QLabel>
#include <QPointingDevice>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace palvik::test {
namespace {


OrderPaymentMethod method(const QString &name, PaymentMethodCodeENUM code = PaymentMethodCodeENUM::payexCard) {
    OrderPaymentMethod m;
    m.name = name;
    m.paymentCode = code;
    m.visibility = PaymentMethodVisibilityENUM::featured;
    m.storePaymentMethodUid = "spm-" + name;
    return m;
}

QStringList names(const QList<OrderPaymentMethod> &row) {
    QStringList out;
    for (const OrderPaymentMethod &m : row) out << m.name;
    return out;
}

TEST(FeaturedPaymentMethodRows, OddListsOfThreeOrMoreSwapFirstAndLastThenRowsOfTwo) {
    struct Case {
        QStringList methods;
        QList<QStringList> rows;
    };
    const QList<Case> cases{
        {{"A"}, {{"A"}}},
        {{"A", "B"}, {{"A", "B"}}},
        {{"A", "B", "C"}, {{"C", "B"}, {"A"}}},
        {{"A", "B", "C", "D"}, {{"A", "B"}, {"C", "D"}}},
        {{"A", "B", "C", "D", "E"}, {{"E", "B"}, {"C", "D"}, {"A"}}},
    };
    for (const Case &c : cases) {
        QList<OrderPaymentMethod> methods;
        for (const QString &n : c.methods) methods << method(n);
        QList<QStringList> rows;
        for (const auto &row : featuredPaymentMethodRows(methods)) rows << names(row);
        EXPECT_EQ(rows, c.rows) << c.methods.join(',').toStdString();
    }
}

// Records the receipts list of the More menu.
class ReceiptOrderServices final : public OrderServices {
public:
    QList<Order> receipts;
    QCoro::Task<std::optional<OrderReceiptsDialogResult>> openOrderReceiptsDialog(QWidget *, Order order) override {
        receipts << order;
        co_return std::nullopt;
    }
};

// Records the featured payment pressed.
class FeaturedPaymentServices final : public PaymentServices {
public:
    QStringList featured;
    QList<PaymentDialogOptions> opened;
    QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *, PaymentDialogOptions options) override {
        opened << options;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<bool>> onFeaturedPaymentMethodSelected(QWidget *, OrderPaymentMethod m,
                                                                     std::optional<QList<OrderItem>> items) override {
        featured << m.name + ":" + QString::number(items ? items->size() : -1);
        co_return std::nullopt;
    }
};

class TouchOrderPanelTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        runTask(manager->toggleTouchMode());
        NavBarWidget::registerViews();
        OrderWidget::registerViews();
        signInSeller();
        previous = PaymentServices::current();
        PaymentServices::install(&featured);
    }
    void TearDown() override {
        PaymentServices::install(previous);
        OrderServices::install(&services);
        for (const char *name : {"TouchModeView", "NavBarWidget", "OrderWidget"})
            AppViewRegistry::instance().unregister(name);
        TouchSaleProviders::setFactory(TouchSaleProviders::Slot::navBar, nullptr);
        OpenSaleDialogTest::TearDown();
    }

    OrderWidget *showPanel() {
        host->setPage(buildTouchModePage(window.get()));
        settle();
        panel = window->findChild<OrderWidget *>();
        return panel && panel->listener() ? panel : nullptr;
    }
    OrderOpenFooterWidget *footer() const { return panel->openView()->footer(); }
    GlobalButtonBody *footerButton(const QString &label) const { return footer()->button(label); }
    QList<SaleOrderLineWidget *> lines() const { return panel->openView()->lines(); }
    void changeOrder(const std::function<void(Order &)> &change) {
        Order order = *sale().state().order.data;
        change(order);
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    }
    // An open order with n products of the stand-in, shown.
    void orderWithLines(int n) {
        openOrder("7900");
        for (int i = 0; i < n; ++i) runTask(sale().onProductAdded(stockProduct(i), {}, 1));
        settle();
    }
    QWidget *popover() const {
        Route *r = host->topRoute();
        return r && r->isPending() && r->name() == "GlobalPopover" ? r->content() : nullptr;
    }
    SaleOrderLineDialog *lineDialog() const {
        QWidget *p = popover();
        return p ? p->findChild<SaleOrderLineDialog *>() : nullptr;
    }

    FeaturedPaymentServices featured;
    PaymentServices *previous = nullptr;
    OrderWidget *panel = nullptr;
};

TEST_F(TouchOrderPanelTest, TheColumnShowsTheStartTheStartPanelAndTheOpenOrder) {
    feed([](SaleState &s) { s.initState = AsyncState<>::inProgress(); });
    ASSERT_NE(showPanel(), nullptr);
    EXPECT_EQ(panel->face(), OrderWidget::Face::working);
    EXPECT_TRUE(panel->workingIndicator()->isVisible());

    feed([](SaleState &s) {
        s.initState = AsyncState<>::complete();
        s.order = {};
    });
    EXPECT_EQ(panel->face(), OrderWidget::Face::dashboard);
    ASSERT_TRUE(panel->dashboard()->isVisible());
    EXPECT_EQ(panel->dashboard()->saleButton()->label(), "Sale");
    EXPECT_EQ(panel->dashboard()->saleButton()->size(), QSize(240, 100));
    EXPECT_EQ(panel->dashboard()->returnButton()->label(), "Return / Exchange");
    ASSERT_NE(panel->dashboard()->saleButton()->moreButton(), nullptr) << "VAT-free sale in the options";
    saveScreenshot(window.get(), "touch_order_start_panel");

    // The VAT-free entry creates a VAT-free order.
    backend.server().clearRequests();
    clickOn(panel->dashboard()->saleButton()->moreButton());
    ASSERT_NE(waitForRoute("GlobalPopover"), nullptr);
    GlobalButtonBody *vatFree = nullptr;
    for (auto *b : popover()->findChildren<GlobalButtonBody *>())
        if (b->label() == "VAT Free Sale") vatFree = b;
    ASSERT_NE(vatFree, nullptr);
    clickOn(vatFree);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->face() == OrderWidget::Face::open; }, 5000));
    const auto creates = requestsTo("POST", "/stores/" + backend.script().storeUid + "/orders");
    ASSERT_EQ(creates.size(), 1);
    EXPECT_EQ(Json::parse(creates[0].body.toStdString()).value("vatFree", false), true);
    EXPECT_TRUE(panel->openView()->header()->vatFreeChip()->isVisible());

    // In progress again while another order loads.
    feed([](SaleState &s) { s.order = AsyncData<Order>::inProgress(); });
    EXPECT_EQ(panel->face(), OrderWidget::Face::working);
}

TEST_F(TouchOrderPanelTest, AFailedStartOffersARetryThatStartsAgain) {
    ASSERT_NE(showPanel(), nullptr);
    backend.server().clearRequests();
    backend.failNext("GET", "/tenants/{t}/delivery-providers", 500, "ErrInternal", "Providers are down");
    runTask(sale().onInit());
    settle();
    ASSERT_EQ(panel->face(), OrderWidget::Face::startError);
    ASSERT_NE(panel->errorView(), nullptr);
    EXPECT_TRUE(panel->errorView()->isVisible());
    EXPECT_FALSE(panel->workingIndicator()->isVisible()) << "no endless spinner";
    const auto errorButtons = static_cast<GlobalErrorWidget *>(panel->errorView())->buttons();
    ASSERT_EQ(errorButtons.size(), 1);
    EXPECT_EQ(requestsTo("GET", "/delivery-providers").size(), 1);
    clickOn(errorButtons[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("GET", "/delivery-providers").size() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->face() == OrderWidget::Face::dashboard; }, 5000));
}

TEST_F(TouchOrderPanelTest, AFailedNewOrderLeavesTheStartPanel) {
    feed([](SaleState &s) { s.initState = AsyncState<>::complete(); });
    ASSERT_NE(showPanel(), nullptr);
    ASSERT_EQ(panel->face(), OrderWidget::Face::dashboard);
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders", 500, "ErrInternal", "Orders are down");
    clickOn(panel->dashboard()->saleButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().order.isError(); }, 5000));
    settle();
    EXPECT_EQ(int(sale().state().initState.status), int(AsyncStatus::complete));
    EXPECT_EQ(panel->face(), OrderWidget::Face::dashboard);
    EXPECT_TRUE(panel->dashboard()->isVisible());
    EXPECT_TRUE(panel->dashboard()->saleButton()->isEnabled());
}

TEST_F(TouchOrderPanelTest, WithALineSelectedEveryOrderButtonIsDisabled) {
    ASSERT_NE(showPanel(), nullptr);
    orderWithLines(2);
    feed([](SaleState &s) {
        QList<OrderPaymentMethod> methods{method("Card"), method("Cash", PaymentMethodCodeENUM::cash),
                                          method("pre", PaymentMethodCodeENUM::prePayment)};
        s.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::complete(methods);
    });
    ASSERT_EQ(lines().size(), 2);
    const QStringList labels{"Delete", "Park", "Discount", "More", "Other payment", "Prepayment",
                             "Pay with Card", "Pay with Cash"};
    for (const QString &l : labels) {
        ASSERT_NE(footerButton(l), nullptr) << l.toStdString();
        if (l != "Delete" && l != "Prepayment") EXPECT_TRUE(footerButton(l)->isEnabled()) << l.toStdString();
    }
    EXPECT_TRUE(panel->openView()->customerAndNotes()->isVisible());

    clickOn(lines()[0]->item()->selectionBox());
    ASSERT_EQ(sale().state().selectedOrderItemUids.size(), 1);
    settle();
    for (const QString &l : labels) {
        ASSERT_NE(footerButton(l), nullptr) << l.toStdString();
        EXPECT_FALSE(footerButton(l)->isEnabled()) << l.toStdString();
    }
    EXPECT_FALSE(panel->openView()->customerAndNotes()->isVisible());
    ASSERT_NE(panel->openView()->selectedActions(), nullptr);
    EXPECT_TRUE(panel->openView()->selectedActions()->isVisible());
    saveScreenshot(window.get(), "touch_order_selection");

    clickOn(lines()[0]->item()->selectionBox());
    settle();
    EXPECT_TRUE(panel->openView()->customerAndNotes()->isVisible());
    EXPECT_TRUE(footerButton("Discount")->isEnabled());
}

TEST_F(TouchOrderPanelTest, AnOrderWithoutLinesAndARefundOrder) {
    ASSERT_NE(showPanel(), nullptr);
    openOrder("7901");
    ASSERT_EQ(panel->face(), OrderWidget::Face::open);
    EXPECT_FALSE(footer()->marginButton()->isVisible());
    EXPECT_FALSE(footerButton("Discount")->isEnabled());
    EXPECT_FALSE(footerButton("Payment")->isEnabled());
    changeOrder([](Order &o) { o.allowedActions = {AllowedOrderActionENUM::delete_}; });
    EXPECT_TRUE(footerButton("Delete")->isEnabled()) << "delete follows the allowed actions";
    changeOrder([](Order &o) { o.allowedActions = {}; });
    EXPECT_FALSE(footerButton("Delete")->isEnabled());

    // A refund: the total red, the payment destructive, no featured methods while remaining < 0.
    orderWithLines(1);
    feed([](SaleState &s) {
        s.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::complete({method("Card")});
    });
    ASSERT_NE(footerButton("Pay with Card"), nullptr);
    changeOrder([](Order &o) {
        o.orderTotals.grandTotal = -12500;
        o.settlementTotals.remaining = -12500;
    });
    EXPECT_EQ(footerButton("Pay with Card"), nullptr);
    EXPECT_EQ(footer()->totalLabel()->text(), "-125,00");
    EXPECT_EQ(footer()->totalLabel()->palette().color(QPalette::WindowText), currentColorTheme().error);
    GlobalButtonBody *pay = footerButton(AppLocalizations::current().refund());
    ASSERT_NE(pay, nullptr);
    EXPECT_TRUE(pay->args().destructive);
    EXPECT_TRUE(pay->isEnabled());
    // Remaining back at zero with a negative total: refund with the method.
    changeOrder([](Order &o) { o.settlementTotals.remaining = 0; });
    ASSERT_NE(footerButton("Refund with Card"), nullptr);
    EXPECT_TRUE(footerButton("Refund with Card")->args().destructive);
}

TEST_F(TouchOrderPanelTest, FeaturedMethodsAreLaidOutInRowsAndPayWithTheMethod) {
    ASSERT_NE(showPanel(), nullptr);
    orderWithLines(1);
    feed([](SaleState &s) {
        s.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::complete({method("A"), method("B"), method("C")});
    });
    const auto rows = footer()->featuredRows();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows[0].size(), 2);
    ASSERT_EQ(rows[1].size(), 1);
    EXPECT_EQ(rows[0][0]->label(), "Pay with C");
    EXPECT_EQ(rows[0][1]->label(), "Pay with B");
    EXPECT_EQ(rows[1][0]->label(), "Pay with A");
    EXPECT_EQ(rows[0][0]->y(), rows[0][1]->y());
    EXPECT_GT(rows[1][0]->y(), rows[0][0]->y());
    EXPECT_NEAR(rows[0][0]->width(), rows[0][1]->width(), 1);
    EXPECT_GT(rows[1][0]->width(), rows[0][0]->width()) << "alone, full width";
    EXPECT_NE(footerButton("Other payment"), nullptr);
    EXPECT_EQ(footerButton("Payment"), nullptr);
    saveScreenshot(window.get(), "touch_order_featured_methods");
    clickOn(rows[1][0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !featured.featured.isEmpty(); }, 5000));
    EXPECT_EQ(featured.featured, QStringList{"A:0"});

    // One method: one full-width button.
    feed([](SaleState &s) { s.paymentMethods = AsyncData<QList<OrderPaymentMethod>>::complete({method("A")}); });
    ASSERT_EQ(footer()->featuredRows().size(), 1);
    ASSERT_EQ(footer()->featuredRows()[0].size(), 1);
    EXPECT_EQ(footer()->featuredRows()[0][0]->label(), "Pay with A");
    EXPECT_EQ(footer()->featuredRows()[0][0]->width(), footer()->width());

    // "Other payment" opens the open order's payment with the sale's add-customer action.
    clickOn(footerButton("Other payment"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return featured.opened.size() == 1; }, 5000));
    EXPECT_EQ(featured.opened[0].type, PaymentTypeENUM::openOrder);
    EXPECT_TRUE(bool(featured.opened[0].onAddCustomer));
}

TEST_F(TouchOrderPanelTest, TheMarginButtonShowsTheGrossProfitWhileHeld) {
    ASSERT_NE(showPanel(), nullptr);
    orderWithLines(1);
    changeOrder([](Order &o) {
        o.orderTotals.grossProfitAmount = 12550;
        o.orderTotals.grossProfitPercentage = 2510;
    });
    GlobalButtonText *cm = footer()->marginButton();
    ASSERT_TRUE(cm->isVisible());
    EXPECT_EQ(cm->label(), "CM");
    EXPECT_EQ(footer()->grossProfit(), nullptr);
    const QPoint at = cm->mapTo(window.get(), cm->rect().center());
    QTest::mousePress(input(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_TRUE(sale().state().displayGrossProfit);
    auto *chip = qobject_cast<GrossProfitWidget *>(footer()->grossProfit());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->costLabel(), nullptr) << "no cost on the order's chip";
    EXPECT_EQ(chip->amountLabel()->text(), GrossProfitWidget(12550, 2510).amountLabel()->text());
    EXPECT_NE(lines()[0]->body()->grossProfit(), nullptr) << "the lines show theirs too";
    QTest::mouseRelease(input(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_FALSE(sale().state().displayGrossProfit);
    EXPECT_EQ(footer()->grossProfit(), nullptr);
}

TEST_F(TouchOrderPanelTest, TheHeaderAndTheMoreMenuFollowTheOrder) {
    ReceiptOrderServices receipts;
    OrderServices::install(&receipts);
    ASSERT_NE(showPanel(), nullptr);
    openOrder("7902");
    OrderOpenHeaderWidget *header = panel->openView()->header();
    EXPECT_TRUE(header->titleLabel()->text().contains("7902"));
    EXPECT_EQ(header->stateChip(), nullptr) << "a numbered order has no state chip";
    EXPECT_FALSE(header->offerChip()->isVisible());
    changeOrder([](Order &o) { o.orderNumber.clear(); });
    ASSERT_NE(header->stateChip(), nullptr);
    EXPECT_GT(header->stateChip()->mapTo(header, QPoint()).x(),
              header->titleLabel()->mapTo(header, QPoint(header->titleLabel()->width(), 0)).x())
        << "after the Order text";
    EXPECT_TRUE(header->createdByLabel()->text().contains("Created by"));

    const auto moreLabels = [&] {
        QStringList out;
        for (const GlobalButtonOptionsItem &i : static_cast<GlobalButtonOptions *>(footerButton("More"))->items())
            out << i.label;
        return out;
    };
    EXPECT_EQ(moreLabels(), (QStringList{"Note", "Set as confirmed", "Change to offer", "Send to email", "Order handling",
                                         "Print PDF"}));

    // An offer with two receipts.
    changeOrder([](Order &o) {
        o.type = OrderTypeENUM::offer;
        o.orderNumber = "7902";
        o.items = {OrderItem{}, OrderItem{}};
        o.items[0].orderItemUid = "a";
        o.items[0].orderReceiptUid = "r1";
        o.items[1].orderItemUid = "b";
        o.items[1].orderReceiptUid = "r2";
    });
    EXPECT_TRUE(header->offerChip()->isVisible());
    EXPECT_FALSE(header->titleLabel()->text().contains("Order"));
    EXPECT_EQ(moreLabels(), (QStringList{"Note", "Send offer on email", "Change expiration date", "Change to order",
                                         "Order handling", "Print PDF", "Receipt (2)"}));
    clickOn(footerButton("More"));
    ASSERT_NE(waitForRoute("GlobalPopover"), nullptr);
    GlobalButtonBody *entry = nullptr;
    for (auto *b : popover()->findChildren<GlobalButtonBody *>())
        if (b->label() == "Receipt (2)") entry = b;
    ASSERT_NE(entry, nullptr);
    clickOn(entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receipts.receipts.size() == 1; }, 5000));
    EXPECT_EQ(receipts.receipts[0].orderUid, "order-7902");
}

TEST_F(TouchOrderPanelTest, ParkingRefreshesTheCountsAtOnceAndStartsTheMinuteOver) {
    const auto counts = [&] { return requestsTo("POST", "/orders/search/counts").size(); };
    ASSERT_NE(showPanel(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counts() >= 1; }, 5000));
    orderWithLines(1);
    settle();
    // Taking up the order refreshed once more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counts() >= 2; }, 5000));
    clock.advance(30000);
    settle();
    const qsizetype before = counts();
    clickOn(footerButton("Park"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->face() == OrderWidget::Face::dashboard; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counts() == before + 1; }, 5000)) << "at once";
    for (const api::OrderResponseSchema &o : backend.tenant().orders)
        if (o.orderUid == "order-7900") EXPECT_EQ(o.orderState, api::OrderOrderStateENUM::parked);
    clock.advance(59000);
    settle();
    EXPECT_EQ(counts(), before + 1) << "the minute started over at the park";
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counts() == before + 2; }, 5000));
}

TEST_F(TouchOrderPanelTest, TheServiceCaseStripIsMadePerOrderAndAGuestShowsItsRow) {
    RecordingServiceCases cases;
    ServiceCaseServices::install(&cases);
    ASSERT_NE(showPanel(), nullptr);
    openOrder("7903");
    const auto withCases = [](const QString &uid) {
        return [uid](SaleState &s) {
            DeviceInfo info = s.deviceInfo.data.value_or(DeviceInfo{});
            info.tenantInfo.extensions = {TenantExtension{"Service", true, ExtensionCodeENUM::serviceWorkshop, "ext"}};
            s.deviceInfo = AsyncData<DeviceInfo>::complete(info);
            Order order = *s.order.data;
            order.orderUid = uid;
            OrderItem item;
            item.orderItemUid = "serviced";
            OrderItemServiceItem service;
            service.serviceOrderUid = "so-1";
            item.serviceItems = {service};
            order.items = {item};
            s.order = AsyncData<Order>::complete(order);
        };
    };
    EXPECT_TRUE(cases.strips.isEmpty()) << "no service items, no strip";
    feed(withCases("order-7903"));
    feed([](SaleState &s) { s.returnMode = !s.returnMode; });
    EXPECT_EQ(cases.strips, QStringList{"order-7903 horizontal"}) << "one strip while the order stays";
    feed(withCases("order-other"));
    EXPECT_EQ(cases.strips, (QStringList{"order-7903 horizontal", "order-other horizontal"}));
    EXPECT_TRUE(panel->openView()->header()->returnChip()->isVisible());

    // A guest: its name, address and chip in place of the add buttons.
    changeOrder([](Order &o) {
        o.customerAddress.displayName = "Guest Person";
        o.customerAddress.address = "Street 1";
        o.customerAddress.postalCode = "0150";
        o.customerAddress.city = "Oslo";
    });
    auto *name = panel->openView()->customerAndNotes()->findChild<QLabel *>("customerName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Guest Person");
    EXPECT_EQ(panel->openView()->customerAndNotes()->findChild<QLabel *>("customerAddress")->text(), "Street 1 0150 Oslo");
    EXPECT_NE(panel->openView()->customerAndNotes()->findChild<OrderGuestCustomerChip *>(), nullptr);
    EXPECT_EQ(panel->openView()->customerAndNotes()->findChild<QWidget *>("addCustomerButton"), nullptr);
    ServiceCaseServices::install(nullptr);
}

} // namespace
} // namespace palvik::test
