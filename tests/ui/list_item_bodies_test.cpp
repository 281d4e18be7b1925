// Row bodies of products, notifications and customers: the warehouse order (device store's
// default, central, then by name), the stock numbers' forms, gross profit texts, a product
// without store details, the in-order chip, and the notification message on one line.
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_customer_type_icon.h"
#include "core/ui/list/global_list_item_body_notification_widget.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "data/models/notification/notification.h"
#include "data/models/product/store_product.h"
#include "field_panel.h"
#include "support/backend_fakes.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QScrollArea>

using namespace palvik;
using namespace palvik::test;

namespace {

class ListItemBodiesTest : public EnglishUiTest {
protected:
    void SetUp() override {
        EnglishUiTest::SetUp();
        device.defaultWarehouse = QStringLiteral("w-store");
        device.centralWarehouse = QStringLiteral("w-central");
        DeviceContext::install(&device);
    }
    void TearDown() override {
        DeviceContext::install(nullptr);
        EnglishUiTest::TearDown();
    }
    FakeDeviceContext device;
};

StoreProductWarehouseStockDetailsSchema warehouse(const char *uid, const char *name, qint64 stock = 300,
                                                  qint64 reserved = 100, const char *location = "") {
    StoreProductWarehouseStockDetailsSchema w;
    w.warehouseUid = QString::fromLatin1(uid);
    w.warehouseName = QString::fromLatin1(name);
    w.quantityStock = stock;
    w.quantityReserved = reserved;
    w.locationLabel = QString::fromLatin1(location);
    return w;
}

StoreProduct stockProduct() {
    StoreProduct p;
    p.name = QStringLiteral("USB-C cable 2 m");
    p.sku = QStringLiteral("CAB-2M");
    p.productType = ProductTypeENUM::stock;
    p.hasStoreDetails = true;
    p.recommendedRetailPrice = 24900;
    p.storeProductDetails.price = 19900;
    p.storeProductDetails.grossProfitAmount = 5000;
    p.storeProductDetails.grossProfitPercentage = 1250;
    p.storeProductDetails.warehouseStockDetails = {warehouse("w-b", "B"), warehouse("w-central", "Central"),
                                                   warehouse("w-store", "Store", 250, 50, "A-12"),
                                                   warehouse("w-a", "A", 0, 0)};
    ProductGtin gtin;
    gtin.gtin = QStringLiteral("7040000000011");
    p.gtins = {gtin};
    return p;
}

TEST_F(ListItemBodiesTest, WarehousesShowTheStoreDefaultThenCentralThenByName) {
    GlobalListItemBodyProduct body(stockProduct());
    ASSERT_NE(body.stockBlock(), nullptr);
    EXPECT_EQ(body.stockChipWarehouseUids(), (QStringList{"w-store", "w-central", "w-a", "w-b"}));
    // Without device information nothing comes first.
    device.holdsDeviceInformation = false;
    device.centralWarehouse.reset();
    GlobalListItemBodyProduct plain(stockProduct());
    EXPECT_EQ(plain.stockChipWarehouseUids(), (QStringList{"w-a", "w-b", "w-central", "w-store"}));
}

TEST_F(ListItemBodiesTest, StockNumbersKeepTheFormOfTheirValues) {
    struct Case {
        qint64 stock, reserved;
        ProductRowStock::Numbers expected;
    };
    const Case cases[] = {
        {250, 50, {"2.0", "0.5", "2.5", true}},
        {300, 100, {"2", "1", "3", true}},
        {100, 100, {"0", "1", "1", false}},
        {150, 200, {"-0.5", "2", "1.5", false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.stock.toStdString());
        EXPECT_EQ(ProductRowStock::numbersOf(warehouse("w", "W", c.stock, c.reserved)), c.expected);
    }
}

TEST_F(ListItemBodiesTest, GrossProfitTextsAndThePrice) {
    EXPECT_EQ(grossProfitPercentageText(0), QStringLiteral("%"));
    EXPECT_EQ(grossProfitPercentageText(1250), QStringLiteral("12,50%"));
    EXPECT_EQ(grossProfitPercentageText(1200), QStringLiteral("12%"));
    EXPECT_EQ(grossProfitPercentageText(-350), QStringLiteral("-3,50%"));

    GlobalListItemBodyProduct shown(stockProduct(), {.showGrossProfit = true});
    ASSERT_NE(shown.grossProfitPercentageLabel(), nullptr);
    EXPECT_EQ(shown.grossProfitPercentageLabel()->text(), QStringLiteral("12,50%"));
    EXPECT_EQ(shown.grossProfitAmountLabel()->text(), QStringLiteral("50,00"));
    EXPECT_EQ(shown.priceLabel()->text(), QStringLiteral("199,00"));
    EXPECT_EQ(GlobalListItemBodyProduct(stockProduct()).grossProfitPercentageLabel(), nullptr);

    // A catalogue product: the recommended price, no gross profit, no stock.
    StoreProduct catalogue = stockProduct();
    catalogue.hasStoreDetails = false;
    GlobalListItemBodyProduct tenant(catalogue, {.showGrossProfit = true});
    EXPECT_EQ(tenant.priceLabel()->text(), QStringLiteral("249,00"));
    EXPECT_EQ(tenant.grossProfitPercentageLabel(), nullptr);
    EXPECT_EQ(tenant.stockBlock(), nullptr);
    // A product without stock keeping has no stock block either.
    StoreProduct service = stockProduct();
    service.productType = ProductTypeENUM::noStock;
    EXPECT_EQ(GlobalListItemBodyProduct(service).stockBlock(), nullptr);
}

TEST_F(ListItemBodiesTest, TheInOrderChipOnlyWithSomethingOrdered) {
    StoreProduct product = stockProduct();
    EXPECT_EQ(GlobalListItemBodyProduct(product).inOrderLabel(), nullptr);
    product.storeProductDetails.quantityOrdered = 500;
    GlobalListItemBodyProduct ordered(product);
    ASSERT_NE(ordered.inOrderLabel(), nullptr);
    const QString orderedText = ordered.inOrderLabel()->text();
    EXPECT_TRUE(orderedText.contains(QStringLiteral("In order: "))) << orderedText.toStdString();
    EXPECT_TRUE(orderedText.contains(QStringLiteral(">5<"))) << orderedText.toStdString();
    EXPECT_FALSE(orderedText.contains(QStringLiteral("(")));
    product.storeProductDetails.quantityReserved = 200;
    const QString reservedText = GlobalListItemBodyProduct(product).inOrderLabel()->text();
    EXPECT_TRUE(reservedText.contains(QStringLiteral(" reserved)"))) << reservedText.toStdString();
    EXPECT_TRUE(reservedText.contains(QStringLiteral(">2<"))) << reservedText.toStdString();
}

TEST_F(ListItemBodiesTest, TheNotificationMessageOnOneLine) {
    EXPECT_EQ(GlobalListItemBodyNotificationWidget::messageText(
                  QStringLiteral("<p>Your <b>repair</b> is ready.</p>\nWelcome back\r\nsoon")),
              QStringLiteral("Your repair is ready. Welcome back soon"));
    Notification n;
    n.messageType = MessageTypeENUM::sms;
    n.recipient = QStringLiteral("+47 912 34 567");
    n.message = QStringLiteral("Hello\nthere");
    GlobalListItemBodyNotificationWidget withoutSubject(n, true);
    EXPECT_EQ(withoutSubject.subjectLabel(), nullptr);
    EXPECT_NE(withoutSubject.typeChip(), nullptr);
    n.subject = QStringLiteral("<i>Repair</i>");
    GlobalListItemBodyNotificationWidget withSubject(n, false);
    ASSERT_NE(withSubject.subjectLabel(), nullptr);
    EXPECT_EQ(withSubject.subjectLabel()->text(), QStringLiteral("Repair"));
    EXPECT_EQ(withSubject.typeChip(), nullptr);
    EXPECT_NE(GlobalListItemBodyCustomerTypeIcon::iconFor(CustomerTypeENUM::person),
              GlobalListItemBodyCustomerTypeIcon::iconFor(CustomerTypeENUM::company));
    EXPECT_EQ(GlobalListItemBodyCustomerTypeIcon::iconFor(CustomerTypeENUM::b2b),
              GlobalListItemBodyCustomerTypeIcon::iconFor(CustomerTypeENUM::company));
}

TEST_F(ListItemBodiesTest, Screenshots) {
    StoreProduct ordered = stockProduct();
    ordered.storeProductDetails.quantityOrdered = 500;
    ordered.storeProductDetails.quantityReserved = 200;
    ordered.storeProductDetails.campaignName = QStringLiteral("Summer deal");
    StoreProduct package = stockProduct();
    package.name = QStringLiteral("Starter kit");
    package.productType = ProductTypeENUM::packageFixed;
    ProductProperty colour;
    colour.propertyOptionName = QStringLiteral("Black");
    auto *productRow = new GlobalListItem({.child = new GlobalListItemBodyProduct(ordered, {.showGrossProfit = true}),
                                           .onTap = [] {},
                                           .actions = {GlobalListItemAction::add([] {})}});
    auto *packageRow = new GlobalListItem({.child = new GlobalListItemBodyProduct(package, {.properties = {colour}}),
                                           .onTap = [] {},
                                           .actions = {GlobalListItemAction::add([] {})}});
    Notification n;
    n.messageType = MessageTypeENUM::email;
    n.recipient = QStringLiteral("kari@example.com");
    n.subject = QStringLiteral("Your repair");
    n.message = QStringLiteral("<p>Your repair is ready.</p>\nWelcome back");
    n.state = NotificationStateENUM::complete;
    auto *notificationRow =
        new GlobalListItem({.child = new GlobalListItemBodyNotificationWidget(n, true), .onTap = [] {}});
    auto *customer = new QWidget;
    auto *customerRow = new QHBoxLayout(customer);
    customerRow->addWidget(new GlobalListItemBodyCustomerTypeIcon(CustomerTypeENUM::person));
    customerRow->addWidget(new QLabel(QStringLiteral("Kari Nordmann")), 1);
    QWidget *panel = pushPanel(
        root, {productRow, packageRow, notificationRow, new GlobalListItem({.child = customer, .onTap = [] {}})},
        1100);
    saveScreenshot(panel->window(), QStringLiteral("list_item_bodies"));
}

} // namespace
