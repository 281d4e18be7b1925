// The keyboard open sale by keys against the stand-in backend: a scanned code becomes a line in
// the order table, the input row's quantity, and the order shortcuts.
#include "features/sale/open_sale_fixture.h"

#include "core/ui/table/global_table_row_widget.h"

#include <QAbstractButton>
#include <QHash>
#include <QLayout>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QScrollArea>
#include <QUrlQuery>

using namespace palvik;
using namespace palvik::test;

namespace {

TEST_F(OpenSaleDialogTest, AScannedCodeBecomesALineWithTheRowQuantity) {
    ASSERT_NE(openSale(), nullptr);
    EXPECT_TRUE(view()->rows().isEmpty());
    EXPECT_FALSE(view()->linesArea()->isVisible());

    scan(scanCode);
    ASSERT_TRUE(waitForItemPosts(1));
    const auto searches = requestsTo("POST", "/products/search");
    ASSERT_EQ(searches.size(), 1);
    const QUrlQuery query(searches[0].query);
    EXPECT_EQ(query.queryItemValue("pageNumber"), "1");
    EXPECT_EQ(query.queryItemValue("pageSize"), "1");
    EXPECT_EQ(query.queryItemValue("sortBy"), "name");
    EXPECT_EQ(searches[0].path, "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid +
                                    "/products/search");
    const Json body = Json::parse(searches[0].body.toStdString());
    EXPECT_EQ(body["query"], scanCode.toStdString());
    EXPECT_EQ(body["exactMatch"], true);
    EXPECT_EQ(body["hideVariants"], false);
    // The search, then the order, then its line.
    const QStringList sent = paths(backend.requests());
    const auto at = [&](const QString &end) {
        for (int i = 0; i < sent.size(); ++i)
            if (sent[i].startsWith("POST") && sent[i].endsWith(end)) return i;
        return -1;
    };
    EXPECT_LT(at("/products/search"), at("/orders"));
    EXPECT_LT(at("/orders"), at("/items"));
    EXPECT_EQ(itemPosts()[0]["quantityOrdered"], 100);

    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->rows().size() == 1; }));
    OrderTableRowWidget *first = view()->rows()[0];
    EXPECT_EQ(first->line().orderItem.sku, scanCode);
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(row()->quantity(), 1);
    EXPECT_TRUE(view()->linesArea()->isVisible());
    EXPECT_EQ(view()->orderNumberLabel()->text(),
              sale().state().orderTypeLabel() + " #" + sale().state().order.data->orderNumber);

    // "3*" sets the next quantity; the line already shown keeps its row.
    typeText(input(), "3*");
    EXPECT_EQ(row()->quantity(), 3);
    EXPECT_EQ(field()->text(), "");
    scan(scanCode);
    ASSERT_TRUE(waitForItemPosts(2));
    EXPECT_EQ(itemPosts()[1]["quantityOrdered"], 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row()->quantity() == 1 && field()->text().isEmpty(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->rows().size() == 2; }));
    EXPECT_TRUE(view()->rows().contains(first));

    // A failing search says so and keeps the text for a retry.
    backend.failNext("POST", "/tenants/{t}/stores/{s}/products/search", 500, "ErrServer", "Search is down");
    scan(scanCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bannerText().isEmpty(); }));
    EXPECT_EQ(field()->text(), scanCode);
    settle();
    EXPECT_EQ(itemPosts().size(), 2);
}

TEST_F(OpenSaleDialogTest, AQuantityPrefixIsOneOrTwoDigitsNotStartingWithZero) {
    struct Case {
        QString typed;
        int quantity;
        QString left;
    };
    for (const Case &c : {Case{"3*", 3, ""}, Case{"03*", 1, "03*"}, Case{"123*", 1, "123*"}, Case{"12*", 12, ""}}) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_NE(openSale(), nullptr);
        typeText(input(), c.typed);
        EXPECT_EQ(row()->quantity(), c.quantity);
        EXPECT_EQ(field()->text(), c.left);
        AppViewRegistry::closeDialog(page, OpenSaleDialog::routeName);
        settle();
    }
}

TEST_F(OpenSaleDialogTest, TypingPausesOpenTheProductSearchFromThreeCharacters) {
    ASSERT_NE(openSale(), nullptr);
    typeText(input(), "ab");
    clock.advance(300);
    settle();
    EXPECT_TRUE(products.searches.isEmpty());
    typeText(input(), "c");
    clock.advance(299);
    settle();
    EXPECT_TRUE(products.searches.isEmpty());
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return products.searches.size() == 1; }));
    EXPECT_EQ(products.searches[0].initialSearchText, "abc");
    EXPECT_EQ(products.searches[0].preset, StoreProductSearchPreset::sale);
    // Closed without a choice: the field is emptied and nothing is added.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field()->text().isEmpty(); }));
    EXPECT_TRUE(itemPosts().isEmpty());
}

TEST_F(OpenSaleDialogTest, ABarcodeInTheQuantityCellIsOfferedAsAProduct) {
    ASSERT_NE(openSale(), nullptr);
    keyTap(input(), Qt::Key_Left);
    GlobalEditableTableCellWidget *cell = row()->quantityCell();
    ASSERT_TRUE(cell->cellFocusNode()->hasFocus());
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(cell->isEditing());
    typeText(input(), scanCode);
    keyTap(input(), Qt::Key_Return);
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    question->pop(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->cellFocusNode()->hasFocus(); }));
    EXPECT_TRUE(products.searches.isEmpty());
}

TEST_F(OpenSaleDialogTest, EscapeUnselectsThenAsksThenClosesAnEmptySale) {
    // Without an order Escape closes at once.
    ASSERT_NE(openSale(), nullptr);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waitForRoute(OpenSaleDialog::routeName, 50); }));

    openOrder("7801");
    ASSERT_NE(openSale(), nullptr);
    scan(scanCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->rows().size() == 1; }));
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(sale().state().isAnyOrderItemSelected());
    keyTap(input(), Qt::Key_Escape);
    EXPECT_FALSE(sale().state().isAnyOrderItemSelected());
    EXPECT_NE(waitForRoute(OpenSaleDialog::routeName, 50), nullptr);
    keyTap(input(), Qt::Key_Escape);
    EXPECT_NE(waitForRoute("OrderExitActionsDialog"), nullptr);
}

