// The purchase order creation by keys to the window against the stand-in: the start in its
// order over every supplier page, the supplier list for a request, the currency rule and the
// rate field, the addresses at the start and after a store change, the request sent, the
// missing supplier, and the reservation move that failed after the order was made.
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "features/purchase_orders/create_purchase_order_fixture.h"
#include "pages/purchase_and_receivement/purchase_order_address_selection_widget.h"
#include "support/drop_down_rows.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::json;

class CreatePurchaseOrderTest : public CreatePurchaseOrderFixture {
protected:
    GlobalDropDownButtonCore *supplierPicker() const {
        return static_cast<GlobalDropDownButtonCore *>(dialog()->supplierDropDown());
    }
    GlobalDropDownButtonCore *currencyPicker() const {
        return static_cast<GlobalDropDownButtonCore *>(dialog()->currencyDropDown());
    }
    bool chooseSupplier(const QString &name) {
        const bool chosen = chooseDropDownRow(supplierPicker(), name);
        settle();
        return chosen;
    }
    QLineEdit *rateEdit() const {
        GlobalTextFieldWidget *field = dialog()->exchangeRateField();
        return field ? field->lineEdit() : nullptr;
    }
    Json lastCreateBody() const {
        const auto creates = requestsTo("POST", "/purchase-orders");
        return creates.isEmpty() ? Json() : bodyOf(creates.last());
    }
    // A product of the demo tenant requested by order-7001: 200 with a note, 300 without.
    PurchaseRequestProduct requestedProduct(const QList<PurchaseRequestSupplier> &suppliers = {}) {
        api::OrderResponseSchema &order = addOrder("7001");
        const QString productUid = backend.tenant().products.first().record.productUid;
        for (const auto &[uid, quantity] : {std::pair<QString, qint64>{"order-7001-1", 200}, {"order-7001-2", 300}}) {
            api::OrderItemResponseSchema item;
            item.orderItemUid = uid;
            item.productUid = productUid;
            item.name = "Requested";
            item.quantityOrdered = quantity;
            order.items << item;
        }
        PurchaseRequestProduct p;
        p.productUid = productUid;
        p.productName = "Requested";
        p.totalQuantityOrdered = 500;
        p.suppliers = suppliers;
        PurchaseRequestOrder o;
        o.orderUid = order.orderUid;
        o.orderNumber = order.orderNumber;
        o.items = {PurchaseRequestOrderItem{"order-7001-1", 200, "Gift wrap", 1},
                   PurchaseRequestOrderItem{"order-7001-2", 300, "", 2}};
        p.orders = {o};
        return p;
    }
};

TEST_F(CreatePurchaseOrderTest, StartsWithTheStoreCurrenciesEverySupplierPageThenTheAddresses) {
    openCreation();
    const QStringList lines = requestLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"GET /tenants/T/stores/S", "GET /tenants/T/currencies",
                                            "GET /tenants/T/suppliers?pageNumber=1&pageSize=100&sortBy=name",
                                            "GET /tenants/T/suppliers?pageNumber=2&pageSize=100&sortBy=name",
                                            "GET /tenants/T/stores/S/addresses"}));
    // 120 demo suppliers and the fixture's two, by name.
    ASSERT_EQ(state().availableSuppliers.size(), 122);
    EXPECT_EQ(state().availableSuppliers.first().name, "Alpha Dansk ApS");
    EXPECT_EQ(state().availableSuppliers.last().name, "Supply House 120");
    EXPECT_FALSE(state().selectedSupplier.has_value());
    // The store's default delivery address (the second) and its invoice address.
    ASSERT_TRUE(state().selectedStoreAddress.has_value());
    EXPECT_EQ(state().selectedStoreAddress->storeAddressUid, "dev-store-address-2");
    EXPECT_EQ(state().selectedInvoiceAddress->storeAddressUid, "dev-store-address-3");
    EXPECT_EQ(state().deliveryInfo.name, "Demo Store Goods In");
    EXPECT_EQ(state().deliveryInfo.address, "Storgata 10");
    EXPECT_LE(dialog()->form()->height(), CreatePurchaseOrderDialog::maxFormHeight + 80);
    saveScreenshot(window.get(), QStringLiteral("CreatePurchaseOrderDialog"));
}

