// The add product form of an active purchase order by real keys against the stand-in: what a new
// line proposes (supplier entry, purchase price, store cost), the commission block, D-pack and a
// percentage price, what Add sends, the stock and incoming goods of the store the supplier
// represents with taking a line of another store, and a failed preparation with its retry.
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_product_store_stock_info_widget.h"
#include "core/ui/list/global_list_item.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/add_product_form_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/purchase_order_add_product_form_cubit.h"
#include "dev_backend/routes/routes.h"
#include "receivement_screens_fixture.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik::test {
namespace {

class AddProductFormTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        devbackend::seedAddProductDemo(backend.tenant());
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = TenantRoleENUM::access;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        user.tenantUser = tenantUser;
        UserManager::instance().setUser(user);
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        if (order) order->close();
        ReceivementScreensFixture::TearDown();
    }

    // A page holding the purchase order's state holder once it has read the order and supplier.
    void openOrder(const QString &uid) {
        page = new QWidget;
        host->setPage(page);
        new QVBoxLayout(page);
        Repositories &r = scope->repositories();
        order = new PurchaseOrderOpenCubit(user, r.supplierRepository(), r.purchaseRepository(),
                                           r.receivementRepository(), page);
        keep(order->onInit(uid, backend.script().storeUid));
        ASSERT_TRUE(QTest::qWaitFor([&] { return order->state().purchaseOrder.isComplete() && order->state().supplier.data; },
                                    5000));
        backend.server().clearRequests();
    }
    devbackend::DemoProduct &demoProduct(int n) { return backend.tenant().products[n]; }
    StoreProduct product(int n) { return StoreProduct::fromTeskalCore(demoProduct(n).record); }
    static QCoro::Task<> run(QWidget *from, PurchaseOrderOpenCubit *cubit, StoreProduct p,
                             std::optional<PurchaseOrderItem> line, std::shared_ptr<std::optional<std::optional<bool>>> into) {
        *into = co_await AddProductFormDialog::open(from, cubit, std::move(p), std::move(line));
    }
    // The form of a new line of product n, once it shows (or its error view).
    AddProductFormDialog *openForm(int n, std::optional<PurchaseOrderItem> line = std::nullopt) {
        result->reset();
        keep(run(page, order, product(n), std::move(line), result));
        AddProductFormDialog *form = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                form = window->findChild<AddProductFormDialog *>();
                return form && (form->submitButton() || form->findChild<QWidget *>("addProductFormRetry"));
            },
            5000));
        settle();
        return form;
    }
    void tap(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        keyTap(input(), key, mods);
        settle();
    }
    void type(const QString &text) {
        typeText(input(), text);
        settle();
    }
    void typeInto(GlobalTextFieldWidget *field, const QString &text) {
        field->focusNode()->setFocus(Qt::TabFocusReason);
        settle();
        field->setText(QString());
        type(text);
    }
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &part) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.contains(part)) out << r;
        return out;
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    bool owns(GlobalTextFieldWidget *field) const { return field && field->focusNode() == focused(); }
    QString labelText(const char *name) const {
        auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }

    TeskalUser user;
    QWidget *page = nullptr;
    QPointer<PurchaseOrderOpenCubit> order;
    std::shared_ptr<std::optional<std::optional<bool>>> result = std::make_shared<std::optional<std::optional<bool>>>();
};

TEST_F(AddProductFormTest, ANewLineProposesTheSupplierEntryElseThePurchasePriceElseTheStoreCost) {
    // dev-po-1001 orders from Supplier AS, which has an entry for the espresso beans.
    demoProduct(29).record.purchasePrice = 0;
    demoProduct(29).record.storeProductDetails.costPrice = 4565000;
    demoProduct(30).record.purchasePrice = 12000;
    struct Case {
        int product;
        QString price;
        QString sku;
    } cases[] = {
        {1, Price::fromInt(backend.tenant().supplierProducts[1].purchasePrice).displayableRaw(), "SUP-102"},
        {29, "45 650", ""},
        {30, "120", ""},
    };
    openOrder("dev-po-1001");
    for (const Case &c : cases) {
        AddProductFormDialog *form = openForm(c.product);
        ASSERT_TRUE(form && form->unitPriceField()) << c.product;
        EXPECT_EQ(form->args().title, std::optional<QString>("Add"));
        EXPECT_EQ(form->submitButton()->label(), "Add");
        EXPECT_EQ(form->unitPriceField()->text(), c.price) << c.product;
        EXPECT_EQ(form->supplierSkuField()->text(), c.sku) << c.product;
        EXPECT_EQ(form->quantityField()->text(), "1");
        // No trade unit: no D-pack, the quantity has the focus.
        EXPECT_FALSE(form->dpackField());
        EXPECT_TRUE(owns(form->quantityField()));
        EXPECT_FALSE(form->interStoreBlock()) << "the supplier represents no store";
        if (c.product == 29) saveScreenshot(window.get(), "add_product_form_plain");
        tap(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 3000));
        EXPECT_EQ(**result, std::nullopt);
    }
}