TEST_F(OpenSaleDialogTest, CtrlTAsksForAVatFreeSaleOnlyBeforeAnOrder) {
    ASSERT_NE(openSale(), nullptr);
    keyTap(input(), Qt::Key_T, Qt::ControlModifier);
    Route *question = waitForRoute("VatFreeConfirmDialog");
    ASSERT_NE(question, nullptr);
    question->dismiss();
    settle();
    sale().onCreateNextVatFreeSet(true);
    keyTap(input(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(sale().state().createNextAsVatFree);
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);

    openOrder("7804");
    keyTap(input(), Qt::Key_T, Qt::ControlModifier);
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
}

TEST_F(OpenSaleDialogTest, CtrlJOpensTheServiceCaseOfTheLinesOnlyWithTheServiceExtension) {
    const OrderItem item = saleWithOneLine();
    ASSERT_FALSE(item.orderItemUid.isEmpty());
    const auto withService = [](bool extension) {
        return [extension](SaleState &s) {
            DeviceInfo info = s.deviceInfo.data.value_or(DeviceInfo{});
            info.tenantInfo.extensions.clear();
            TenantExtension e;
            e.code = ExtensionCodeENUM::serviceWorkshop;
            e.active = extension;
            info.tenantInfo.extensions << e;
            s.deviceInfo = AsyncData<DeviceInfo>::complete(info);
        };
    };
    // Without service items nothing opens, with the extension or not.
    feed(withService(true));
    keyTap(input(), Qt::Key_J, Qt::ControlModifier);
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);

    changeItem([](OrderItem &i) {
        OrderItemServiceItem a;
        a.serviceOrderUid = "so-1";
        a.serviceNumber = "S-100";
        OrderItemServiceItem b = a;
        b.serviceOrderItemUid = "other";
        i.serviceItems = {a, b};
    });
    feed(withService(false));
    keyTap(input(), Qt::Key_J, Qt::ControlModifier);
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);

    feed(withService(true));
    keyTap(input(), Qt::Key_J, Qt::ControlModifier);
    Route *opened = waitForRoute("ServiceOrderDialog");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(serviceOrderSaleLineCases(sale().state().order.data->items),
              (QList<ServiceOrderSaleLineCase>{{"so-1", "S-100"}}));
}

TEST_F(OpenSaleDialogTest, AnEmptyFieldSearchesOnEnterAndCompletesOnShiftEnter) {
    ASSERT_NE(openSale(), nullptr);
    // No order: Shift+Enter does nothing, Enter opens the search with no text.
    keyTap(input(), Qt::Key_Return, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return products.searches.size() == 1; }));
    EXPECT_EQ(products.searches[0].initialSearchText, "");
    EXPECT_FALSE(row()->completeHint()->isVisible());

    scan(scanCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->rows().size() == 1 && field()->text().isEmpty(); }));
    // The hint shows only while the field is focused and empty on an order with lines.
    EXPECT_TRUE(row()->completeHint()->isVisible());
    typeText(input(), "x");
    EXPECT_FALSE(row()->completeHint()->isVisible());
    keyTap(input(), Qt::Key_Return, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
    keyTap(input(), Qt::Key_Backspace);
    EXPECT_TRUE(row()->completeHint()->isVisible());
    keyTap(input(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_NE(waitForRoute("OrderExitActionsDialog"), nullptr);
}

TEST_F(OpenSaleDialogTest, F1OnTheFrameClosesAnEmptySaleAndAsksOtherwise) {
    openOrder("7805");
    ASSERT_NE(openSale(), nullptr);
    keyTap(input(), Qt::Key_F1);
    EXPECT_NE(waitForRoute("OrderExitActionsDialog"), nullptr);
    AppViewRegistry::closeDialog(page, "OrderExitActionsDialog");
    settle();
    sale().onResetStateToInitial();
    settle();
    ASSERT_NE(waitForRoute(OpenSaleDialog::routeName), nullptr);
    keyTap(input(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waitForRoute(OpenSaleDialog::routeName, 50); }));
}

TEST_F(OpenSaleDialogTest, SelectingAllOfSeveralLinesMovesTheFocusToTheirActions) {
    saleWithOneLine();
    ASSERT_EQ(view()->rows().size(), 1);
    changeItem([](OrderItem &i) { i.allowedActions << AllowedActionENUM::delete_; });
    // A single line, even with an action enabled: the focus stays.
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(sale().state().isAnySelectedOrderItemActionEnabled());
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field());
    ASSERT_NE(view()->selectedActions(), nullptr);
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(view()->selectedActions(), nullptr);

    scan(scanCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->rows().size() == 2 && field()->text().isEmpty(); }));
    // With none of the bar's actions enabled the focus stays.
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    ASSERT_FALSE(sale().state().isAnySelectedOrderItemActionEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field());
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    Order order = *sale().state().order.data;
    for (OrderItem &i : order.items) i.allowedActions << AllowedActionENUM::delete_;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->focus()->selectedOrderItemsActions->hasFocus(); }));
}

TEST_F(OpenSaleDialogTest, OrderShortcuts) {
    openOrder("7802");
    ASSERT_NE(openSale(), nullptr);
    // Nothing to park on an order without lines.
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
    EXPECT_TRUE(requestsTo("PUT", "/orders/order-7802").isEmpty());
    keyTap(input(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_NE(waitForRoute("ProductGroupBrowserDialog"), nullptr);
}

TEST_F(OpenSaleDialogTest, HoldingCtrlDShowsTheGrossProfitColumns) {
    openOrder("7803");
    ASSERT_NE(openSale(), nullptr);
    const QStringList plain = view()->header()->titles();
    EXPECT_EQ(plain.mid(7), (QStringList{"Discount", "Item flow", "Total"}));
    keyDown(input(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(input(), Qt::Key_D, Qt::ControlModifier, "d");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().displayGrossProfit; }));
    EXPECT_EQ(view()->header()->titles().mid(7), (QStringList{"Cost", "CM", "Profit"}));
    // Other keys meanwhile do nothing.
    keyTap(input(), Qt::Key_B, Qt::ControlModifier);
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
    keyUp(input(), Qt::Key_D, Qt::ControlModifier, "d");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sale().state().displayGrossProfit; }));
    keyUp(input(), Qt::Key_Control);
    EXPECT_EQ(view()->header()->titles().mid(7), plain.mid(7));
}