TEST_F(CreatePurchaseOrderTest, TheRequestNarrowsTheSuppliersAndOneIsSelectedWithItsCurrency) {
    const QList<Supplier> all{Supplier{.name = "A", .supplierUid = "a"}, Supplier{.name = "B", .supplierUid = "b"},
                              Supplier{.name = "C", .supplierUid = "c"}};
    struct Case {
        const char *name;
        QSet<QString> wanted;
        QStringList kept;
    } cases[] = {{"none given", {}, {"a", "b", "c"}},
                 {"none known", {"x"}, {"a", "b", "c"}},
                 {"two known, in the list's order", {"c", "a", "x"}, {"a", "c"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList kept;
        for (const Supplier &s : CreatePurchaseOrderCubit::suppliersForRequest(all, c.wanted)) kept << s.supplierUid;
        EXPECT_EQ(kept, c.kept);
    }

    // Products whose suppliers the tenant lacks offer every supplier.
    openCreation({.purchaseRequestProducts = QList<PurchaseRequestProduct>{
                      requestedProduct({PurchaseRequestSupplier{"unknown", "Gone AS"}})}});
    EXPECT_EQ(state().availableSuppliers.size(), 122);
    keyTap(input(), Qt::Key_Escape);
    settle();

    // One known supplier: chosen at once, with its currency and rate in the field.
    openCreation({.purchaseRequestSuppliers = QList<PurchaseRequestSupplier>{{sekSupplier, "Alpha Svenska AB"}}});
    ASSERT_EQ(state().availableSuppliers.size(), 1);
    ASSERT_TRUE(state().selectedSupplier.has_value());
    EXPECT_EQ(state().selectedSupplier->supplierUid, sekSupplier);
    EXPECT_EQ(state().selectedCurrency->currencyCode, "SEK");
    EXPECT_EQ(state().currencyExchangeRate, 1085);
    ASSERT_NE(rateEdit(), nullptr);
    EXPECT_EQ(rateEdit()->text(), "10,85");
    saveScreenshot(window.get(), QStringLiteral("CreatePurchaseOrderWithRate"));
}

TEST_F(CreatePurchaseOrderTest, TheCurrencyFollowsTheSupplierAndTheRateFieldChecksItsText) {
    openCreation();
    // Without a currency of its own: the device's, no rate, the empty entry shown.
    ASSERT_TRUE(chooseSupplier("Supply House 003"));
    EXPECT_EQ(state().selectedCurrency->currencyCode, "NOK");
    EXPECT_FALSE(state().currencyExchangeRate.has_value());
    ASSERT_NE(currencyPicker(), nullptr);
    EXPECT_EQ(currencyPicker()->face()->text(), "Default currency (NOK)");
    EXPECT_EQ(rateEdit(), nullptr);

    struct Case {
        QString supplier;
        QString shown;
    } cases[] = {{"Alpha Svenska AB", "10,85"}, {"Alpha Dansk ApS", "10"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.supplier.toStdString());
        ASSERT_TRUE(chooseSupplier(c.supplier));
        ASSERT_NE(rateEdit(), nullptr);
        EXPECT_EQ(rateEdit()->text(), c.shown);
    }

    struct Check {
        QString typed;
        QString error;
    } checks[] = {{"0", "Must be greater than 0"}, {"abc", "Invalid amount"}, {"", "The field is required."}};
    for (const Check &c : checks) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInto(rateEdit(), c.typed.startsWith(u'a') ? QString() : c.typed);
        // Letters cannot be typed into the field; pasted text can reach it.
        if (c.typed.startsWith(u'a')) dialog()->exchangeRateField()->setText(c.typed);
        submit();
        EXPECT_EQ(dialog()->exchangeRateField()->currentError().value_or(QString()), c.error);
        EXPECT_TRUE(requestsTo("POST", "/purchase-orders").isEmpty());
    }
    typeInto(rateEdit(), "12,5");
    EXPECT_EQ(state().currencyExchangeRate, 1250);

    // Back to the first supplier: the rate goes.
    ASSERT_TRUE(chooseSupplier("Supply House 003"));
    EXPECT_FALSE(state().currencyExchangeRate.has_value());
    EXPECT_EQ(rateEdit(), nullptr);
    saveScreenshot(window.get(), QStringLiteral("CreatePurchaseOrderWithoutRate"));
}

TEST_F(CreatePurchaseOrderTest, CtrlEnterSendsTheOrderWithTheProposalAndHandsItOver) {
    openCreation({.purchaseRequestSuppliers = QList<PurchaseRequestSupplier>{{sekSupplier, "Alpha Svenska AB"}}});
    toggle(dialog()->proposalCheckbox());
    ASSERT_TRUE(state().autoOrderProposal.has_value());
    ASSERT_NE(dialog()->countReservedCheckbox(), nullptr);
    // Ticked while the reserved items are not counted.
    EXPECT_TRUE(dialog()->countReservedCheckbox()->value());
    EXPECT_NE(dialog()->warehouseDropDown(), nullptr);
    saveScreenshot(window.get(), QStringLiteral("CreatePurchaseOrderWithProposal"));
    dialog()->exchangeRateField()->lineEdit()->setFocus();
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));

    const auto creates = requestsTo("POST", "/purchase-orders");
    ASSERT_EQ(creates.size(), 1);
    // The supplier's new orders are read first, so that a lost answer can be told from an older order.
    EXPECT_TRUE(requestLines(false).contains("POST /tenants/T/stores/S/purchase-orders"));
    const Json body = bodyOf(creates.first());
    const QString warehouse = backend.tenant().warehouses.first().uid;
    EXPECT_EQ(body["deliveryName"], "Demo Store Goods In");
    EXPECT_EQ(body["deliveryAddress"], "Storgata 10");
    EXPECT_EQ(body["deliveryCity"], "Oslo");
    EXPECT_EQ(body["deliveryPostalCode"], "0155");
    EXPECT_EQ(body["supplierUid"], sekSupplier);
    EXPECT_EQ(body["currency"], "SEK");
    EXPECT_EQ(body["exchangeRate"], 1085);
    EXPECT_EQ(body["autoOrderProposal"],
              Json::parse(R"({"warehouseUid":")" + warehouse.toStdString() +
                          R"(","countReservedItems":false,"honorTradeUnits":true})"));
    EXPECT_EQ(body["invoiceAddress"]["companyName"], "Demo Store Head Office");
    for (const char *absent : {"deliveryCountryCode", "note", "status", "items"}) EXPECT_FALSE(body.contains(absent)) << absent;
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->supplierUid, sekSupplier);
    EXPECT_EQ(backend.appliedWrites("createPurchaseOrder"), 1);
}