TEST_F(AddProductFormTest, CommissionAgainstAnotherSupplierBlocksTheFormButNotWithoutEntries) {
    openOrder("dev-po-1001");
    // The tea strainer is on commission from the second supplier only.
    AddProductFormDialog *form = openForm(22);
    ASSERT_TRUE(form && form->errorView());
    EXPECT_TRUE(form->errorView()->findChild<QLabel *>() != nullptr);
    QStringList texts;
    for (QLabel *l : form->errorView()->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Product has commission against other supplier")) << texts.join('|').toStdString();
    EXPECT_TRUE(form->submitButton()->isButtonDisabled());
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(requestsTo("POST", "/purchase-order-items").isEmpty());
    tap(Qt::Key_Escape);

    // Commission without any supplier entry is no block.
    demoProduct(23).record.commission = 1000;
    form = openForm(23);
    ASSERT_TRUE(form && form->submitButton());
    EXPECT_FALSE(form->errorView());
    EXPECT_FALSE(form->submitButton()->isButtonDisabled());
}

TEST_F(AddProductFormTest, DpackCountsWholeTradeUnitsAndAPercentageOfTheProposedPriceBecomesTheAmount) {
    EXPECT_EQ(PurchaseOrderAddProductFormCubit::piecesForDpack(300, 1200), 36);
    EXPECT_EQ(PurchaseOrderAddProductFormCubit::piecesForDpack(300, 1250), 36) << "12,5 pieces a pack count as 12";
    EXPECT_EQ(PurchaseOrderAddProductFormCubit::piecesForDpack(350, 1200), 36) << "a part of a pack is dropped";

    // Mugs come in boxes of 12; no supplier entry, so the purchase price is proposed.
    demoProduct(17).record.purchasePrice = 20000;
    openOrder("dev-po-1001");
    AddProductFormDialog *form = openForm(17);
    ASSERT_TRUE(form && form->dpackField());
    EXPECT_EQ(labelText("addProductFormTradeUnit"), " 12");
    EXPECT_TRUE(owns(form->dpackField())) << "the D-pack takes the focus";
    type("3");
    EXPECT_EQ(form->quantityField()->text(), "36");
    EXPECT_DOUBLE_EQ(form->cubit()->state().formData.quantity, 36.0);
    EXPECT_EQ(labelText("addProductFormTotal"), "7 200,00");

    // Enter goes on: quantity, then the price.
    tap(Qt::Key_Return);
    EXPECT_TRUE(owns(form->quantityField()));
    tap(Qt::Key_Return);
    ASSERT_TRUE(owns(form->unitPriceField()));
    type("90%");
    tap(Qt::Key_Return);
    EXPECT_EQ(form->unitPriceField()->text(), "180");
    EXPECT_EQ(form->cubit()->state().formData.unitPrice, 18000);
    EXPECT_TRUE(owns(form->unitPriceField())) << "the conversion keeps the focus";

    // The base stays the proposed price; above 100 percent the text stays and is refused.
    typeInto(form->unitPriceField(), "50%");
    tap(Qt::Key_Return);
    EXPECT_EQ(form->unitPriceField()->text(), "100");
    typeInto(form->unitPriceField(), "150%");
    tap(Qt::Key_Return);
    EXPECT_EQ(form->unitPriceField()->text(), "150%");
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->unitPriceField()->currentError(), std::optional<QString>("Invalid amount"));
    EXPECT_TRUE(requestsTo("POST", "/purchase-order-items").isEmpty());

    typeInto(form->unitPriceField(), "180");
    typeInto(form->noteField(), "  Blue ones  ");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 5000));
    EXPECT_EQ(**result, std::optional<bool>(true));
    const auto adds = requestsTo("POST", "/purchase-orders/dev-po-1001/purchase-order-items");
    ASSERT_EQ(adds.size(), 1);
    const nlohmann::json body = bodyOf(adds.first());
    EXPECT_EQ(body["quantityOrdered"], 3600);
    EXPECT_EQ(body["unitPrice"], 18000);
    EXPECT_EQ(body["note"], "Blue ones");
    EXPECT_EQ(bannerText(), "36 pcs " + demoProduct(17).record.name + " was added");
}