TEST_F(OpenSaleDialogTest, TheQuantityCellChecksAndSendsHundredths) {
    const OrderItem item = saleWithOneLine();
    ASSERT_FALSE(item.orderItemUid.isEmpty());
    struct Case {
        bool limitedToOne;
        QString typed;
        std::optional<QString> error;
        std::optional<qint64> sent;
    };
    for (const Case &c : {Case{false, "1,5", std::nullopt, 150}, Case{false, "0", "Cannot be 0", std::nullopt},
                          Case{true, "2", "Quantity can be max 1", std::nullopt}, Case{true, "-1", std::nullopt, -100}}) {
        SCOPED_TRACE(c.typed.toStdString());
        changeItem([&](OrderItem &i) {
            i.allowedActions.removeAll(AllowedActionENUM::quantitySold);
            if (!c.limitedToOne) i.allowedActions << AllowedActionENUM::quantitySold;
        });
        const qsizetype before = itemPuts(item.orderItemUid).size();
        GlobalEditableAmountTableCellWidget *cell = amountCell(2);
        ASSERT_NE(cell, nullptr);
        enter(cell, c.typed);
        if (c.error) {
            EXPECT_EQ(cell->inner()->error(), c.error);
            EXPECT_EQ(itemPuts(item.orderItemUid).size(), before);
            // Leaving the cell throws the wrong text away.
            keyTap(input(), Qt::Key_N, Qt::ControlModifier);
            EXPECT_FALSE(cell->inner()->isEditing());
        } else {
            EXPECT_EQ(cell->inner()->error(), std::nullopt);
            ASSERT_TRUE(QTest::qWaitFor([&] { return itemPuts(item.orderItemUid).size() == before + 1; }));
            EXPECT_EQ(itemPuts(item.orderItemUid).last()["quantityOrdered"], *c.sent);
        }
        settle();
    }
}

TEST_F(OpenSaleDialogTest, ThePriceCellTakesAFactorOfTheCostAndAsksWhyBelowTheOriginal) {
    const OrderItem item = saleWithOneLine();
    ASSERT_FALSE(item.orderItemUid.isEmpty());
    changeItem([](OrderItem &i) {
        i.allowedActions << AllowedActionENUM::priceSale;
        i.itemCost = 5000;
        i.originalItemPrice = 0;
    });
    changeSettings([](DeviceInfo &info) { info.availableReasons.discountReasons = {DeviceReason{}}; });
    // No original price: never the reduction question.
    enter(amountCell(6), "*2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemPuts(item.orderItemUid).size() == 1; }));
    EXPECT_EQ(itemPuts(item.orderItemUid).last()["itemPrice"], 10000);

    changeItem([](OrderItem &i) {
        i.allowedActions << AllowedActionENUM::priceSale;
        i.originalItemPrice = 2490;
    });
    enter(amountCell(6), "20");
    EXPECT_NE(waitForRoute("PriceReductionDialog"), nullptr);
    EXPECT_EQ(itemPuts(item.orderItemUid).size(), 1);
}

TEST_F(OpenSaleDialogTest, CtrlEnterHandsTheOpenOrderToThePayment) {
    saleWithOneLine();
    ASSERT_EQ(view()->rows().size(), 1);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.opened.size() == 1; }));
    EXPECT_EQ(payment.opened[0].type, PaymentTypeENUM::openOrder);
    EXPECT_FALSE(payment.opened[0].order.has_value());
    keyTap(input(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.opened.size() == 2; }));
    // Adding a customer from the payment sends the focus to the customer search, 200 ms later.
    auto *search = new QLineEdit;
    view()->customerSection()->layout()->addWidget(search);
    dialog->focus()->customerSearch->attach(search);
    running.push_back(payment.opened[0].onAddCustomer());
    settle();
    clock.advance(199);
    EXPECT_FALSE(dialog->focus()->customerSearch->hasFocus());
    clock.advance(1);
    EXPECT_TRUE(dialog->focus()->customerSearch->hasFocus());
}

TEST_F(OpenSaleDialogTest, TheHintsAreClickable) {
    saleWithOneLine();
    ASSERT_NE(hint("Browse"), nullptr);
    ASSERT_NE(hint("Mark all"), nullptr);
    settle();
    clickOn(hint("Mark all"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().isAnyOrderItemSelected(); }));
    settle();
    clickOn(hint("Mark all"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sale().state().isAnyOrderItemSelected(); }));
    settle();
    // Pressed on the details hint the gross profit shows; released it goes.
    GlobalShortcutHintTextWidget *details = hint("Show details");
    ASSERT_NE(details, nullptr);
    const QPoint at = details->mapTo(window.get(), details->rect().center());
    QTest::mousePress(input(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().displayGrossProfit; }));
    EXPECT_NE(hint("Hide details"), nullptr);
    QTest::mouseRelease(input(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sale().state().displayGrossProfit; }));
    clickOn(hint("Browse"));
    EXPECT_NE(waitForRoute("ProductGroupBrowserDialog"), nullptr);
}

TEST_F(OpenSaleDialogTest, TheTopBandShowsTheSalesMarkers) {
    ASSERT_NE(openSale(), nullptr);
    // No order: the VAT-free hint, which asks.
    EXPECT_TRUE(view()->vatFreeHint()->isVisible());
    EXPECT_FALSE(view()->returnChip()->isVisible());
    EXPECT_EQ(view()->vatFreeChip(), nullptr);
    clickOn(view()->vatFreeHint());
    ASSERT_NE(waitForRoute("VatFreeConfirmDialog"), nullptr);
    AppViewRegistry::closeDialog(page, "VatFreeConfirmDialog");
    settle();
    // The next order VAT free: the chip, removable while no order is open.
    feed([](SaleState &s) {
        s.createNextAsVatFree = true;
        s.returnMode = true;
    });
    EXPECT_FALSE(view()->vatFreeHint()->isVisible());
    EXPECT_TRUE(view()->returnChip()->isVisible());
    auto *chip = qobject_cast<GlobalVatFreeChipWidget *>(view()->vatFreeChip());
    ASSERT_NE(chip, nullptr);
    ASSERT_NE(chip->removeButton(), nullptr);
    clickOn(chip->removeButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sale().state().createNextAsVatFree; }));
    settle();
    EXPECT_EQ(view()->vatFreeChip(), nullptr);

    // A VAT-free open order: the chip without its close button, and no hint.
    openOrder("7811");
    Order order = *sale().state().order.data;
    order.vatFree = true;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    EXPECT_FALSE(view()->vatFreeHint()->isVisible());
    chip = qobject_cast<GlobalVatFreeChipWidget *>(view()->vatFreeChip());
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->removeButton() == nullptr || !chip->removeButton()->isVisible());
}