TEST_F(CreatePurchaseOrderTest, TheOpenerShowsTheNewOrderInThePurchaseOrderDialog) {
    std::optional<PurchaseOrderDialogResult> answer;
    bool done = false;
    const auto run = [](QWidget *from, std::optional<PurchaseOrderDialogResult> *out, bool *finishedFlag) -> QCoro::Task<> {
        *out = co_await onOpenPurchaseOrderCreateDialog(from);
        *finishedFlag = true;
    };
    keep(run(host->page(), &answer, &done));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->form(); }, 5000));
    settle();
    ASSERT_TRUE(chooseDropDownRow(static_cast<GlobalDropDownButtonCore *>(dialog()->supplierDropDown()), "Supplier AS"));
    settle();
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    ASSERT_EQ(purchaseOrders.opened.size(), 1);
    const api::PurchaseOrderResponseSchema &po = backend.tenant().purchaseOrders.last();
    EXPECT_EQ(purchaseOrders.opened.first(), po.purchaseOrderUid + u'@' + backend.script().storeUid);
    EXPECT_TRUE(answer.has_value());
}

TEST_F(CreatePurchaseOrderTest, WithoutASupplierNothingIsSentAndTheTextShowsOnce) {
    openCreation();
    submit();
    EXPECT_TRUE(requestsTo("POST", "/purchase-orders").isEmpty());
    EXPECT_EQ(bannerText(), "Choose the supplier for the purchase order.");
    EXPECT_TRUE(state().purchaseOrderCreateState.isError());
    // Later changes leave the failure as it is: no banner again.
    GlobalBanner::clearBanner();
    auto *section = static_cast<PurchaseOrderAddressSelectionWidget *>(dialog()->addressSection());
    ASSERT_NE(section, nullptr);
    ASSERT_NE(dialog()->storeDropDown(), nullptr);
    toggle(dialog()->proposalCheckbox());
    EXPECT_TRUE(state().hasAutoOrderProposal());
    EXPECT_EQ(bannerText(), "");
    saveScreenshot(window.get(), QStringLiteral("CreatePurchaseOrderWithoutSupplier"));
}