TEST_F(AddProductFormTest, QuantityAndPriceChecksAndAPackageWithoutPriceOrTotals) {
    openOrder("dev-po-1001");
    AddProductFormDialog *form = openForm(1);
    ASSERT_TRUE(form && form->quantityField());
    struct Case {
        QString quantity;
        std::optional<QString> error;
    } cases[] = {{"", "The field is required."}, {"0", "Invalid number."}, {"-2", "Invalid number."}};
    for (const Case &c : cases) {
        typeInto(form->quantityField(), c.quantity);
        tap(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(form->quantityField()->currentError(), c.error) << c.quantity.toStdString();
    }
    EXPECT_TRUE(requestsTo("POST", "/purchase-order-items").isEmpty());
    tap(Qt::Key_Escape);

    // The breakfast package: no price field and no totals.
    form = openForm(41);
    ASSERT_TRUE(form && form->quantityField());
    EXPECT_FALSE(form->unitPriceField());
    EXPECT_FALSE(form->totalsView());
}

TEST_F(AddProductFormTest, TheRepresentedStoresStockAndTakingALineOfItsPurchaseOrder) {
    // dev-po-1011 orders from the outlet's supplier; the outlet holds 10 scales, 2 reserved, and
    // its purchase order 2001 brings 5.
    openOrder("dev-po-1011");
    AddProductFormDialog *form = openForm(28);
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->interStoreBlock() != nullptr; }, 5000));
    settle();
    EXPECT_EQ(labelText("addProductFormInterStoreName"), "Demo Outlet");
    auto *stock = form->interStoreBlock()->findChild<GlobalProductStoreStockInfoWidget *>();
    ASSERT_TRUE(stock);
    QStringList figures;
    for (GlobalKeyValueWidget *line : stock->lines()) figures << line->valueLabel()->text();
    EXPECT_EQ(figures, (QStringList{"10", "2", "8", "5"}));
    ASSERT_TRUE(form->reserveButton());
    EXPECT_FALSE(form->reserveButton()->isButtonDisabled());
    const auto reads = requestsTo("POST", "/inter-store-purchases");
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(bodyOf(reads.first())["supplierUids"], nlohmann::json::array({"dev-supplier-outlet"}));
    saveScreenshot(window.get(), "add_product_form_inter_store");

    clickOn(form->reserveButton());
    ASSERT_TRUE(waitForRoute("PurchaseOrderItemsForProductDialog"));
    GlobalListItem *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto *r : window->findChildren<GlobalListItem *>())
                if (r->property("rowUid").toString() == "dev-po-2001-item-1") row = r;
            return row != nullptr;
        },
        5000));
    settle();
    clickOn(row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->findChild<QWidget *>("addProductFormReservedBox"); }, 5000));
    settle();
    EXPECT_EQ(labelText("addProductFormReservedTitle"), "Reserved against purchase order");
    EXPECT_EQ(labelText("addProductFormReservedNumber"), "2001");
    EXPECT_EQ(labelText("addProductFormReservedAvailable"), "(5 available)");
    EXPECT_TRUE(form->findChild<QWidget *>("addProductFormReservedClear"));
    ASSERT_TRUE(form->unitPriceField());
    EXPECT_FALSE(form->unitPriceField()->isEnabled());
    EXPECT_EQ(form->unitPriceField()->helperShown(), "Locked from reservation");
    EXPECT_EQ(form->quantityField()->helperShown(), "5 available");
    saveScreenshot(window.get(), "add_product_form_reserved");

    typeInto(form->quantityField(), "6");
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->quantityField()->currentError(), std::optional<QString>("Invalid number.")) << "above the maximum";
    EXPECT_TRUE(requestsTo("POST", "/purchase-order-items").isEmpty());

    typeInto(form->quantityField(), "5");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 5000));
    EXPECT_EQ(**result, std::optional<bool>(true));
    const auto reservations = requestsTo("POST", "/inter-store-reservations");
    ASSERT_EQ(reservations.size(), 1);
    const nlohmann::json body = bodyOf(reservations.first());
    EXPECT_EQ(body["sellerPurchaseOrderUid"], "dev-po-2001");
    EXPECT_EQ(body["sellerPurchaseOrderItemUid"], "dev-po-2001-item-1");
    EXPECT_EQ(body["sellerStoreUid"], "dev-store-2");
}