TEST_F(OpenSaleDialogTest, TheCustomersInternalNoteAndTheServiceCasesOfTheLines) {
    RecordingServiceCases cases;
    ServiceCaseServices::install(&cases);
    saleWithOneLine();
    ASSERT_EQ(view()->rows().size(), 1);
    Customer customer;
    customer.internalNote = "Pays by invoice only";
    feed([&](SaleState &s) { s.selectedCustomer = customer; });
    auto *note = view()->findChild<GlobalEditableNoteWidget *>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->noteLabel()->text(), "Pays by invoice only");
    EXPECT_EQ(note->titleLabel()->text(), "Customer note");

    // Service items on a line, but no service extension: no strip.
    changeItem([](OrderItem &i) { OrderItemServiceItem service;
        service.serviceOrderUid = "service-order-1";
        i.serviceItems << service; });
    EXPECT_TRUE(cases.strips.isEmpty());
    DeviceInfo info = manager->deviceInfo();
    info.tenantInfo.extensions << TenantExtension{"Service", true, ExtensionCodeENUM::serviceWorkshop, "ext-service"};
    feed([&](SaleState &s) { s.deviceInfo = AsyncData<DeviceInfo>::complete(info); });
    EXPECT_EQ(cases.strips, QStringList{"order-7810 vertical"});
    EXPECT_NE(view()->serviceCases(), nullptr);
    // The same order again: not rebuilt.
    feed([](SaleState &s) { s.returnMode = true; });
    EXPECT_EQ(cases.strips.size(), 1);
    ServiceCaseServices::install(nullptr);
}

// An order of every kind of line: a product with its insurance, a service and a note, and a
// package with two components.
Order everyKindOfLine(const Order &open) {
    const auto link = [](const QString &uid, OrderLinkTypeResponseENUM type) {
        OrderLinkType l;
        l.orderItemUid = uid;
        l.type = type;
        return l;
    };
    const auto line = [](const QString &uid, const QString &name, const QString &sku, qint64 price) {
        OrderItem i;
        i.orderItemUid = uid;
        i.name = name;
        i.sku = sku;
        i.productUid = "product-" + uid;
        i.productType = ProductTypeENUM::stock;
        i.quantityOrdered = 100;
        i.itemPrice = price;
        i.totalPrice = price;
        i.itemCost = price / 2;
        i.itemGrossProfitAmount = price / 2;
        i.itemGrossProfitPercentage = 5000;
        i.allowedActions = {AllowedActionENUM::delete_, AllowedActionENUM::quantitySold, AllowedActionENUM::priceSale};
        return i;
    };
    Order order = open;
    OrderItem laptop = line("laptop", "Laptop 14 inch", "LP-14", 1299900);
    laptop.serialnumber = "SN-4471";
    laptop.note = "Gift wrap, please";
    laptop.orderLinks = {link("cover", OrderLinkTypeResponseENUM::insured), link("setup", OrderLinkTypeResponseENUM::hasService)};
    OrderItemServiceItem repair;
    repair.serviceOrderUid = "service-order-1";
    repair.name = "Screen repair";
    repair.quantity = 100;
    laptop.serviceItems = {repair};
    OrderItem cover = line("cover", "Accident cover 2 years", "INS-2", 149900);
    cover.productType = ProductTypeENUM::nonPhysical;
    cover.orderLinks = {link("laptop", OrderLinkTypeResponseENUM::insurance)};
    OrderItem setup = line("setup", "Setup and transfer", "SRV-1", 49900);
    setup.productType = ProductTypeENUM::noStock;
    setup.orderLinks = {link("laptop", OrderLinkTypeResponseENUM::service)};
    OrderItem bundle = line("bundle", "Office bundle", "PK-1", 89900);
    bundle.productType = ProductTypeENUM::packageFixed;
    bundle.orderLinks = {link("mouse", OrderLinkTypeResponseENUM::packageComponent),
                         link("keyboard", OrderLinkTypeResponseENUM::packageComponent)};
    OrderItem mouse = line("mouse", "Wireless mouse", "MS-2", 0);
    mouse.orderLinks = {link("bundle", OrderLinkTypeResponseENUM::package)};
    OrderItem keyboard = line("keyboard", "Wireless keyboard", "KB-3", 0);
    keyboard.orderLinks = {link("bundle", OrderLinkTypeResponseENUM::package)};
    order.items = {laptop, cover, setup, bundle, mouse, keyboard};
    return order;
}

TEST_F(OpenSaleDialogTest, EveryKindOfLineInBothColumnSets) {
    ASSERT_NE(openSale(), nullptr);
    settle();
    saveScreenshot(window.get(), "open_sale_empty");
    openOrder("7812");
    const Order order = everyKindOfLine(*sale().state().order.data);
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    const QList<OrderTableRowWidget *> rows = view()->rows();
    // The product, its insurance, its service and its note; the package and its components.
    ASSERT_EQ(rows.size(), 7);
    QList<OrderLineType> types;
    for (auto *r : rows) types << r->line().type;
    EXPECT_EQ(types, (QList<OrderLineType>{OrderLineType::product, OrderLineType::insurance, OrderLineType::service,
                                           OrderLineType::note, OrderLineType::product, OrderLineType::product,
                                           OrderLineType::product}));
    // The insured line is linked down to its insurance, which points back and names its sku.
    EXPECT_NE(rows[0]->cell(4)->findChild<QLabel *>("insuranceLink"), nullptr);
    EXPECT_NE(rows[1]->cell(4)->findChild<QLabel *>("componentArrow"), nullptr);
    QStringList insuranceTexts;
    for (auto *l : rows[1]->cell(4)->findChildren<QLabel *>()) insuranceTexts << l->text();
    EXPECT_TRUE(insuranceTexts.contains("Insurance"));
    EXPECT_TRUE(insuranceTexts.contains("LP-14"));
    // The service items below the product; none below the others.
    EXPECT_NE(rows[0]->serviceItems(), nullptr);
    EXPECT_EQ(rows[1]->serviceItems(), nullptr);
    // A note line: its delete button and its text only.
    EXPECT_EQ(rows[3]->cell(2)->findChild<GlobalEditableAmountTableCellWidget *>(), nullptr);
    EXPECT_EQ(qobject_cast<GlobalEditableAmountTableCellWidget *>(rows[3]->cell(2)), nullptr);
    EXPECT_NE(qobject_cast<GlobalDeleteButtonCellWidget *>(rows[3]->cell(1)), nullptr);
    // A package component: no select box, no delete button, and the arrow up to its package.
    EXPECT_EQ(rows[5]->cell(0)->findChild<GlobalListSelectionBox *>(), nullptr);
    EXPECT_EQ(qobject_cast<GlobalDeleteButtonCellWidget *>(rows[5]->cell(1)), nullptr);
    EXPECT_NE(rows[5]->cell(4)->findChild<QLabel *>("componentArrow"), nullptr);
    QStringList packageTexts;
    for (auto *l : rows[4]->cell(4)->findChildren<QLabel *>()) packageTexts << l->text();
    EXPECT_TRUE(packageTexts.contains("Package product"));
    // No discount allowed and none given: the not-allowed mark.
    EXPECT_NE(rows[0]->cell(7)->findChild<QLabel *>("noDiscount"), nullptr);
    settle();
    saveScreenshot(window.get(), "open_sale_every_kind_of_line");

    keyDown(input(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(input(), Qt::Key_D, Qt::ControlModifier, "d");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().displayGrossProfit; }));
    settle();
    saveScreenshot(window.get(), "open_sale_every_kind_of_line_gross_profit");
    keyUp(input(), Qt::Key_D, Qt::ControlModifier, "d");
    keyUp(input(), Qt::Key_Control);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sale().state().displayGrossProfit; }));
}