TEST_F(CreatePurchaseOrderTest, RequestLinesAreSentAndAFailedMoveIsRepeatedWithoutASecondOrder) {
    const PurchaseRequestProduct product = requestedProduct({PurchaseRequestSupplier{sekSupplier, "Alpha Svenska AB"}});
    openCreation({.purchaseRequestProducts = QList<PurchaseRequestProduct>{product}});
    ASSERT_TRUE(state().selectedSupplier.has_value());
    backend.failNext("POST", "/tenants/{t}/orders/reservations", 500, "ErrInternal", "Reservations are down");
    dialog()->exchangeRateField()->lineEdit()->setFocus();
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().purchaseOrderCreateState.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Reservations are down");
    const Json body = lastCreateBody();
    EXPECT_EQ(body["items"], Json::parse(R"([{"productUid":")" + product.productUid.toStdString() +
                                         R"(","quantityOrdered":200,"note":"Gift wrap"},{"productUid":")" +
                                         product.productUid.toStdString() + R"(","quantityOrdered":300}])"));
    EXPECT_EQ(requestsTo("POST", "/orders/reservations").size(), 1);
    EXPECT_TRUE(state().createdPurchaseOrder.has_value());

    // Only the move again, one request per matched line.
    submit();
    // The dialog closes with the order once the move went through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    EXPECT_EQ(backend.appliedWrites("createPurchaseOrder"), 1);
    EXPECT_EQ(requestsTo("POST", "/purchase-orders").size(), 1);
    EXPECT_EQ(requestsTo("POST", "/orders/reservations").size(), 3);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->purchaseOrderUid, backend.tenant().purchaseOrders.last().purchaseOrderUid);
}

TEST_F(CreatePurchaseOrderTest, EscapeAfterAFailedMoveClosesWithTheCreatedOrder) {
    const PurchaseRequestProduct product = requestedProduct({PurchaseRequestSupplier{sekSupplier, "Alpha Svenska AB"}});
    openCreation({.purchaseRequestProducts = QList<PurchaseRequestProduct>{product}});
    backend.failNext("POST", "/tenants/{t}/orders/reservations", 500, "ErrInternal", "Reservations are down");
    dialog()->exchangeRateField()->lineEdit()->setFocus();
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().purchaseOrderCreateState.isError(); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->purchaseOrderUid, backend.tenant().purchaseOrders.last().purchaseOrderUid);
}

