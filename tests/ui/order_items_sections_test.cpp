// Items sections of the read-only order views and their item rows.
#include "core/ui/orders/global_order_items_sections_widget.h"
#include "core/ui/orders/order_sections_services.h"

#include "core/ui/global_button_body.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/order_item_reservation_info.h"
#include "core/ui/orders/global_order_receipts_section_widget.h"
#include "core/ui/orders/global_order_settlements_section_widget.h"
#include "core/ui/orders/global_order_totals_row_widget.h"
#include "core/ui/orders/global_receipt_tasks_section_widget.h"
#include "kit_panel.h"
#include "support/event_loop.h"
#include "support/screenshot.h"

#include <QScrollArea>
#include <cmath>
#include <gtest/gtest.h>

namespace palvik::test {
namespace {

using Kind = OrderItemGroupKind;
using Mode = GlobalOrderItemsViewMode;
using Deliveries = AsyncData<QList<OrderDeliveryWithDetails>>;

class FakeServices final : public OrderSectionsServices {
public:
    FakeServices() { install(this); }
    ~FakeServices() override { install(nullptr); }
    DeviceReasons availableReasons() const override { return reasons; }
    void openProductImageGallery(QWidget *, const QString &name, const QString &uid) override {
        galleries.append(name + "/" + uid);
    }
    DeviceReasons reasons;
    QStringList galleries;
};

// Warehouse runs that name the stock figure they were given.
class FakeSpans final : public ReservationInfoSpansProvider {
public:
    FakeSpans() { install(this); }
    ~FakeSpans() override { install(nullptr); }
    QList<SimpleTextSpanItem> reservationInfoSpans(const QWidget *, const OrderItem &item,
                                                   const ReservationInfoSpansOptions &options) const override {
        QString text = item.warehouseName;
        if (options.stockQuantity) text += " " + QString::number(*options.stockQuantity / 100) + " pcs in stock";
        return {SimpleRichTextX::normal(text)};
    }
};

class OrderItemsSectionsTest : public KitPanelTest {
protected:
    FakeServices services;
    FakeSpans spans;
};

OrderItem line(const QString &uid, qint64 sortOrder, qint64 ordered = 100, qint64 price = 10000) {
    OrderItem item;
    item.orderItemUid = uid;
    item.sortOrder = sortOrder;
    item.name = "Line " + uid;
    item.quantityOrdered = ordered;
    item.itemPrice = price;
    item.totalPrice = ordered * price / 100;
    item.productType = ProductTypeENUM::stock;
    item.warehouseName = "Main";
    return item;
}

OrderItem delivered(OrderItem item) {
    item.quantityDelivered = item.quantityOrdered;
    return item;
}

OrderItem childOf(const QString &uid, const QString &parent, OrderLinkTypeResponseENUM type, qint64 sortOrder) {
    OrderItem item = line(uid, sortOrder);
    item.orderLinks = {{.orderItemUid = parent, .type = type}};
    return item;
}

DateTime at(int month, int day) {
    return *DateTime::fromFields({.year = 2026, .month = month, .day = day, .hour = 10}, false);
}

OrderDeliveryWithDetails shipping(const QString &uid) {
    OrderDeliveryWithDetails d;
    d.delivery.deliveryUid = uid;
    d.delivery.shipping.trackingNumber = "TRK-9";
    d.delivery.shipping.agreedDeliveryDate = at(3, 20);
    d.delivery.shipping.deliveryAddress.address = "Storgata 1";
    d.delivery.shipping.deliveryAddress.postalCode = "0155";
    d.delivery.shipping.deliveryAddress.city = "Oslo";
    d.delivery.shipping.freightOrderItemUid = "freight";
    OrderItem freight = line("freight", 99, 100, 9900);
    d.delivery.orderItems = {freight};
    DeliveryProviderWithMethod provider;
    provider.provider.name = "Posten";
    provider.method.name = "Home";
    d.providerWithMethod = provider;
    return d;
}

OrderDeliveryWithDetails pickup(const QString &uid, std::optional<DateTime> agreed) {
    OrderDeliveryWithDetails d;
    d.delivery.deliveryUid = uid;
    d.delivery.storePickup = OrderDeliveryStorePickup{.agreedPickupDate = agreed};
    return d;
}

TEST_F(OrderItemsSectionsTest, ViewModeSwitchesAt920) {
    EXPECT_EQ(orderItemsViewModeFromAvailableWidth(919), Mode::compact);
    EXPECT_EQ(orderItemsViewModeFromAvailableWidth(920), Mode::normal);
    EXPECT_EQ(orderItemsViewModeFromAvailableWidth(std::nan("")), Mode::compact);

    auto *sections = new GlobalOrderItemsSectionsWidget({.lines = {line("a", 1)}});
    show({sections}, 1100);
    sections->setFixedWidth(919);
    settle();
    EXPECT_EQ(sections->viewMode(), Mode::compact);
    ASSERT_EQ(sections->rows().size(), 1);
    EXPECT_EQ(sections->header()->columns()->columns().size(), 4);
    sections->setFixedWidth(920);
    settle();
    EXPECT_EQ(sections->viewMode(), Mode::normal);
    EXPECT_EQ(sections->header()->columns()->columns().size(), 6);
    // Texts of a row's body take the window text colour, not the row button's.
    QLabel *quantity = sections->rows()[0][0]->columns()->findChild<QLabel *>();
    EXPECT_EQ(quantity->foregroundRole(), QPalette::WindowText);
}

TEST_F(OrderItemsSectionsTest, OpenModeSectionsTitlesSummariesAndHeaderAboveTheFirst) {
    OrderItem reserved = line("b", 2);
    reserved.reservationType = SalesReservationTypeENUM::warehouse;
    OrderItem shipped = line("d", 4);
    shipped.deliveryUid = "d1";
    OrderItem unloaded = line("e", 5);
    unloaded.deliveryUid = "d2";
    const OrderDeliveryWithDetails delivery = shipping("d1");
    std::optional<QString> opened, edited;
    auto *sections = new GlobalOrderItemsSectionsWidget(
        {.lines = {unloaded, shipped, delivered(line("c", 3)), reserved, line("a", 1)},
         .groupingMode = OrderItemGroupingMode::open,
         .deliveries = {AsyncStatus::inProgress, QList<OrderDeliveryWithDetails>{delivery}, std::nullopt},
         .onOpenDelivery = [&](const OrderDeliveryWithDetails &d) { opened = d.delivery.deliveryUid; },
         .onEditDeliveryDate = [&](const OrderDeliveryWithDetails &d) { edited = d.delivery.deliveryUid; }});
    show({sections}, 1200);

    // Groupable uids come from the value even while it is read again; "d2" is not among them.
    EXPECT_EQ(sections->sectionTitles(), (QStringList{"Delivered at payment", "Delivered from store", "Pickup later",
                                                      "Being delivered"}));
    ASSERT_EQ(sections->sections().size(), 4);
    EXPECT_TRUE(sections->sections()[0]->isAncestorOf(sections->header()));
    EXPECT_EQ(sections->findChildren<GlobalListHeaderWidget *>().size(), 1);
    EXPECT_EQ(sections->suffixTexts()[0], "2 lines");
    EXPECT_EQ(sections->suffixTexts()[3],
              "1 line | Posten - Home | 20.03.2026 | 99,00 | Storgata 1 0155 Oslo | Tracking number TRK-9");
    EXPECT_EQ(sections->editDateButton(0), nullptr);
    ASSERT_NE(sections->editDateButton(3), nullptr);
    click(sections->editDateButton(3));
    click(sections->openDeliveryButton(3));
    EXPECT_EQ(edited, "d1");
    EXPECT_EQ(opened, "d1");

    // With the deliveries not yet read, every delivery line keeps its own section, without details.
    auto *unread = new GlobalOrderItemsSectionsWidget({.lines = {shipped, unloaded, line("a", 1)},
                                                       .deliveries = Deliveries::inProgress()});
    auto *settledUnread = new GlobalOrderItemsSectionsWidget(
        {.lines = {shipped, delivered(unloaded)}, .groupingMode = OrderItemGroupingMode::settled});
    root.host->topRoute()->dismiss();
    show({unread, settledUnread}, 1200);
    EXPECT_EQ(unread->sectionTitles(), (QStringList{"Delivered at payment", "Being delivered", "Being delivered"}));
    EXPECT_EQ(unread->suffixTexts()[1], "1 line");
    EXPECT_NE(unread->sections()[1]->findChild<GlobalWorkingIndicatorWidget *>(), nullptr);
    EXPECT_EQ(unread->openDeliveryButton(1), nullptr);
    EXPECT_EQ(settledUnread->sectionTitles(), (QStringList{"Delivered from store", "To be collected"}));

    // Deliveries and stock read later: the rows are made again on the loop's next pass, from the
    // last of them; one asking before that gets them at once.
    const QPointer<GlobalOrderItemRowWidget> first = unread->rows()[1][0];
    const auto noStock = AsyncData<QList<ItemStockInfo>>::complete({});
    unread->setDeliveriesAndStock(Deliveries::inProgress(), noStock);
    unread->setDeliveriesAndStock(Deliveries::complete({shipping("d1")}), noStock);
    runQueuedEvents();
    EXPECT_NE(first.data(), unread->rows()[1][0]);
    EXPECT_EQ(unread->suffixTexts()[1].left(24), "1 line | Posten - Home |");
    EXPECT_EQ(unread->sections()[1]->findChild<GlobalWorkingIndicatorWidget *>(), nullptr);
    // Read, and none of them groupable: every line is one group, made at once for the asker.
    unread->setDeliveriesAndStock(Deliveries::complete({}), noStock);
    EXPECT_EQ(unread->sectionTitles(), QStringList{"Delivered at payment"});
}

TEST_F(OrderItemsSectionsTest, PickupTitlesAndACreditedLineCountingAsDelivered) {
    OrderItem handedOut = delivered(line("x", 1));
    handedOut.deliveryUid = "p1";
    OrderItem credited = line("y", 2);
    credited.quantityCredited = 100;
    credited.deliveryUid = "p1";
    OrderItem waiting = line("z", 3);
    waiting.quantityReserved = 100;
    waiting.deliveryUid = "p2";
    OrderItem notAgreed = waiting;
    notAgreed.orderItemUid = "w";
    notAgreed.deliveryUid = "p3";
    int opened = 0;
    auto *sections = new GlobalOrderItemsSectionsWidget(
        {.lines = {handedOut, credited, waiting, notAgreed},
         .groupingMode = OrderItemGroupingMode::settled,
         .deliveries = Deliveries::complete({pickup("p1", at(3, 20)), pickup("p2", at(3, 21)), pickup("p3", {})}),
         .onOpenDelivery = [&](const OrderDeliveryWithDetails &) { ++opened; },
         .onEditDeliveryDate = [](const OrderDeliveryWithDetails &) {}});
    show({sections}, 1200);
    EXPECT_EQ(sections->sectionTitles(), (QStringList{"Collected", "Pickup 21.03.2026", "To be collected"}));
    EXPECT_EQ(sections->suffixTexts(), (QStringList{"2 lines", "1 line", "1 line"}));
    // A delivered section offers no date change.
    EXPECT_EQ(sections->editDateButton(0), nullptr);
    EXPECT_NE(sections->editDateButton(1), nullptr);
    EXPECT_NE(sections->openDeliveryButton(0), nullptr);
}

QStringList priceOf(const OrderItem &item, bool grossProfit = false) {
    GlobalOrderItemRowWidget row({.line = {item, {}}, .showGrossProfit = grossProfit});
    return row.columns()->priceTexts();
}

TEST_F(OrderItemsSectionsTest, PriceCellQuantityLineUndiscountedAmountAndDiscount) {
    struct Case {
        qint64 quantity, price;
        QStringList texts;
    };
    const Case cases[] = {
        {100, 10000, {"100,00"}},
        {-100, 10000, {"-100,00"}},
        {0, 10000, {"0,00"}},
        {250, 1000, {"2,5 × 10,00", "25,00"}},
        // Toward zero on both sides.
        {150, 333, {"1,5 × 3,33", "4,99"}},
        {-150, 333, {"-1,5 × 3,33", "-4,99"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(priceOf(line("a", 1, c.quantity, c.price)), c.texts) << c.quantity << " x " << c.price;

    OrderItem discounted = line("a", 1, 200, 10000);
    discounted.totalDiscountAmount = 3100;
    discounted.itemDiscountPercentage = 1550;
    discounted.totalPrice = 16900;
    GlobalOrderItemRowWidget row({.line = {discounted, {}}});
    EXPECT_EQ(row.columns()->priceTexts(), (QStringList{"2 × 100,00", "200,00", "Discount (15%)", "31,00", "169,00"}));
    EXPECT_TRUE(row.columns()->undiscountedAmount()->isStruck());
    discounted.itemDiscountPercentage = 0;
    EXPECT_EQ(priceOf(discounted)[2], "Discount amount");
    EXPECT_FALSE(GlobalOrderItemRowWidget({.line = {line("a", 1), {}}}).columns()->undiscountedAmount()->isStruck());

    GlobalOrderItemRowWidget profit({.line = {discounted, {}}, .showGrossProfit = true});
    EXPECT_NE(profit.columns()->grossProfit(), nullptr);
    EXPECT_TRUE(profit.columns()->priceTexts().isEmpty());
}

TEST_F(OrderItemsSectionsTest, GiftCardMaskingChildIconsAndDeliveredCell) {
    EXPECT_EQ(maskedGiftCardNumber("1234567890ABCDEF"), "************CDEF");
    EXPECT_EQ(maskedGiftCardNumber("abc"), "**c");
    EXPECT_EQ(maskedGiftCardNumber("1234"), "***4");
    EXPECT_EQ(maskedGiftCardNumber("12345678"), "******78");
    EXPECT_EQ(maskedGiftCardNumber(""), "");

    using L = OrderLinkTypeResponseENUM;
    OrderItem parent = line("p", 1);
    const QList<OrderItem> children{childOf("f", "p", L::freightService, 2), childOf("i", "p", L::insurance, 3),
                                    childOf("s", "p", L::service, 4), childOf("k", "p", L::package, 5)};
    GlobalOrderItemRowWidget row({.line = {parent, children}});
    QList<char32_t> icons;
    for (const OrderItemColumnsWidget *child : row.childColumns())
        icons.append(child->leadingIcon());
    EXPECT_EQ(icons, (QList<char32_t>{0xE558, 0xF013, 0xE869, 0xE1A1}));
    EXPECT_EQ(orderItemChildIcon(childOf("o", "p", L::hasService, 6)), 0xF03A);

    struct Case {
        qint64 ordered, delivered, reserved, credited;
        ProductTypeENUM type;
        QString text;
        bool check;
    };
    const Case cases[] = {
        {300, 300, 0, 0, ProductTypeENUM::stock, "", true},
        {300, 0, 300, 0, ProductTypeENUM::nonPhysical, "-", false},
        {300, 0, 100, 300, ProductTypeENUM::stock, "-", false},
        {300, 100, 200, 0, ProductTypeENUM::stock, "1 / 3", false},
        {250, 150, 100, 0, ProductTypeENUM::noStock, "1 / 2", false},
    };
    for (const Case &c : cases) {
        OrderItem item = line("a", 1, c.ordered);
        item.quantityDelivered = c.delivered;
        item.quantityReserved = c.reserved;
        item.quantityCredited = c.credited;
        item.productType = c.type;
        GlobalOrderItemRowWidget r({.line = {item, {}}});
        EXPECT_EQ(r.columns()->deliveredText(), c.text) << c.ordered << "/" << c.delivered;
        EXPECT_EQ(r.columns()->deliveredCheckMark(), c.check);
    }
}

TEST_F(OrderItemsSectionsTest, ProductDetailsInOrderWithReasonsSellerAndNote) {
    services.reasons.discountReasons = {{"STAFF", "Staff discount"}};
    services.reasons.returnReasons = {{"BROKEN", "Broken"}};
    OrderItem item = line("a", 1);
    item.sku = "S-100";
    item.serialnumber = "SN-1";
    item.properties = {{"u1", "ORDERITEM_REFERENCE", "R-7"}, {"u2", "TESKALGIFTCARD_NUMBER", "1234567890ABCDEF"}};
    item.gtins = {{QString("7001"), true, {}}, {QString(), {}, {}}, {QString("7002"), {}, {}}};
    item.tenantUserDisplayName = "Kari";
    item.note = "Handle with care";
    item.totalDiscountAmount = 500;
    item.discountReasonCode = "STAFF";
    item.returnReasonCode = "BROKEN";
    item.returnReference = "RMA-2";
    item.orderReceiptUid = "r1";
    Order order;
    OrderDiscount discount;
    discount.orderItemUids = {"a"};
    discount.discountReference = "REF-1";
    order.discounts = {discount};
    Settlement paid;
    paid.orderReceiptUid = "r1";
    paid.amount = 10000;
    paid.settledAt = at(3, 2);
    order.settlements = {paid};

    auto *row = new GlobalOrderItemRowWidget({.order = order, .line = {item, {}}});
    show({row}, 1100);
    EXPECT_EQ(row->columns()->detailTexts(),
              (QStringList{"Line a", "S-100", "SN-1", "R-7", "7001, 7002", "************CDEF", "Paid 02.03.2026 10:00",
                           "Seller: Kari", "Handle with care", "Staff discount | REF-1", "Broken | RMA-2"}));
    // Hidden sellers keep their place.
    EXPECT_FALSE(row->columns()->sellerLine()->isVisible());
    EXPECT_TRUE(row->columns()->sellerLine()->sizePolicy().retainSizeWhenHidden());

    // A campaign discount shows its chip and no reason.
    order.discounts[0].origin = DiscountOriginENUM::campaign;
    order.discounts[0].name = "Spring sale";
    item.returnReasonCode.clear();
    item.returnReference.clear();
    GlobalOrderItemRowWidget campaign({.order = order, .line = {item, {}}});
    EXPECT_EQ(campaign.columns()->detailTexts().last(), "Spring sale");
}

TEST_F(OrderItemsSectionsTest, CreditLinksHeadingAndOrderButtons) {
    using L = OrderLinkTypeResponseENUM;
    OrderItem sale = line("sale", 1, 200);
    sale.orderLinks = {{.orderItemUid = "ret", .type = L::credit}};
    OrderItem ret = line("ret", 1, -100);
    ret.orderLinks = {{.orderItemUid = "sale", .type = L::credit}};
    Order saleOrder;
    saleOrder.orderNumber = "10001";
    saleOrder.settleState = OrderSettleStateENUM::complete;
    saleOrder.settledAt = at(3, 2);
    saleOrder.tenantUserDisplayName = "Kari";
    saleOrder.items = {sale};
    Order returnOrder;
    returnOrder.orderNumber = "10002";
    returnOrder.tenantUserDisplayName = "Ola";
    returnOrder.items = {ret};

    std::optional<QString> opened;
    GlobalOrderItemRowWidget returnRow({.line = {ret, {}},
                                        .creditedOrders = {saleOrder},
                                        .onOpenOrder = [&](const Order &o) { opened = o.orderNumber; }});
    EXPECT_EQ(returnRow.columns()->detailTexts().last(), "Sale 2x 10001 (02.03.2026 10:00 of Kari)");
    // The sale's line is credited by an order not yet settled, and no callback is given.
    GlobalOrderItemRowWidget saleRow({.line = {sale, {}}, .creditedOrders = {returnOrder, returnOrder}});
    EXPECT_EQ(saleRow.columns()->detailTexts().last(), "Crediting started 1x 10002 (Ola)");
    ASSERT_EQ(saleRow.columns()->creditOrderButtons().size(), 1);
    EXPECT_TRUE(static_cast<GlobalButtonBody *>(saleRow.columns()->creditOrderButtons()[0])->isButtonDisabled());
    returnOrder.settleState = OrderSettleStateENUM::complete;
    GlobalOrderItemRowWidget creditedRow({.line = {sale, {}}, .creditedOrders = {returnOrder}});
    EXPECT_TRUE(creditedRow.columns()->detailTexts().last().startsWith("Credited "));

    auto *row = new GlobalOrderItemRowWidget({.line = {ret, {}},
                                              .creditedOrders = {saleOrder},
                                              .onOpenOrder = [&](const Order &o) { opened = o.orderNumber; }});
    show({row}, 1100);
    click(row->columns()->creditOrderButtons()[0]);
    EXPECT_EQ(opened, "10001");
}

TEST_F(OrderItemsSectionsTest, WarehouseStockAndPicturePress) {
    OrderItem item = line("a", 1);
    item.productUid = "prod-1";
    item.warehouseUid = "wh-1";
    item.coverImage.mainUrl = "https://images.invalid/main.png";
    using Stock = AsyncData<QList<ItemStockInfo>>;
    const auto warehouseText = [&](const Stock &stock) {
        GlobalOrderItemRowWidget row({.line = {item, {}}, .stockInfo = stock});
        auto *info = qobject_cast<OrderItemReservationInfo *>(row.columns()->warehouseCell());
        return info ? info->plainText() : QString("working");
    };
    EXPECT_EQ(warehouseText(Stock::inProgress()), "working");
    EXPECT_EQ(warehouseText(Stock::complete({{"wh-1", "prod-1", 700}, {"wh-2", "prod-1", 100}})), "Main 7 pcs in stock");
    EXPECT_EQ(warehouseText(Stock::complete({{"wh-2", "prod-1", 100}})), "Main");
    EXPECT_EQ(warehouseText(Stock::failed("down")), "Main");

    OrderItem plain = line("b", 2);
    auto *row = new GlobalOrderItemRowWidget({.line = {item, {}}});
    auto *noPicture = new GlobalOrderItemRowWidget({.line = {plain, {}}});
    show({row, noPicture}, 1100);
    click(row->columns()->image());
    click(noPicture->columns()->image());
    EXPECT_EQ(services.galleries, (QStringList{"Line a/prod-1"}));
}

TEST_F(OrderItemsSectionsTest, ScreenshotOfAFullOrder) {
    using L = OrderLinkTypeResponseENUM;
    using S = OrderReceiptTaskStatusENUM;
    const QSize size = root.window->size();
    root.window->resize(1280, 1600);
    services.reasons.discountReasons = {{"STAFF", "Staff discount"}};
    for (const bool compact : {false, true}) {
        for (const bool classic : {false, true}) {
            std::optional<ClassicTheme> theme;
            if (classic) theme.emplace();
            OrderItem sofa = line("sofa", 1, 100, 1299000);
            sofa.name = "Sofa Oslo 3-seat";
            sofa.sku = "SOFA-3";
            sofa.serialnumber = "SN-4411";
            sofa.gtins = {{QString("7090012345678"), true, {}}};
            sofa.quantityReserved = 100;
            sofa.totalDiscountAmount = 129900;
            sofa.itemDiscountPercentage = 1000;
            sofa.totalPrice = 1169100;
            sofa.discountReasonCode = "STAFF";
            sofa.note = "Customer collects on Friday";
            OrderItem assembly = childOf("assembly", "sofa", L::service, 2);
            assembly.name = "Assembly";
            assembly.productType = ProductTypeENUM::nonPhysical;
            OrderItem insurance = childOf("ins", "sofa", L::insurance, 3);
            insurance.name = "Insurance 3 years";
            OrderItem card = line("card", 4, 100, 50000);
            card.name = "Gift card";
            card.productType = ProductTypeENUM::teskalgiftcard;
            card.properties = {{"g", "TESKALGIFTCARD_NUMBER", "9000111122223333"}};
            OrderItem lamps = delivered(line("lamp", 5, 250, 39900));
            lamps.name = "Lamp";
            OrderItem shipped = line("ship", 6, 100, 89900);
            shipped.name = "Rug";
            shipped.deliveryUid = "d1";
            shipped.quantityReserved = 100;
            Order order;
            order.items = {sofa, assembly, insurance, card, lamps, shipped};
            order.orderTotals = {.grandTotal = 1548400, .totalDiscount = 129900, .grossProfitAmount = 400000,
                                 .grossProfitPercentage = 2580};
            Settlement pre;
            pre.settlementUid = "pre";
            pre.settlementCode = SettlementCodeENUM::prePayment;
            pre.settlementName = "Prepayment";
            pre.amount = -50000;
            pre.state = SettlementStateENUM::complete;
            pre.orderReceiptUid = "r1";
            Settlement cardPay = pre;
            cardPay.settlementUid = "c";
            cardPay.settlementCode = SettlementCodeENUM::adyenCard;
            cardPay.settlementName = "Card";
            cardPay.amount = 50000;
            ReceiptResponse receipt;
            receipt.voucherNumber = "5512";
            receipt.settleState = ReceiptStateENUM::complete;
            receipt.settledAt = at(3, 2);
            receipt.sellerDisplayName = "Kari";
            receipt.grandTotal = 50000;
            receipt.settlements = {cardPay};
            OrderReceiptTask sent;
            sent.typeText = "SEND_EMAIL";
            sent.status = S::complete;
            OrderReceiptTask erp;
            erp.typeText = "ERP_EXPORT";
            erp.status = S::failed;
            erp.attempts = {{.attempt = 1, .error = "Connection refused"}};

            auto *sections = new GlobalOrderItemsSectionsWidget(
                {.order = order,
                 .lines = order.items,
                 .deliveries = Deliveries::complete({shipping("d1")}),
                 .stockInfo = AsyncData<QList<ItemStockInfo>>::complete({}),
                 .onOpenDelivery = [](const OrderDeliveryWithDetails &) {},
                 .onEditDeliveryDate = [](const OrderDeliveryWithDetails &) {}});
            show({sections,
                  new GlobalOrderTotalsRowWidget({.values = GlobalOrderTotalsValues::fromOrder(order), .paid = 50000}),
                  new GlobalOrderSettlementsSectionWidget({.settlements = {pre, cardPay}}),
                  new GlobalOrderReceiptsSectionWidget({.receipts = AsyncData<QList<ReceiptResponse>>::complete({receipt})}),
                  new GlobalReceiptTasksSectionWidget(
                      {.tasks = AsyncData<QList<OrderReceiptTask>>::complete({sent, erp}), .onRetry = [] {}})},
                 compact ? 860 : 1200);
            EXPECT_EQ(sections->viewMode(), compact ? Mode::compact : Mode::normal);
            saveScreenshot(panel, QString("order_full_%1_%2").arg(compact ? "compact" : "normal",
                                                                 classic ? "classic" : "default"));
            root.host->topRoute()->dismiss();
            settle();
        }
    }
    root.window->resize(size);
}

} // namespace
} // namespace palvik::test