// Paint events per widget while installed on the application.
class PaintCount final : public QObject {
public:
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Paint) ++paints[object];
        return false;
    }
    QHash<QObject *, int> paints;
};

TEST_F(OpenSaleDialogTest, AnOrderChangeOutsideTheLinesRepaintsNoRowAndASelectionItsBox) {
    ASSERT_NE(openSale(), nullptr);
    openOrder("7813");
    Order order = everyKindOfLine(*sale().state().order.data);
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    const QList<OrderTableRowWidget *> rows = view()->rows();
    ASSERT_EQ(rows.size(), 7);
    const auto box = [](OrderTableRowWidget *row) { return row->cell(0)->findChild<GlobalListSelectionBox *>(); };
    GlobalListSelectionBox *bundleBox = box(rows[4]);
    ASSERT_NE(bundleBox, nullptr);

    // A new order number: the rows are brought up to date, none of them painted again.
    PaintCount count;
    order.orderNumber = "7814";
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints.value(view()->orderNumberLabel()) > 0; }));
    EXPECT_EQ(view()->rows(), rows);
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(count.paints.value(rows[i]) + count.paints.value(rows[i]->row()) + count.paints.value(box(rows[i])), 0)
            << i;

    // Selecting the package paints its box again (the bar that comes with it may move the
    // others), and so does unselecting it.
    count.paints.clear();
    feed([&](SaleState &s) { s.selectedOrderItemUids = {rows[4]->line().uniqueId()}; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints.value(bundleBox) > 0; }));
    count.paints.clear();
    feed([&](SaleState &s) { s.selectedOrderItemUids.clear(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return count.paints.value(bundleBox) > 0; }));
}

TEST_F(OpenSaleDialogTest, HoldingCtrlDWorksUnderADialogOpenedFromTheSale) {
    saleWithOneLine();
    keyTap(input(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_NE(waitForRoute("ProductGroupBrowserDialog"), nullptr);
    keyDown(input(), Qt::Key_Control, Qt::ControlModifier);
    keyDown(input(), Qt::Key_D, Qt::ControlModifier, "d");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().displayGrossProfit; }));
    EXPECT_EQ(view()->header()->titles().mid(7), (QStringList{"Cost", "CM", "Profit"}));
    // Releasing the activator alone ends the hold.
    keyUp(input(), Qt::Key_Control);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sale().state().displayGrossProfit; }));
    keyUp(input(), Qt::Key_D, {}, "d");
    EXPECT_EQ(host->topRoute()->name(), "ProductGroupBrowserDialog");
}

TEST_F(OpenSaleDialogTest, AFocusedRowIsTintedAndARowWithServiceItemsScrollsIntoView) {
    openOrder("7813");
    ASSERT_NE(openSale(), nullptr);
    Order order = everyKindOfLine(*sale().state().order.data);
    // Enough lines before it that the product with service items starts below the fold.
    for (int i = 0; i < 30; ++i) {
        OrderItem filler = order.items[3];
        filler.orderItemUid = QString("filler-%1").arg(i);
        filler.orderLinks.clear();
        filler.productType = ProductTypeENUM::stock;
        order.items.prepend(filler);
    }
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    OrderTableRowWidget *serviced = nullptr;
    for (auto *r : view()->rows())
        if (r->line().orderItem.orderItemUid == "laptop" && r->line().type == OrderLineType::product) serviced = r;
    ASSERT_NE(serviced, nullptr);
    QScrollArea *area = view()->linesArea();
    area->verticalScrollBar()->setValue(0);
    settle();
    ASSERT_FALSE(serviced->visibleRegion().boundingRect().height() == serviced->height());
    serviced->cell(5)->setFocus();
    settle();
    EXPECT_TRUE(serviced->hasFocusWithin());
    const QRect shown(serviced->mapTo(area->viewport(), QPoint(0, 0)), serviced->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown));
    view()->rows().first()->cell(5)->setFocus();
    settle();
    EXPECT_FALSE(serviced->hasFocusWithin());
}

TEST_F(OpenSaleDialogTest, LeftAndRightWalkARowsCellsAndStopAtItsEnds) {
    openOrder("7814");
    ASSERT_NE(openSale(), nullptr);
    const Order order = everyKindOfLine(*sale().state().order.data);
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    OrderTableRowWidget *product = view()->rows()[0];
    OrderTableRowWidget *note = view()->rows()[3];
    const auto column = [](OrderTableRowWidget *row) {
        for (int c = 0; c < 10; ++c)
            if (row->cell(c) && (row->cell(c) == QApplication::focusWidget() || row->cell(c)->isAncestorOf(QApplication::focusWidget())))
                return c;
        return -1;
    };
    product->cell(5)->setFocus();
    settle();
    ASSERT_EQ(column(product), 5);
    for (int i = 0; i < 8; ++i) keyTap(input(), Qt::Key_Left);
    EXPECT_EQ(column(product), 0);
    keyTap(input(), Qt::Key_Right);
    EXPECT_EQ(column(product), 1);
    for (int i = 0; i < 12; ++i) keyTap(input(), Qt::Key_Right);
    EXPECT_EQ(column(product), 9);
    // A note line has no select cell: Left stops at its delete button.
    note->cell(4)->setFocus();
    settle();
    ASSERT_EQ(column(note), 4);
    for (int i = 0; i < 4; ++i) keyTap(input(), Qt::Key_Left);
    EXPECT_EQ(column(note), 1);
}