// A lost create answer is read back, at once or before the next submit sends anything, and
// the order found is ours, not an older new order of the supplier with the same details.
TEST_F(CreatePurchaseOrderTest, ALostCreateAnswerIsReadBackAndNeverSentTwice) {
    api::PurchaseOrderResponseSchema older = backend.tenant().purchaseOrders.first();
    older.purchaseOrderUid = "po-older-same-details";
    older.purchaseNumber = "990";
    older.status = api::PurchaseOrderStatusENUM::new_;
    older.storeUid = backend.script().storeUid;
    older.supplierUid = sekSupplier;
    older.deliveryName = "Demo Store Goods In";
    older.deliveryAddress = "Storgata 10";
    older.deliveryCity = "Oslo";
    older.deliveryPostalCode = "0155";
    older.createdAt = devbackend::DemoTenant::recordTime();
    backend.tenant().purchaseOrders << older;
    const QString createPath = "/tenants/{t}/stores/{s}/purchase-orders";
    const QString searchPath = "/tenants/{t}/purchase-orders/search";
    const CreatePurchaseOrderInputs inputs{
        .purchaseRequestSuppliers = QList<PurchaseRequestSupplier>{{sekSupplier, "Alpha Svenska AB"}}};

    struct Case {
        const char *name;
        bool readBackFails;
    };
    QStringList ours;
    for (const Case c : {Case{"read back at once", false}, Case{"read back before the retry", true}}) {
        SCOPED_TRACE(c.name);
        finished = false;
        created.reset();
        openCreation(inputs);
        ASSERT_TRUE(state().selectedSupplier.has_value());
        backend.server().clearRequests();
        const int appliedBefore = backend.appliedWrites("createPurchaseOrder");
        backend.dropAnswerAfterApply("POST", createPath);
        if (c.readBackFails)
            // Once the order is made, the search that would find it fails once.
            backend.server().override("POST", createPath, [this, searchPath](const devbackend::BackendRequest &r,
                                                                             const devbackend::PathParams &) {
                backend.failNext("POST", searchPath, 503, "ErrUnavailable", "Search is down");
                return backend.server().answerFor(r);
            });
        dialog()->exchangeRateField()->lineEdit()->setFocus();
        submit();
        if (c.readBackFails) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return state().purchaseOrderCreateState.isError(); }, 5000));
            EXPECT_FALSE(state().createdPurchaseOrder.has_value());
            submit();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000)) << requestLines().join(u'\n').toStdString();
        EXPECT_EQ(backend.appliedWrites("createPurchaseOrder"), appliedBefore + 1);
        EXPECT_EQ(requestsTo("POST", "/stores/" + backend.script().storeUid + "/purchase-orders").size(), 1);
        const QString newest = backend.tenant().purchaseOrders.last().purchaseOrderUid;
        ASSERT_TRUE(created.has_value());
        EXPECT_EQ(created->purchaseOrderUid, newest);
        ours << newest;
        // The supplier's new orders were read before the create went out.
        const QStringList lines = requestLines(false).filter("POST");
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.mid(0, 2), (QStringList{"POST /tenants/T/purchase-orders/search",
                                                "POST /tenants/T/stores/S/purchase-orders"}));
        const Json search = bodyOf(requestsTo("POST", "/purchase-orders/search").first());
        EXPECT_EQ(search["supplierUid"], sekSupplier);
        EXPECT_EQ(search["orderStatuses"], Json::parse(R"(["NEW"])"));
    }
    EXPECT_NE(ours.first(), ours.last());
}

TEST_F(CreatePurchaseOrderTest, AStoreWithoutAddressesGivesItsOwnDetails) {
    backend.tenant().storeAddresses.clear();
    openCreation();
    EXPECT_FALSE(state().selectedStoreAddress.has_value());
    EXPECT_EQ(state().deliveryInfo.name, backend.script().storeName);
    EXPECT_EQ(state().deliveryInfo.city, "Oslo");
    auto *section = static_cast<PurchaseOrderAddressSelectionWidget *>(dialog()->addressSection());
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->companyNameField(), nullptr);
    EXPECT_EQ(section->companyNameField()->text(), backend.script().storeName);
}

TEST_F(CreatePurchaseOrderTest, AStoreChangeTakesTheNewStoresDetailsAndAFailedReadKeepsTheFirst) {
    backend.tenant().otherStores.insert("dev-store-2", "Demo Outlet");
    openCreation();
    toggle(dialog()->proposalCheckbox());
    ASSERT_TRUE(state().hasAutoOrderProposal());
    Store outlet;
    outlet.storeUid = "dev-store-2";
    outlet.name = "Demo Outlet";
    outlet.city = "Bergen";

    backend.failNext("GET", "/tenants/{t}/stores/dev-store-2/addresses", 500, "ErrInternal", "Addresses are down");
    dialog()->cubit()->onStoreChanged(outlet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().storeChangeError.has_value(); }, 5000));
    settle();
    EXPECT_EQ(bannerText(), "Addresses are down");
    EXPECT_EQ(state().selectedStore->storeUid, backend.script().storeUid);
    EXPECT_EQ(state().selectedStoreAddress->storeAddressUid, "dev-store-address-2");
    EXPECT_TRUE(state().hasAutoOrderProposal());

    dialog()->cubit()->onStoreChanged(outlet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().selectedStore->storeUid == "dev-store-2"; }, 5000));
    settle();
    EXPECT_EQ(requestLines(false).last(), "GET /tenants/T/stores/dev-store-2/addresses");
    EXPECT_FALSE(state().selectedStoreAddress.has_value());
    EXPECT_FALSE(state().selectedInvoiceAddress.has_value());
    EXPECT_FALSE(state().hasAutoOrderProposal());
    EXPECT_EQ(state().deliveryInfo, PurchaseOrderDeliveryInfo::fromStore(outlet));
}

