// The order line delivery description, stock boxes, notification chips, payment logos,
// denominations, the VAT-free chip and the inter-store box.
#include "core/banners/banner_widget.h"
#include "core/color_theme.h"
#include "core/ui/global_denomination_widget.h"
#include "core/ui/global_estimated_date_to_store_widget.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_notification_state_chip_widget.h"
#include "core/ui/global_order_item_delivery_info_widget.h"
#include "core/ui/global_payment_method_logo_widget.h"
#include "core/ui/global_product_store_stock_info_widget.h"
#include "core/ui/global_vat_free_chip_widget.h"
#include "core/ui/order_item_reservation_info.h"
#include "data/models/enums/client_enum.h"
#include "kit_panel.h"
#include "l10n/locale_formatting.h"
#include "support/all_catalogues.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString marker(OrderItemDeliveryInfo::sourceMarker);

// Gives the warehouse name, or a warehouse and a purchase order on two lines when the line has a
// note; records the options it was asked with.
class FakeReservationInfo : public ReservationInfoSpansProvider {
public:
    QList<SimpleTextSpanItem>
    reservationInfoSpans(const QWidget *, const OrderItem &item,
                         const ReservationInfoSpansOptions &options) const override {
        ++calls;
        lastInSentence = options.inSentence;
        QList<SimpleTextSpanItem> runs{SimpleRichTextX::semiBold(item.warehouseName)};
        if (!item.note.isEmpty()) runs << SimpleRichTextX::normal("\n") << SimpleRichTextX::normal(item.note);
        return runs;
    }
    mutable int calls = 0;
    mutable bool lastInSentence = false;
};

struct InstalledReservationInfo {
    InstalledReservationInfo() { ReservationInfoSpansProvider::install(&fake); }
    ~InstalledReservationInfo() { ReservationInfoSpansProvider::install(nullptr); }
    FakeReservationInfo fake;
};

DateTime day(int d) { return DateTime::fromQDateTime(QDateTime(QDate(2024, 1, d), QTime(12, 0))); }

OrderItem line(qint64 ordered, qint64 delivered, qint64 reserved, SalesReservationTypeENUM reservation,
               bool onReceipt = false) {
    OrderItem item;
    item.productType = ProductTypeENUM::stock;
    item.quantityOrdered = ordered;
    item.quantityDelivered = delivered;
    item.quantityReserved = reserved;
    item.reservationType = reservation;
    item.warehouseName = "Main warehouse";
    if (onReceipt) item.orderReceiptUid = "receipt-1";
    return item;
}

OrderDeliveryWithDetails shipped(bool withMethod) {
    OrderDeliveryWithDetails d;
    d.delivery.shipping.trackingNumber = "TRACK-1";
    d.delivery.shipping.expectedDeliveryDate = day(5);
    if (withMethod) {
        d.providerWithMethod = DeliveryProviderWithMethod{};
        d.providerWithMethod->provider.name = "Bring";
        d.providerWithMethod->method.name = "Home";
    }
    return d;
}

OrderDeliveryWithDetails pickup(bool withMethod) {
    OrderDeliveryWithDetails d;
    d.delivery.storePickup = OrderDeliveryStorePickup{.agreedPickupDate = day(8)};
    if (withMethod) {
        d.providerWithMethod = DeliveryProviderWithMethod{};
        d.providerWithMethod->provider.name = "Bring";
        d.providerWithMethod->method.name = "Home";
    }
    return d;
}

QString shown(const OrderItem &item, const std::optional<OrderDeliveryWithDetails> &delivery) {
    GlobalOrderItemDeliveryInfoWidget widget(item, delivery);
    return widget.info()->plainText();
}

QStringList semiBoldTexts(const QList<SimpleTextSpanItem> &runs) {
    QStringList out;
    for (const SimpleTextSpanItem &run : runs)
        if (run.style && run.style->weight == 600) out << run.text;
    return out;
}

QString joined(const QList<SimpleTextSpanItem> &runs) {
    QString out;
    for (const SimpleTextSpanItem &run : runs)
        out += run.text;
    return out;
}

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

class OrderStockPaymentInfoTest : public KitPanelTest {
protected:
    // Unaligned, so that texts and boxes take the column's width; chips keep their own.
    OrderStockPaymentInfoTest() { alignment = {}; }
};