TEST_F(OpenSaleDialogTest, TheVatFreeQuestionMarksTheNextOrderOnYesOnly) {
    ASSERT_NE(openSale(), nullptr);
    // No: nothing changes.
    keyTap(input(), Qt::Key_T, Qt::ControlModifier);
    auto *question = waitForDialog<GlobalConfirmDialog>(VatFreeConfirmDialog::routeName);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->args().title, QString());
    ASSERT_NE(question->findChild<QLabel *>(), nullptr);
    ASSERT_NE(question->cancelButton(), nullptr);
    clickOn(question->cancelButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute()->name() == OpenSaleDialog::routeName; }));
    EXPECT_FALSE(sale().state().createNextAsVatFree);
    EXPECT_EQ(view()->vatFreeChip(), nullptr);

    // Enter on Yes: the chip.
    keyTap(input(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(waitForRoute(VatFreeConfirmDialog::routeName), nullptr);
    saveScreenshot(window.get(), "vat_free_question");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().createNextAsVatFree; }));
    settle();
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
    ASSERT_NE(view()->vatFreeChip(), nullptr);
    EXPECT_NE(view()->vatFreeChip()->findChild<QLabel *>(), nullptr);

    // Ctrl+T with the chip switches it off and asks nothing.
    keyTap(input(), Qt::Key_T, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(sale().state().createNextAsVatFree);
    EXPECT_EQ(host->topRoute()->name(), OpenSaleDialog::routeName);
    EXPECT_EQ(view()->vatFreeChip(), nullptr);

    // Yes again, then the first line creates the order VAT free.
    keyTap(input(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(waitForRoute(VatFreeConfirmDialog::routeName), nullptr);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().createNextAsVatFree; }));
    scan(scanCode);
    ASSERT_TRUE(waitForItemPosts(1));
    const auto created = requestsTo("POST", "/orders");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(Json::parse(created[0].body.toStdString())["vatFree"], true);
}

// A line whose price may be lowered, on a device with two discount reasons, one of which wants
// a reference; the new price typed into its price cell.
class PriceReductionTest : public OpenSaleDialogTest {
protected:
    PriceReductionDialog *lowerPrice(const QString &typed = "20") {
        item = saleWithOneLine();
        if (item.orderItemUid.isEmpty()) return nullptr;
        changeItem([](OrderItem &i) { i.allowedActions << AllowedActionENUM::priceSale; });
        changeSettings([](DeviceInfo &info) {
            info.availableReasons.discountReasons = {
                DeviceReason{"20", "Price match", "reason-20", true},
                DeviceReason{"10", "Damaged box", "reason-10", false},
            };
        });
        enter(amountCell(6), typed);
        return waitForDialog<PriceReductionDialog>(PriceReductionDialog::routeName);
    }
    // Opens the drop-down by keys and clicks the reason's row.
    void choose(PriceReductionDialog *dialog, const QString &description) {
        dialog->reasonDropdown()->setFocus();
        settle();
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->reasonDropdown()->isMenuOpen(); }));
        settle();
        QWidget *row = nullptr;
        for (QLabel *label : dialog->reasonDropdown()->menu()->findChildren<QLabel *>("dropdownRowText"))
            if (label->text() == description) row = label->parentWidget();
        ASSERT_NE(row, nullptr);
        clickOn(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->reasonDropdown()->isMenuOpen(); }));
        settle();
    }
    QList<Json> discountPosts() const {
        QList<Json> out;
        for (const auto &r : requestsTo("POST", "/discounts")) out << Json::parse(r.body.toStdString());
        return out;
    }

    OrderItem item;
};

TEST_F(PriceReductionTest, AReasonIsRequiredAndItsReferenceWhenItAsksForOne) {
    PriceReductionDialog *dialog = lowerPrice();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(dialog->reasonDropdown()->face()->text(), "Discount reason *");
    EXPECT_EQ(dialog->referenceField(), nullptr);
    saveScreenshot(window.get(), "price_reduction_without_reference");

    // Without a reason: the drop-down says so and nothing is sent.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(dialog->reasonDropdown()->shownError(), "The field is required.");
    EXPECT_TRUE(discountPosts().isEmpty());
    EXPECT_EQ(itemPuts(item.orderItemUid).size(), 0);

    // A reason without a reference, then one with: the field comes and takes the focus.
    choose(dialog, "Damaged box");
    EXPECT_EQ(dialog->reasonCode(), "10");
    EXPECT_EQ(dialog->referenceField(), nullptr);
    choose(dialog, "Price match");
    EXPECT_EQ(dialog->reasonCode(), "20");
    ASSERT_NE(dialog->referenceField(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->referenceField()->focusNode()->hasFocus(); }));
    saveScreenshot(window.get(), "price_reduction_with_reference");
    keyTap(input(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    settle();
    EXPECT_EQ(dialog->referenceField()->shownError(), "The field is required.");
    EXPECT_TRUE(discountPosts().isEmpty());

    typeText(input(), "PM-1");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemPuts(item.orderItemUid).size() == 1; }));
    ASSERT_EQ(discountPosts().size(), 1);
    EXPECT_EQ(discountPosts()[0]["discountReasonCode"], "20");
    EXPECT_EQ(discountPosts()[0]["discountReference"], "PM-1");
    EXPECT_EQ(discountPosts()[0]["amount"], 490);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waitForRoute(PriceReductionDialog::routeName, 50); }));
    EXPECT_EQ(bannerText(), "Price was set");
}

TEST_F(PriceReductionTest, AFailedWriteKeepsTheDialogOpenWithTheError) {
    PriceReductionDialog *dialog = lowerPrice();
    ASSERT_NE(dialog, nullptr);
    choose(dialog, "Damaged box");
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/discounts", 500, "ErrServer", "Discounts are down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Discounts are down"; }));
    settle();
    EXPECT_EQ(waitForDialog<PriceReductionDialog>(PriceReductionDialog::routeName), dialog);
    EXPECT_FALSE(GlobalLoadingOverlayWidget::isBlocking(dialog));
    EXPECT_EQ(itemPuts(item.orderItemUid).size(), 0);
    // Another try goes through.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemPuts(item.orderItemUid).size() == 1; }));
    EXPECT_EQ(discountPosts().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waitForRoute(PriceReductionDialog::routeName, 50); }));
}