TEST_F(AddProductFormTest, NoIncomingGoodsWhenTheirReadFailsAndARetryAfterAFailedPreparation) {
    openOrder("dev-po-1011");
    backend.failNext("POST", "/tenants/{t}/inter-store-purchases", 503, "ErrUnavailable", "Try later");
    AddProductFormDialog *form = openForm(28);
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->interStoreBlock() != nullptr; }, 5000));
    settle();
    ASSERT_TRUE(form->reserveButton());
    EXPECT_TRUE(form->reserveButton()->isButtonDisabled());
    auto *stock = form->interStoreBlock()->findChild<GlobalProductStoreStockInfoWidget *>();
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->lines()[3]->valueLabel()->text(), "0");
    tap(Qt::Key_Escape);

    backend.failNext("GET", "/tenants/{t}/products/{p}/suppliers", 503, "ErrUnavailable", "Try later");
    form = openForm(1);
    ASSERT_TRUE(form);
    auto *retry = form->findChild<GlobalErrorWidget *>("addProductFormRetry");
    ASSERT_TRUE(retry);
    ASSERT_FALSE(retry->buttons().isEmpty());
    EXPECT_FALSE(form->submitButton());
    clickOn(retry->buttons().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->submitButton() != nullptr; }, 5000));
    EXPECT_EQ(requestsTo("GET", "/products/" + demoProduct(1).record.productUid + "/suppliers").size(), 2)
        << "the retry prepares the form from the start";
    EXPECT_EQ(form->unitPriceField()->text(), Price::fromInt(demoProduct(1).record.purchasePrice).displayableRaw());
}

TEST_F(AddProductFormTest, ChangingALineWhoseGoodsComeFromAnotherStoreKeepsTheBoxWithoutClearAndCountsItsOwnQuantity) {
    // dev-po-1011 holds 2 scales bought from the outlet's line of its purchase order 2001.
    api::PurchaseOrderResponseSchema *buying = nullptr;
    for (auto &po : backend.tenant().purchaseOrders)
        if (po.purchaseOrderUid == "dev-po-1011") buying = &po;
    ASSERT_TRUE(buying);
    api::PurchaseOrderItemResponseSchema line;
    line.purchaseOrderItemUid = "dev-po-1011-item-1";
    line.productUid = demoProduct(28).record.productUid;
    line.productName = demoProduct(28).record.name;
    line.productSku = demoProduct(28).record.sku;
    line.quantityOrdered = 200;
    line.unitPrice = 30000;
    line.supplierSku = "SC-1";
    line.note = "Two for the office";
    api::InterStoreSalesOrderItemResponseSchema sold;
    sold.storeUid = "dev-store-2";
    sold.orderUid = "inter-store-order-9";
    sold.orderItemUid = "inter-store-order-9-item";
    sold.reservationType = api::SalesReservationTypeENUM::purchaseorder;
    api::SalesReservationPurchaseOrderSchema from;
    from.purchaseOrderUid = "dev-po-2001";
    from.purchaseOrderItemUid = "dev-po-2001-item-1";
    sold.reservationDetails.purchaseOrder = from;
    line.interStoreSalesOrder = sold;
    buying->items << line;
    openOrder("dev-po-1011");
    ASSERT_EQ(order->state().purchaseOrder.value().items.size(), 1);
    const PurchaseOrderItem existing = order->state().purchaseOrder.value().items.first();

    AddProductFormDialog *form = openForm(28, existing);
    ASSERT_TRUE(form && form->submitButton());
    EXPECT_EQ(form->args().title, std::optional<QString>("Edit"));
    EXPECT_EQ(form->submitButton()->label(), "Update");
    EXPECT_EQ(requestsTo("GET", "/stores/dev-store-2/purchase-orders/dev-po-2001").size(), 1);
    EXPECT_EQ(form->quantityField()->text(), "2");
    EXPECT_EQ(form->supplierSkuField()->text(), "SC-1");
    EXPECT_EQ(form->noteField()->text(), "Two for the office");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->findChild<QWidget *>("addProductFormReservedBox"); }, 5000));
    settle();
    EXPECT_EQ(labelText("addProductFormReservedNumber"), "2001");
    // What is left on the other line and what this line holds already.
    EXPECT_EQ(labelText("addProductFormReservedAvailable"), "(7 available)");
    EXPECT_FALSE(form->findChild<QWidget *>("addProductFormReservedClear"));
    EXPECT_FALSE(form->unitPriceField()->isEnabled());
    typeInto(form->quantityField(), "8");
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->quantityField()->currentError(), std::optional<QString>("Invalid number."));
    typeInto(form->quantityField(), "7");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 5000));
    EXPECT_EQ(**result, std::optional<bool>(true));
    const auto updates = requestsTo("PUT", "/purchase-order-items/dev-po-1011-item-1");
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_EQ(bodyOf(updates.first())["quantityOrdered"], 700);
    EXPECT_EQ(bannerText(), demoProduct(28).record.name + " was updated");
}

} // namespace
} // namespace palvik::test
