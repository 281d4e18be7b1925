// Adding a product to the sale against the stand-in backend: the order of the questions, return
// mode, the units with serial numbers, the stock and warehouse resolution, the variant and the
// reference, and what reaches the backend.
#include "auth/confirm_password/confirm_password_dialog.h"
#include "core/time_source.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/add_product_fixture.h"
#include "features/sale/widgets/order_item_reference_dialog.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class AddProductTest : public AddProductFixture {
protected:
    static DateTime daysFromNow(int days) { return TimeSource::current().nowUtc().addSeconds(qint64(days) * 86400); }
    void dismissTop() {
        if (Route *r = host->topRoute()) r->dismiss();
    }
};

TEST_F(AddProductTest, WithoutAnOpenOrderThePinComesFirstAndTheQuantityPicksTheSetting) {
    changeSettings([](DeviceInfo &info) {
        info.tenantInfo.appSettings.requirePinCodeForSale = false;
        info.tenantInfo.appSettings.requirePinCodeForCredit = true;
    });
    const StoreProduct product = stockProduct();
    // A sale: this tenant asks no PIN for sales.
    add(product, 1);
    ASSERT_TRUE(waitForItemPosts(1));
    ASSERT_TRUE(finished());
    // A credit of two units, with a fresh sale: the credit setting asks.
    scope->saleCubit().onResetStateToInitial();
    add(product, -2);
    ASSERT_NE(waitForRoute("ConfirmPasswordDialog"), nullptr);
    dismissTop();
    ASSERT_TRUE(finished());
    settle();
    EXPECT_EQ(itemPosts().size(), 1);
}

TEST_F(AddProductTest, ASaleNotAllowedYetShowsItsNoticeAndAsksNothingMore) {
    StoreProduct product = stockProduct();
    product.allowSale = AllowSaleENUM::notBeforeDate;
    product.allowSaleDate = daysFromNow(1);
    product.customerAgeRestriction = 18;
    add(product);
    // The action ends without waiting for the notice.
    ASSERT_TRUE(finished());
    Route *notice = waitForRoute("ProductAllowSaleNoticeDialog");
    ASSERT_NE(notice, nullptr);
    auto *content = notice->content()->findChild<QLabel *>("noticeContent");
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->text().startsWith("Product is not allowed to be sold before "));
    settle();
    EXPECT_TRUE(itemPosts().isEmpty());
    EXPECT_TRUE(requestsTo("POST", "/orders").isEmpty());
    notice->dismiss();

    product.allowSaleDate = daysFromNow(-1);
    product.customerAgeRestriction = 0;
    add(product);
    ASSERT_TRUE(waitForItemPosts(1));
    EXPECT_EQ(itemPosts().first()["productUid"], product.productUid.toStdString());
}

TEST_F(AddProductTest, TheAgeNoticeComesBeforeTheInternalInformationAndEitherMayStop) {
    StoreProduct product = stockProduct();
    product.customerAgeRestriction = 18;
    product.internalInfo = "Keep behind the counter";
    // Declined at the age notice, then at the internal information.
    for (int declineAt : {0, 1}) {
        add(product);
        Route *age = waitForRoute("ProductAgeRestrictionNoticeDialog");
        ASSERT_NE(age, nullptr);
        if (declineAt == 0) {
            age->dismiss();
        } else {
            keyTap(input(), Qt::Key_Return); // "Continue" has the focus
            ASSERT_NE(waitForRoute("ProductInternalInfoNoticeDialog"), nullptr);
            dismissTop();
        }
        ASSERT_TRUE(finished());
    }
    settle();
    EXPECT_TRUE(itemPosts().isEmpty());
    add(product);
    ASSERT_NE(waitForRoute("ProductAgeRestrictionNoticeDialog"), nullptr);
    keyTap(input(), Qt::Key_Return);
    ASSERT_NE(waitForRoute("ProductInternalInfoNoticeDialog"), nullptr);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForItemPosts(1));
}