// The store picker, built late, has the first focus; a store chosen by keys goes on to the supplier.
TEST_F(CreatePurchaseOrderTest, TheStorePickerHasTheFirstFocusAndAStoreChosenByKeysMovesItOn) {
    backend.tenant().otherStores.insert("dev-store-2", "Demo Outlet");
    openCreation();
    FutureStoreDropdownWidget *stores = dialog()->storeDropDown();
    ASSERT_NE(stores, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stores->dropDown() != nullptr; }, 5000));
    settle(); // the picker takes the focus once it is shown
    EXPECT_TRUE(stores->isAncestorOf(QApplication::focusWidget()));

    // Enter opens the menu; the row is reached with the arrow keys (or the search, with many).
    keyTap(input(), Qt::Key_Return);
    settle();
    const auto focusedRowText = [] {
        QWidget *focus = QApplication::focusWidget();
        auto *label = focus ? focus->findChild<QLabel *>(QStringLiteral("dropdownRowText")) : nullptr;
        return label ? label->text() : QString();
    };
    if (qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        typeText(input(), "Demo Outlet");
        settle();
    } else {
        for (int i = 0; i < 10 && focusedRowText() != "Demo Outlet"; ++i) {
            keyTap(input(), Qt::Key_Down);
            settle();
        }
        ASSERT_EQ(focusedRowText(), "Demo Outlet");
    }
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().selectedStore && state().selectedStore->storeUid == "dev-store-2"; },
                                5000));
    settle();
    EXPECT_EQ(requestLines(false), QStringList{"GET /tenants/T/stores/dev-store-2/addresses"});
    EXPECT_FALSE(state().selectedStoreAddress.has_value());
    EXPECT_EQ(state().deliveryInfo.name, "Demo Outlet");
    EXPECT_TRUE(dialog()->supplierDropDown()->isAncestorOf(QApplication::focusWidget()) ||
                dialog()->supplierDropDown() == QApplication::focusWidget());
}

TEST_F(CreatePurchaseOrderTest, EditingTheDeliveryNameAwayFromTheAddressClearsTheSelection) {
    openCreation();
    ASSERT_TRUE(state().selectedStoreAddress.has_value());
    PurchaseOrderDeliveryInfo same = state().deliveryInfo;
    dialog()->cubit()->onDeliveryInfoChanged(same);
    EXPECT_TRUE(state().selectedStoreAddress.has_value());
    dialog()->cubit()->onDeliveryInfoChanged(same.copyWith(QStringLiteral("Demo Store goods in")));
    EXPECT_FALSE(state().selectedStoreAddress.has_value());
    EXPECT_EQ(state().deliveryInfo.name, "Demo Store goods in");
}

TEST_F(CreatePurchaseOrderTest, AFailedStartShowsTheErrorViewAndItsRetry) {
    backend.failNext("GET", "/tenants/{t}/currencies", 500, "ErrInternal", "Currencies are down");
    keep(runCreation(host->page(), {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->cubit()->state().initState.isError(); }, 5000));
    settle();
    EXPECT_EQ(dialog()->form(), nullptr);
    EXPECT_EQ(state().initState.error, "Currencies are down");
    saveScreenshot(window.get(), QStringLiteral("CreatePurchaseOrderError"));
    dialog()->cubit()->onInit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog()->form() != nullptr; }, 5000));
}

} // namespace