TEST_F(PriceReductionTest, ADiscountWhoseAnswerWasLostIsReadBackAndChangedOnTheRetry) {
    PriceReductionDialog *dialog = lowerPrice();
    ASSERT_NE(dialog, nullptr);
    choose(dialog, "Damaged box");
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/discounts");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().orderItemUpdateState.isError(); }));
    settle();
    EXPECT_EQ(waitForDialog<PriceReductionDialog>(PriceReductionDialog::routeName), dialog);
    // The order is read again: the retry changes the discount the backend kept.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemPuts(item.orderItemUid).size() == 1; }));
    EXPECT_EQ(discountPosts().size(), 1);
    const auto changes = requestsTo("PUT", "/discounts/" + sale().state().order.data->discounts.value(0).orderDiscountUid);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(Json::parse(changes[0].body.toStdString())["discountReasonCode"], "10");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waitForRoute(PriceReductionDialog::routeName, 50); }));
}

class ProductGalleryTest : public OpenSaleDialogTest {
protected:
    // The gallery of a product by its order line's image cell.
    ProductMediaGalleryWidget *openFromImageCell() {
        if (saleWithOneLine().orderItemUid.isEmpty()) return nullptr;
        auto *cell = qobject_cast<GlobalFocusableTableCellWidget *>(view()->rows()[0]->cell(3));
        if (!cell) return nullptr;
        cell->focusNode()->requestFocus();
        settle();
        keyTap(input(), Qt::Key_Return);
        Route *route = waitForRoute(ProductImageGalleryDialog::routeName);
        if (!route) return nullptr;
        QTest::qWaitFor([&] { return route->content()->findChild<ProductMediaGalleryWidget *>() != nullptr; });
        return route->content()->findChild<ProductMediaGalleryWidget *>();
    }
    Route *openFor(const QString &sku) {
        const auto *p = backend.tenant().productByCode(sku);
        running.push_back(ProductImageGalleryDialog::open(page, p->record.name, p->record.productUid));
        return waitForRoute(ProductImageGalleryDialog::routeName);
    }
    int mediaReads() const { return int(requestsTo("GET", "/media").size()); }
};

TEST_F(ProductGalleryTest, TheImageCellOpensTheGalleryAndTheArrowsWrap) {
    ProductMediaGalleryWidget *gallery = openFromImageCell();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(mediaReads(), 1);
    ASSERT_EQ(gallery->thumbnails().size(), 2);
    EXPECT_EQ(gallery->currentIndex(), 0);
    auto *frame = qobject_cast<GlobalDialog *>(host->topRoute()->content()->findChild<GlobalDialog *>());
    if (!frame) frame = qobject_cast<GlobalDialog *>(host->topRoute()->content());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->args().title, "Hand soap 250 ml");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gallery->hasFocus(); }));
    // The first picture is read from its address.
    auto *image = qobject_cast<GlobalImageWidget *>(gallery->currentImage());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->state() == GlobalImageWidget::State::loaded; }));
    EXPECT_FALSE(requestsTo("GET", "/front.png").isEmpty());
    saveScreenshot(window.get(), "gallery_with_pictures");
    keyTap(input(), Qt::Key_Right);
    EXPECT_EQ(gallery->currentIndex(), 1);
    keyTap(input(), Qt::Key_Right);
    EXPECT_EQ(gallery->currentIndex(), 0);
    keyTap(input(), Qt::Key_Left);
    EXPECT_EQ(gallery->currentIndex(), 1);
    EXPECT_EQ(mediaReads(), 1);
}

TEST_F(ProductGalleryTest, AStepSlidesTheImageInOver300Milliseconds) {
    ProductMediaGalleryWidget *gallery = openFromImageCell();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gallery->hasFocus(); }));
    KitAnimations::setDurationScale(1);
    keyTap(input(), Qt::Key_Right);
    KitAnimations::setDurationScale(0);
    EXPECT_EQ(gallery->currentIndex(), 1);
    QWidget *coming = gallery->currentImage();
    ASSERT_TRUE(gallery->isSliding());
    // From the right for the next image.
    EXPECT_GT(coming->x(), 0);
    clock.advance(150);
    settle();
    EXPECT_TRUE(gallery->isSliding());
    EXPECT_GT(coming->x(), 0);
    EXPECT_LT(coming->x(), coming->width());
    clock.advance(150);
    settle();
    EXPECT_FALSE(gallery->isSliding());
    EXPECT_EQ(coming->x(), 0);
    EXPECT_EQ(gallery->findChildren<GlobalImageWidget *>("galleryImage").size(), 1);
}

TEST_F(ProductGalleryTest, NoPicturesSaySoAndAFailedReadShowsTheError) {
    Route *route = openFor("COF-001");
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return route->content()->findChild<QLabel *>("noImagesFound") != nullptr; }));
    EXPECT_EQ(route->content()->findChild<QLabel *>("noImagesFound")->text(), "No pictures found.");
    EXPECT_EQ(route->content()->findChild<ProductMediaGalleryWidget *>(), nullptr);
    saveScreenshot(window.get(), "gallery_without_pictures");
    route->dismiss();
    settle();

    backend.failNext("GET", "/tenants/{t}/products/{p}/media", 500, "ErrServer", "Media is down");
    route = openFor(scanCode);
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return route->content()->findChild<GlobalErrorWidget *>() != nullptr; }));
    const auto labels = route->content()->findChild<GlobalErrorWidget *>()->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == "Media is down"; }));
    EXPECT_EQ(route->content()->findChild<ProductMediaGalleryWidget *>(), nullptr);
}

TEST_F(ProductGalleryTest, TheOrderSectionsOpenThisGallery) {
    AppOrderSectionsServices services(*manager);
    const auto *p = backend.tenant().productByCode(scanCode);
    services.openProductImageGallery(page, p->record.name, p->record.productUid);
    Route *route = waitForRoute(ProductImageGalleryDialog::routeName);
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return route->content()->findChild<ProductMediaGalleryWidget *>() != nullptr; }));
    EXPECT_EQ(mediaReads(), 1);
}

Settlement prePayment(qint64 amount, SettlementStateENUM state = SettlementStateENUM::complete) {
    Settlement s;
    s.settlementCode = SettlementCodeENUM::prePayment;
    s.amount = amount;
    s.state = state;
    return s;
}