TEST_F(AddProductTest, ReturnModeReturnsExactlyOneUnitSellsAsAskedOrStops) {
    const StoreProduct product = stockProduct();
    struct Case {
        const char *answer;
        std::optional<qint64> quantitySent;
    };
    const Case cases[] = {{"return", -100}, {"sale", 300}, {"cancel", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        scope->saleCubit().onReturnModeSet(true);
        const qsizetype before = itemPosts().size();
        add(product, 3);
        Route *question = waitForRoute("GlobalConfirmDialog");
        ASSERT_NE(question, nullptr);
        if (QString(c.answer) == "return") question->pop(true);
        else if (QString(c.answer) == "sale") keyTap(input(), Qt::Key_S);
        else question->pop(false);
        ASSERT_TRUE(finished());
        if (c.quantitySent) {
            ASSERT_TRUE(waitForItemPosts(int(before) + 1));
            EXPECT_EQ(itemPosts().last()["quantityOrdered"], *c.quantitySent);
        } else {
            settle();
            EXPECT_EQ(itemPosts().size(), before);
        }
    }
}

TEST_F(AddProductTest, UnitsWithSerialNumbersGoOneAtATimeAndACancelledUnitIsSkipped) {
    StoreProduct product = stockProduct();
    product.serialNoRequired = SerialNoRequiredENUM::onSale;
    products.serialScript = {{SerialnumberInputDialogResult{.serialnumber = "S1"}, {}},
                             {std::nullopt, {}},
                             {SerialnumberInputDialogResult{.serialnumber = "S3"}, {}}};
    add(product, 3);
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitForItemPosts(2));
    settle();
    const QList<Json> posts = itemPosts();
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[0]["quantityOrdered"], 100);
    EXPECT_EQ(posts[0]["serialnumber"], "S1");
    EXPECT_EQ(posts[1]["quantityOrdered"], 100);
    EXPECT_EQ(posts[1]["serialnumber"], "S3");
    ASSERT_EQ(products.serials.size(), 3);
    // Without the rule onReceive the dialog does not check.
    EXPECT_EQ(products.serials[0].validation, SerialnumberValidation::none);
    EXPECT_EQ(products.serials[0].availability, SerialnumberAvailabilityType::deliver);
}

TEST_F(AddProductTest, OnReceiveTheNextUnitKnowsTheSerialNumbersOfThisRun) {
    StoreProduct product = stockProduct();
    product.serialNoRequired = SerialNoRequiredENUM::onReceive;
    products.serialScript = {{SerialnumberInputDialogResult{.serialnumber = "S1"}, {}},
                             {SerialnumberInputDialogResult{.serialnumber = "S2"}, {}}};
    add(product, 2);
    ASSERT_TRUE(finished());
    ASSERT_EQ(products.serials.size(), 2);
    EXPECT_EQ(products.serials[0].validation, SerialnumberValidation::whenNotEmpty);
    EXPECT_FALSE(products.serials[0].unavailableSerialnumbers.contains("S1"));
    EXPECT_TRUE(products.serials[1].unavailableSerialnumbers.contains("S1"));

    // A returned unit of an onSale product is not asked for.
    product.serialNoRequired = SerialNoRequiredENUM::onSale;
    add(product, -1);
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitForItemPosts(3));
    EXPECT_EQ(products.serials.size(), 2);
    EXPECT_EQ(itemPosts().last()["quantityOrdered"], -100);
}