TEST_F(OrderStockPaymentInfoTest, DeliveryDescriptionOfALine) {
    InstalledReservationInfo reservations;
    OrderItem noStock = line(100, 0, 100, SalesReservationTypeENUM::warehouse);
    noStock.productType = ProductTypeENUM::noStock;
    OrderItem twoLines = line(100, 0, 100, SalesReservationTypeENUM::warehouse);
    twoLines.note = "PO 17";
    OrderItem returned = line(-100, -100, 0, SalesReservationTypeENUM::none, true);
    returned.productType = ProductTypeENUM::noStock;
    const QString date5 = formatDate(day(5)), date8 = formatDate(day(8));
    struct Case {
        const char *name;
        OrderItem item;
        std::optional<OrderDeliveryWithDetails> delivery;
        QString text;
    };
    const QList<Case> cases = {
        {"taken at payment from a warehouse",
         line(100, 100, 0, SalesReservationTypeENUM::none),
         {},
         "Taken at payment from Main warehouse"},
        {"no-stock line later: the plain label", noStock, {}, "Pickup later"},
        {"no-stock return received", returned, {}, "Received"},
        {"nothing to deliver: no source runs",
         line(100, 0, 0, SalesReservationTypeENUM::none),
         {},
         "No delivery"},
        {"shipped with a method", line(100, 0, 100, SalesReservationTypeENUM::warehouse), shipped(true),
         "Deliver " + date5 + " from Main warehouse with Bring - Home"},
        {"shipped and fully delivered", line(100, 100, 0, SalesReservationTypeENUM::none, true),
         shipped(false), "Delivered " + date5 + " from Main warehouse"},
        {"pending pickup ignores the method", line(100, 0, 100, SalesReservationTypeENUM::warehouse),
         pickup(true), "Pickup " + date8 + " " + date8 + " from Main warehouse"},
        {"delivered pickup without shipping: the label",
         line(100, 100, 0, SalesReservationTypeENUM::none, true), pickup(false),
         "Delivered from Main warehouse"},
        {"second source line after the sentence", twoLines, shipped(false),
         "Deliver " + date5 + " from Main warehouse\nPO 17"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(c.item, c.delivery), c.text) << c.name;
    EXPECT_TRUE(reservations.fake.lastInSentence);

    // The date text and the method are semi-bold inside the sentence, and so is the source run.
    const auto text = OrderItemDeliveryInfo::text(nullptr, cases[4].item, cases[4].delivery);
    EXPECT_FALSE(text.spaced);
    EXPECT_EQ(semiBoldTexts(text.spans), (QStringList{date5, "Main warehouse", "Bring - Home"}));
}

TEST_F(OrderStockPaymentInfoTest, TheSourceMarkerCutsTheSentenceOnlyWhenItStandsOnce) {
    const QList<SimpleTextSpanItem> source{SimpleRichTextX::semiBold("Main"),
                                           SimpleRichTextX::semiBold("Shelf 3")};
    struct Case {
        const char *name;
        QString formatted;
        QString text;
        QStringList semiBold;
    };
    const QList<Case> cases = {
        {"one marker",
         "Deliver 05.01 from " + marker + " with Bring",
         "Deliver 05.01 from Main Shelf 3 with Bring",
         {"05.01", "Main", "Shelf 3", "Bring"}},
        {"no marker", "Deliver 05.01 with Bring", "Deliver 05.01 Main Shelf 3", {"05.01", "Main", "Shelf 3"}},
        {"two markers",
         marker + " Deliver 05.01 " + marker,
         "Deliver 05.01 Main Shelf 3",
         {"05.01", "Main", "Shelf 3"}},
    };
    for (const Case &c : cases) {
        const auto runs =
            OrderItemDeliveryInfo::firstLine(c.formatted, "Deliver 05.01", {"05.01", "Bring"}, source);
        EXPECT_EQ(joined(runs), c.text) << c.name;
        EXPECT_EQ(semiBoldTexts(runs), c.semiBold) << c.name;
    }
}

TEST_F(OrderStockPaymentInfoTest, ReservationRunsComeOnlyFromAnInstalledProvider) {
    const OrderItem item = line(100, 100, 0, SalesReservationTypeENUM::none);
    EXPECT_EQ(shown(item, {}), "Taken at payment from");
    InstalledReservationInfo reservations;
    EXPECT_EQ(shown(item, {}), "Taken at payment from Main warehouse");
    EXPECT_EQ(reservations.fake.calls, 1);
}

TEST_F(OrderStockPaymentInfoTest, TheReceivedLabelExistsInEveryLanguage) {
    const QMap<QString, QString> expected = {{"da", "Modtaget"},      {"de", "Empfangen"}, {"en", "Received"},
                                             {"fi", "Vastaanotettu"}, {"nb", "Mottatt"},   {"nn", "Mottatt"},
                                             {"sv", "Mottagen"}};
    const auto catalogues = allCatalogues();
    ASSERT_EQ(catalogues.size(), 7u);
    for (const auto &catalogue : catalogues)
        EXPECT_EQ(catalogue->orderItemReceiveOptionReceived(), expected.value(catalogue->localeName()))
            << catalogue->localeName().toStdString();
}

TEST_F(OrderStockPaymentInfoTest, StockBoxesShowWholePiecesOfTheDifferenceInHundredths) {
    EXPECT_EQ(GlobalProductStoreStockInfoWidget::wholePieces(12345, 250, 999),
              (std::array<qint64, 4>{123, 2, 120, 9}));
    EXPECT_EQ(GlobalProductStoreStockInfoWidget::wholePieces(-150, 0, 0),
              (std::array<qint64, 4>{-1, 0, -1, 0}));

    auto *stock = new GlobalProductStoreStockInfoWidget(12345, 250, 0);
    show({stock}, 640);
    QStringList labels, values;
    for (GlobalKeyValueWidget *line : stock->lines()) {
        labels << line->labelLabel()->text();
        values << line->valueLabel()->text();
    }
    EXPECT_EQ(labels, (QStringList{"In stock", "Reserved", "Available", "In order"}));
    EXPECT_EQ(values, (QStringList{"123", "2", "120", "0"}));
}

TEST_F(OrderStockPaymentInfoTest, NotificationChips) {
    using S = NotificationStateENUM;
    struct Case {
        S state;
        std::optional<QString> errorText;
        NotificationStateChipLook look;
    };
    const QList<Case> cases = {
        {S::inProgress, "Timed out", {"Delivery uncertain", QColor(0xFFF7E8D3), QColor(0xFF8F6600)}},
        {S::inProgress, " \n ", {label(S::inProgress), QColor(0xFFFCD7AE), QColor(0xFF9C5302)}},
        {S::inProgress, {}, {label(S::inProgress), QColor(0xFFFCD7AE), QColor(0xFF9C5302)}},
        {S::notStarted, "Timed out", {label(S::notStarted), QColor(0xFFE5E9FC), QColor(0xFF001B9F)}},
        {S::complete, {}, {label(S::complete), QColor(0xFFDAF1E2), QColor(0xFF066F2C)}},
        {S::failed, {}, {label(S::failed), QColor(0xFFF8DDD7), QColor(0xFFC20A0A)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GlobalNotificationStateChipWidget::lookFor(c.state, c.errorText), c.look)
            << enumName(c.state).toStdString() << " " << c.errorText.value_or("none").toStdString();
    EXPECT_EQ(GlobalNotificationStateChipWidget::lookFor(S::unknown, {}).text, "unknown");
    GlobalNotificationStateChipWidget chip(S::inProgress, "  ");
    EXPECT_EQ(chip.label()->text(), label(S::inProgress));
    EXPECT_EQ(chip.fillColor(), QColor(0xFFFCD7AE));
}

TEST_F(OrderStockPaymentInfoTest, EveryPaymentCodeHasItsPicture) {
    using C = PaymentMethodCodeENUM;
    namespace L = PaymentMethodLogos;
    const PaymentMethodLogoConfig dintero{{},
                                          PaymentMethodLogoAssetConfig{"assets/svg/dintero-logo-blue.svg"}};
    const QList<std::pair<C, PaymentMethodLogoConfig>> cases = {
        {C::cash, {L::banknotes, {}}},           {C::invoice, {L::receipt, {}}},
        {C::vipps, {L::smartphone, {}}},         {C::adyenCard, {L::creditCard, {}}},
        {C::payexCard, {L::creditCard, {}}},     {C::netsCard, {L::creditCard, {}}},
        {C::stripeCard, {L::creditCard, {}}},    {C::verifoneCard, {L::creditCard, {}}},
        {C::santander, {L::creditCard, {}}},     {C::teskalgiftcard, {L::giftCard, {}}},
        {C::payexGiftcard, {L::creditCard, {}}}, {C::storeCredit, {L::creditCard, {}}},
        {C::foreignCash, {0xE9FA, {}}},          {C::transferMoney, {L::creditCard, {}}},
        {C::external_, {L::creditCard, {}}},     {C::twoInvoice, {L::receipt, {}}},
        {C::dinteroPaymentLink, dintero},        {C::dinteroCheckout, dintero},
        {C::prePayment, {L::creditCard, {}}},    {C::hollin, {L::creditCard, {}}},
        {C::loyaltyPoints, {L::creditCard, {}}}, {C::unknown, {L::creditCard, {}}},
    };
    ASSERT_EQ(cases.size(), enumMembers<C>().size());
    for (const auto &[code, config] : cases)
        EXPECT_EQ(L::configFor(code), config) << enumName(code).toStdString();

    // The asset is in the resources and draws 24 high.
    GlobalPaymentMethodLogoWidget logo(C::dinteroCheckout);
    logo.adjustSize();
    EXPECT_EQ(logo.height(), GlobalPaymentMethodLogoWidget::logoHeight);
    EXPECT_GT(logo.width(), GlobalPaymentMethodLogoWidget::logoHeight);
}

TEST_F(OrderStockPaymentInfoTest, DenominationsAreCoinsOrBanknotes) {
    int taps = 0;
    auto *unknown =
        new GlobalDenominationWidget(CurrencyDenominationMaterialENUM::unknown, "500", 60, [&] { ++taps; });
    auto *coin = new GlobalDenominationWidget(CurrencyDenominationMaterialENUM::coin, "20", 60);
    show({unknown, coin});
    EXPECT_EQ(unknown->shapeRect(), QRectF(4, 4, 120, 60));
    EXPECT_EQ(unknown->fillColor(), QColor(0xFFDAF1E2));
    EXPECT_EQ(coin->shapeRect(), QRectF(4, 4, 60, 60));
    EXPECT_EQ(coin->fillColor(), QColor(0xFFFCD7AE));
    EXPECT_EQ(unknown->labelFont().pixelSize(), 22);
    click(unknown);
    click(coin);
    EXPECT_EQ(taps, 1);
}

TEST_F(OrderStockPaymentInfoTest, TheVatFreeChipIsRemovableOnlyWithACallback) {
    int removed = 0;
    auto *removable = new GlobalVatFreeChipWidget([&] { ++removed; }, true);
    auto *fixed = new GlobalVatFreeChipWidget([&] { ++removed; }, false);
    auto *noCallback = new GlobalVatFreeChipWidget({}, true);
    show({removable, fixed, noCallback});
    EXPECT_EQ(removable->label()->text(), "VAT Free Sale");
    EXPECT_EQ(fixed->removeButton(), nullptr);
    EXPECT_EQ(noCallback->removeButton(), nullptr);
    ASSERT_NE(removable->removeButton(), nullptr);
    click(removable->removeButton());
    EXPECT_EQ(removed, 1);
}

TEST_F(OrderStockPaymentInfoTest, TheInterStoreBoxCopiesTheLinkedOrderNumber) {
    using O = GlobalInterStoreConnectionInfoShownOnENUM;
    auto *purchase = new GlobalInterStoreConnectionInfoWidget(O::purchaseOrder, "10042", "Oslo City");
    auto *sales = new GlobalInterStoreConnectionInfoWidget(O::salesOrder, "20077", "Bergen");
    show({purchase, sales});
    EXPECT_EQ(purchase->textLabel()->text(), "Linked to purchase order 10042 in Oslo City");
    EXPECT_EQ(sales->textLabel()->text(), "Linked to sales order 20077 in Bergen");
    QGuiApplication::clipboard()->clear();
    clickAt(sales, {4, 4}); // the box's corner, away from the text
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "20077");
    EXPECT_EQ(bannerText(), "20077 copied");
}

TEST_F(OrderStockPaymentInfoTest, Screenshot) {
    InstalledReservationInfo reservations;
    OrderItem twoLines = line(100, 0, 100, SalesReservationTypeENUM::warehouse);
    twoLines.note = "Purchase order 17";
    show({new GlobalOrderItemDeliveryInfoWidget(line(100, 0, 100, SalesReservationTypeENUM::warehouse),
                                                shipped(true)),
          new GlobalOrderItemDeliveryInfoWidget(twoLines, pickup(false)),
          new GlobalOrderItemDeliveryInfoWidget(line(100, 100, 0, SalesReservationTypeENUM::none), {}),
          new GlobalEstimatedDateToStoreWidget(SupplyForecastItem{"p1", 500, day(12)}),
          new GlobalProductStoreStockInfoWidget(12345, 250, 1000),
          new GlobalProductStoreStockInfoWidget(12345, 250, 1000, true),
          new GlobalNotificationStateChipWidget(NotificationStateENUM::notStarted),
          new GlobalNotificationStateChipWidget(NotificationStateENUM::inProgress),
          new GlobalNotificationStateChipWidget(NotificationStateENUM::inProgress, "Timed out"),
          new GlobalNotificationStateChipWidget(NotificationStateENUM::complete),
          new GlobalNotificationStateChipWidget(NotificationStateENUM::failed),
          new GlobalNotificationStateChipWidget(NotificationStateENUM::unknown),
          new GlobalPaymentMethodLogoWidget(PaymentMethodCodeENUM::cash),
          new GlobalPaymentMethodLogoWidget(PaymentMethodCodeENUM::foreignCash),
          new GlobalPaymentMethodLogoWidget(PaymentMethodCodeENUM::dinteroPaymentLink),
          new GlobalDenominationWidget(CurrencyDenominationMaterialENUM::note, "500", 60),
          new GlobalDenominationWidget(CurrencyDenominationMaterialENUM::coin, "20", 40),
          new GlobalVatFreeChipWidget([] {}, true),
          new GlobalInterStoreConnectionInfoWidget(GlobalInterStoreConnectionInfoShownOnENUM::purchaseOrder,
                                                   "10042", "Oslo City")},
         640);
    saveScreenshot(panel, "order_stock_payment_info");
}

} // namespace