// The settlement section over a fed sale state.
class SettlementSectionTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        section = new SettlementSectionWidget(sale(), page);
        section->show();
        settle();
    }
    Order orderWith(qint64 grandTotal, qint64 percentage = 0, qint64 profit = 0) {
        Order o;
        o.orderUid = "order-s";
        o.orderNumber = "S1";
        o.orderTotals.grandTotal = grandTotal;
        o.orderTotals.grossProfitPercentage = percentage;
        o.orderTotals.grossProfitAmount = profit;
        return o;
    }
    SettlementSectionWidget *section = nullptr;
};

TEST_F(SettlementSectionTest, TotalsGrossProfitAndPrePayments) {
    struct Case {
        const char *name;
        std::optional<Order> order;
        bool displayGrossProfit;
        QString label;
        QString total;
        std::optional<QString> percentage;
        std::optional<QString> prePaid;
        std::optional<QString> remaining;
        QColor box;
    };
    const QColor accent = currentColorTheme().primary;
    Order prePaid = orderWith(30000);
    prePaid.settlements = {prePayment(-10000), prePayment(-5000), prePayment(-2500, SettlementStateENUM::inProgress)};
    prePaid.settlementTotals.remaining = 40000;
    const Case cases[] = {
        {"no order", std::nullopt, true, "To pay", "0,00", std::nullopt, std::nullopt, std::nullopt, accent},
        {"gross profit", orderWith(123456, 2550, 31500), true, "To pay", "1 234,56", "25.50%", std::nullopt, std::nullopt, accent},
        {"gross profit hidden", orderWith(100, 2550, 30), false, "To pay", "1,00", std::nullopt, std::nullopt, std::nullopt, accent},
        {"pay out", orderWith(-5000), false, "Payment", "-50,00", std::nullopt, std::nullopt, std::nullopt, QColor(0xFFD5110F)},
        // Two completed pre-payments count; none was used, so all of it comes off what is left.
        {"pre-paid", prePaid, false, "To pay", "300,00", std::nullopt, "150,00", "250,00", accent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        feed([&](SaleState &s) {
            s.order = c.order ? AsyncData<Order>::complete(*c.order) : AsyncData<Order>{};
            s.displayGrossProfit = c.displayGrossProfit;
        });
        EXPECT_EQ(section->totalLabel()->text(), c.label);
        EXPECT_EQ(section->totalValue()->text(), c.total);
        EXPECT_EQ(section->boxColor(), c.box);
        EXPECT_EQ(section->grossProfitBox()->isVisible(), c.percentage.has_value());
        if (c.percentage) {
            EXPECT_EQ(section->grossProfitPercentage()->text(), *c.percentage);
            EXPECT_EQ(section->grossProfitAmount()->text(), "315,00");
        }
        EXPECT_EQ(section->prePaidLines()->isVisible(), c.prePaid.has_value());
        if (c.prePaid) {
            EXPECT_EQ(section->prePaidValue()->text(), *c.prePaid);
            EXPECT_EQ(section->remainingValue()->text(), *c.remaining);
        }
    }
    EXPECT_EQ(settlementGrossProfitText(-5), "-0.05%");
    EXPECT_EQ(settlementGrossProfitText(10000), "100.00%");
}

TEST_F(SettlementSectionTest, AClickOpensTheExitMenuUnlessLinesAreSelected) {
    feed([&](SaleState &s) {
        s.order = AsyncData<Order>::complete(orderWith(-5000));
        s.selectedOrderItemUids = {"line-1"};
    });
    EXPECT_EQ(section->totalLabel()->text(), "Payment");
    EXPECT_EQ(section->boxColor(), currentColorTheme().backgroundHighlight);
    clickOn(section->totalBox());
    settle();
    EXPECT_EQ(waitForRoute("OrderExitActionsDialog", 50), nullptr);
    feed([](SaleState &s) { s.selectedOrderItemUids.clear(); });
    clickOn(section->totalBox());
    EXPECT_NE(waitForRoute("OrderExitActionsDialog"), nullptr);
}

TEST_F(OpenSaleDialogTest, TheOrderNotesAndTheSettlementInTheOpenSale) {
    ASSERT_NE(openSale(), nullptr);
    OrderNoteSectionWidget *notes = view()->orderNotes();
    // No order, no notes: neither section takes space.
    EXPECT_FALSE(notes->isVisible());
    EXPECT_EQ(view()->notesSection()->sizeHint().height(), 0);
    EXPECT_FALSE(view()->settlement()->isVisible());

    openOrder("7820");
    scan(scanCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->rows().size() == 1 && field()->text().isEmpty(); }));
    EXPECT_TRUE(view()->settlement()->isVisible());
    EXPECT_FALSE(notes->isVisible());
    Order order = *sale().state().order.data;
    order.internalNote = "Call before delivery";
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    ASSERT_EQ(notes->boxes().size(), 1);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->width(), 550);
    EXPECT_EQ(notes->boxes()[0]->titleLabel()->text(), "Internal");
    EXPECT_EQ(notes->boxes()[0]->accent(), QColor(GlobalEditableNoteWidget::internalAccent));

    // The additional notes first, then the visible and the internal note; each of the last two
    // opens the note dialog on its own tab.
    order.note = "Gift wrap";
    order.settlements = {prePayment(-5000)};
    feed([&](SaleState &s) {
        s.order = AsyncData<Order>::complete(order);
        s.additionalNotes = AsyncData<QList<OrderAdditionalNote>>::complete(QList<OrderAdditionalNote>{OrderAdditionalNote{"From the web shop"}});
    });
    const QList<GlobalEditableNoteWidget *> boxes = notes->boxes();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0]->noteLabel()->text(), "From the web shop");
    EXPECT_EQ(boxes[0]->editButton(), nullptr);
    EXPECT_EQ(boxes[1]->titleLabel()->text(), "Visible");
    EXPECT_EQ(boxes[2]->noteLabel()->text(), "Call before delivery");
    EXPECT_TRUE(view()->settlement()->prePaidLines()->isVisible());
    saveScreenshot(window.get(), "open_sale_notes_and_pre_payments");
    for (const auto &[box, tab] : {std::pair{1, 0}, std::pair{2, 1}}) {
        ASSERT_EQ(notes->boxes().size(), 3);
        ASSERT_NE(notes->boxes()[box]->editButton(), nullptr);
        clickOn(notes->boxes()[box]->editButton());
        auto *editor = waitForDialog<GlobalTextareaMultipleDialog>("GlobalTextareaMultipleDialog");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->currentTabIndex(), tab);
        editor->route()->dismiss();
        settle();
    }
}

} // namespace