TEST_F(AddProductTest, ABarcodeTypedAsASerialNumberIsOfferedAsAProductSearch) {
    StoreProduct product = stockProduct();
    product.serialNoRequired = SerialNoRequiredENUM::onSale;
    // The search finds nothing, so the serial dialog opens again; then ten digits are a serial.
    products.serialScript = {{std::nullopt, QString("7 312345 678901")}, {std::nullopt, QString("0123456789")}};
    add(product, 1);
    auto *question = waitForDialog<GlobalConfirmDialog>("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->findChildren<QLabel *>().size() > 0);
    question->route()->pop(true);
    ASSERT_TRUE(finished());
    ASSERT_EQ(products.searches.size(), 1);
    EXPECT_EQ(products.searches[0].initialSearchText, "7312345678901");
    EXPECT_EQ(products.searches[0].preset, StoreProductSearchPreset::sale);
    EXPECT_EQ(products.serials.size(), 2);
    ASSERT_TRUE(waitForItemPosts(1));
    EXPECT_EQ(itemPosts().last()["serialnumber"], "0123456789");
}

TEST_F(AddProductTest, OutOfStockInTheDefaultWarehouseOffersTheWarehouses) {
    changeSettings([](DeviceInfo &info) { info.tenantInfo.appSettings.showOutOfStockWarning = true; });
    StoreProduct product = stockProduct();
    const QString warehouse = manager->deviceInfo().storeInfo.defaultWarehouseUid;
    ASSERT_FALSE(warehouse.isEmpty());
    demoProduct(product.productUid).stock[warehouse] = 150;
    // One unit is in stock: nothing asked.
    add(product, 1);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(products.warehouses.isEmpty());
    ASSERT_TRUE(waitForItemPosts(1));

    add(product, 2);
    ASSERT_TRUE(finished());
    const QString stockPath = QStringLiteral("/tenants/%1/stores/%2/warehouses/%3/stock/%4")
                                  .arg(backend.script().tenantUid, backend.script().storeUid, warehouse,
                                       product.productUid);
    EXPECT_EQ(requestsTo("GET", stockPath).size(), 2);
    ASSERT_EQ(products.warehouses.size(), 1);
    const SelectWarehouseWithAccessDialogArgs &asked = products.warehouses[0];
    EXPECT_EQ(asked.subtitle, "Product not in stock in the default warehouse.");
    EXPECT_EQ(asked.accessRole, WarehouseAccessRoleENUM::deliver);
    EXPECT_TRUE(asked.isNow);
    EXPECT_FALSE(asked.nowLocked);
    // Closed without a choice: nothing more.
    settle();
    EXPECT_EQ(itemPosts().size(), 1);
}

TEST_F(AddProductTest, AFailedStockReadShowsItsBannerAndCountsAsNotInStock) {
    changeSettings([](DeviceInfo &info) { info.tenantInfo.appSettings.showOutOfStockWarning = true; });
    const StoreProduct product = stockProduct();
    backend.failNext("GET", "/tenants/{t}/stores/{s}/warehouses/{w}/stock/{p}", 500, "ErrStock", "Stock is down");
    add(product, 1);
    ASSERT_TRUE(finished());
    EXPECT_EQ(bannerText(), "Stock is down");
    ASSERT_EQ(products.warehouses.size(), 1);
    EXPECT_EQ(products.warehouses[0].subtitle, "Product not in stock in the default warehouse.");
}

TEST_F(AddProductTest, AProductThatMayNotBeDeliveredIsReservedWithoutASerialQuestion) {
    StoreProduct product = stockProduct();
    product.allowDelivery = AllowDeliveryENUM::no;
    product.serialNoRequired = SerialNoRequiredENUM::onSale;
    const QString warehouse = backend.tenant().warehouses.last().uid;
    products.warehouseAnswer = SelectWarehouseResult{{"Back", warehouse}, false};
    add(product, 1);
    ASSERT_TRUE(finished());
    ASSERT_EQ(products.warehouses.size(), 1);
    const SelectWarehouseWithAccessDialogArgs &asked = products.warehouses[0];
    EXPECT_EQ(asked.accessRole, WarehouseAccessRoleENUM::reserve);
    EXPECT_FALSE(asked.isNow);
    EXPECT_TRUE(asked.nowLocked);
    EXPECT_EQ(asked.subtitle, "Product not allowed to be delivered out.");
    ASSERT_TRUE(waitForItemPosts(1));
    const Json body = itemPosts().last();
    EXPECT_EQ(body["reservationType"], "WAREHOUSE");
    EXPECT_EQ(body["warehouseUid"], warehouse.toStdString());
    EXPECT_TRUE(products.serials.isEmpty());

    // A return of it: the role return, the box free.
    add(product, -1);
    ASSERT_TRUE(finished());
    ASSERT_EQ(products.warehouses.size(), 2);
    EXPECT_EQ(products.warehouses[1].accessRole, WarehouseAccessRoleENUM::return_);
    EXPECT_FALSE(products.warehouses[1].nowLocked);
    EXPECT_TRUE(products.warehouses[1].isReturn);
}

TEST_F(AddProductTest, AReferenceOfAConfigurableParentIsDroppedForAVariantWithoutARule) {
    StoreProduct parent = stockProduct(0);
    parent.productType = ProductTypeENUM::configurable;
    parent.requirements.orderItemReference = "not_empty";
    const StoreProduct variant = stockProduct(1);
    parent.variantProductUids = {variant.productUid};
    parent.requiredVariantPropertyUids = {"colour"};
    products.searchAnswer = StoreProductSearchPick{variant, nullptr};
    scope->saleCubit().onReturnModeSet(true);
    add(parent, 1);
    // The reference comes before the return question and the variant choice.
    auto *reference = waitForDialog<OrderItemReferenceDialog>("OrderItemReferenceDialog");
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(products.searches.isEmpty());
    typeText(input(), "R-1");
    keyTap(input(), Qt::Key_Return);
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    question->dismiss(); // neither return nor cancel: a sale as asked
    ASSERT_TRUE(finished());
    ASSERT_EQ(products.searches.size(), 1);
    EXPECT_EQ(products.searches[0].title, "Select variant");
    EXPECT_EQ(products.searches[0].preset, StoreProductSearchPreset::variants);
    EXPECT_EQ(products.searches[0].variantProductUids, QList<QString>{variant.productUid});
    EXPECT_EQ(products.searches[0].visibleProductVariantPropertyUids, QList<QString>{"colour"});
    ASSERT_TRUE(waitForItemPosts(1));
    const Json body = itemPosts().last();
    EXPECT_EQ(body["productUid"], variant.productUid.toStdString());
    EXPECT_EQ(property(body, "ORDERITEM_REFERENCE"), std::nullopt);
}

TEST_F(AddProductTest, TheReferenceDialogFiltersTypingAndTheLineCarriesTheReference) {
    StoreProduct product = stockProduct();
    product.requirements.orderItemReference = "^\\d{6}$";
    add(product, 1);
    auto *dialog = waitForDialog<OrderItemReferenceDialog>("OrderItemReferenceDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->args().title, "Enter numbers (6+ characters) for order item");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->field()->focusNode()->hasFocus(); }, 2000));
    typeByHand("ab12");
    EXPECT_EQ(dialog->text(), "12");
    typeByHand("", true);
    EXPECT_EQ(dialog->field()->shownError(), "Must be 6-6 numbers");
    saveScreenshot(window.get(), "order_item_reference_numbers");
    typeByHand("3456", true);
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitForItemPosts(1));
    EXPECT_EQ(property(itemPosts().last(), "ORDERITEM_REFERENCE"), "123456");
}

TEST_F(AddProductTest, APackageAndAPurchaseRequestAskTheirQuestions) {
    StoreProduct product = stockProduct();
    product.productType = ProductTypeENUM::packageFixed;
    products.packageAnswer = std::nullopt;
    add(product, 1);
    ASSERT_TRUE(finished());
    EXPECT_EQ(products.opened, QStringList{"package"});
    settle();
    EXPECT_TRUE(itemPosts().isEmpty());
}

} // namespace
