// Adding products to an RMA order by real keys against the stand-in: the search with the order's
// quantities and the supplier switch, the already-added question, the form for a new and an
// existing line with the supplier's purchase price, its checks, totals on whole units, what it
// sends, and its failures.
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/list/global_list_item.h"
#include "features/products/search/store_product_search_view.h"
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_button.h"
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_form_cubit.h"
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_form_dialog.h"
#include "features/rma_orders/rma_order_screens_fixture.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString ADD_ITEMS_PATH = QStringLiteral("/tenants/{t}/rma-orders/{r}/items");

class RMAOrderAddProductTest : public RMAOrderScreensFixture {
protected:
    RMAOrderAddProductButton *showButton() {
        openOrder(rmaNew);
        button = new RMAOrderAddProductButton(*cubit, mainNode);
        pageLayout->addWidget(button, 0, Qt::AlignLeft);
        pageLayout->addStretch(1);
        settle();
        backend.server().clearRequests();
        return button;
    }
    StoreProduct product(int n) { return StoreProduct::fromTeskalCore(backend.tenant().products[n].record); }
    static QCoro::Task<> openForm(QWidget *from, std::optional<RMAOrderItem> line, StoreProduct p,
                                  RMAOrderOpenCubit *open, std::shared_ptr<std::optional<std::optional<bool>>> into) {
        *into = co_await RMAOrderAddProductFormDialog::open(from, std::move(line), std::move(p), open);
    }
    // The form of that product for a new line, once its supplier price was read.
    RMAOrderAddProductFormDialog *newLineForm(int n) {
        keep(openForm(page, std::nullopt, product(n), cubit, result));
        return shownForm();
    }
    RMAOrderAddProductFormDialog *shownForm() {
        RMAOrderAddProductFormDialog *form = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                form = window->findChild<RMAOrderAddProductFormDialog *>();
                // The warehouses have arrived (and the drop-down has taken the focus).
                return form && ((form->submitButton() && form->warehouseDropdown()->dropDown()) || form->errorView());
            },
            5000));
        settle();
        return form;
    }
    GlobalListItem *productRow(const QString &productUid) const {
        for (auto *row : window->findChildren<GlobalListItem *>(QStringLiteral("rmaOrderProductRow")))
            if (row->property("productUid").toString() == productUid) return row;
        return nullptr;
    }
    void typeInto(GlobalTextFieldWidget *field, const QString &text) {
        field->focusNode()->setFocus(Qt::TabFocusReason);
        settle();
        field->setText(QString());
        type(text);
    }
    void closeTop() {
        if (Route *r = topRoute()) r->dismiss();
        settle();
    }

    RMAOrderAddProductButton *button = nullptr;
    std::shared_ptr<std::optional<std::optional<bool>>> result = std::make_shared<std::optional<std::optional<bool>>>();
};

TEST_F(RMAOrderAddProductTest, TheSearchShowsTheOrdersWholeUnitsOfEachProductAndTheSupplierSwitchStartsOff) {
    // 2,5 units of the first product are on the order.
    demo(rmaNew).items[0].requestedQuantity = 250;
    showButton();
    clickOn(button->button());
    ASSERT_TRUE(topRoute());
    EXPECT_EQ(topRoute()->name(), "GlobalPopover");
    // The first entry, Search, has the focus.
    tap(Qt::Key_Return);
    ASSERT_TRUE(waitForRoute("StoreProductSearchDialog"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return productRow(product(0).productUid) && productRow(product(3).productUid); }, 5000));
    settle();
    // Variants are listed; the search names the order's store.
    const auto searches = requestsTo("POST", "/products/search");
    ASSERT_FALSE(searches.isEmpty());
    EXPECT_TRUE(searches.first().path.contains("/stores/" + demo(rmaNew).storeUid));

    GlobalListItem *first = productRow(product(0).productUid);
    auto *count = first->findChild<QLabel *>(QStringLiteral("onOrderCount"));
    auto *onOrder = first->findChild<QLabel *>(QStringLiteral("onOrderText"));
    ASSERT_TRUE(count && onOrder);
    EXPECT_EQ(count->text(), "2x");
    EXPECT_EQ(onOrder->text(), "on order");
    EXPECT_TRUE(count->isVisibleTo(first));
    QWidget *none = productRow(product(3).productUid)->findChild<QWidget *>(QStringLiteral("rmaOrderOnOrderChip"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isVisibleTo(productRow(product(3).productUid)));

    QWidget *supplierSwitch = window->findChild<QWidget *>(QStringLiteral("rmaOrderOnlyFromSupplierSwitch"));
    ASSERT_TRUE(supplierSwitch);
    auto *toggle = supplierSwitch->findChild<GlobalTouchSwitchWidget *>();
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->value());
    const QString supplierName = cubit->state().data.value().supplier.name;
    EXPECT_EQ(supplierSwitch->findChild<QLabel *>()->text(), "Only from " + supplierName);
    saveScreenshot(window.get(), "rma_add_product_search");

    clickOn(toggle);
    settle();
    StoreProductSearchView *view = StoreProductSearchView::of(first);
    ASSERT_TRUE(view && view->cubit());
    EXPECT_EQ(view->cubit()->state().filter.supplierUid.get(), std::optional<QString>(demo(rmaNew).supplierUid));
    closeTop();
}

TEST_F(RMAOrderAddProductTest, AProductAlreadyOnTheOrderAsksWhetherItsLineIsEditedOrANewOneAdded) {
    showButton();
    const StoreProduct onOrder = product(1);
    keep(RMAOrderAddProductButton::addProduct(page, cubit, onOrder, true));
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(question);
    auto *confirm = window->findChild<GlobalConfirmDialog *>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->args().title, std::optional<QString>(
                                         "Product is already added. Do you want to edit the existing product or add it again?"));
    ASSERT_TRUE(confirm->extraOptionButton());
    tap(Qt::Key_Return, Qt::ControlModifier);

    RMAOrderAddProductFormDialog *form = shownForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->args().title, std::optional<QString>("Edit"));
    EXPECT_EQ(form->submitButton()->label(), "Update");
    // The line's values: 2 units at 25,00 with its note; nothing is read for an existing line.
    EXPECT_EQ(form->quantityField()->text(), "2");
    EXPECT_EQ(form->costPriceField()->text(), "25");
    EXPECT_EQ(form->noteField()->text(), "Cracked casing");
    EXPECT_EQ(form->totalLabel()->text(), "50,00");
    EXPECT_TRUE(requestsTo("GET", "/suppliers").isEmpty());
    saveScreenshot(window.get(), "rma_add_product_form_existing_line");
    typeInto(form->quantityField(), "3");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRequest("PUT", "/items/dev-rma-1-b"));
    EXPECT_EQ(bodyOf(requestsTo("PUT", "/items/dev-rma-1-b").first())["requestedQuantity"], 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Product updated"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<RMAOrderAddProductFormDialog *>(); }, 5000));

    // Cancelling the question (and the extra option) gives a new line.
    for (const bool extra : {false, true}) {
        keep(RMAOrderAddProductButton::addProduct(page, cubit, onOrder, true));
        ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
        if (extra) clickOn(window->findChild<GlobalConfirmDialog *>()->extraOptionButton());
        else tap(Qt::Key_Escape);
        form = shownForm();
        ASSERT_TRUE(form) << extra;
        EXPECT_EQ(form->args().title, std::optional<QString>("Add")) << extra;
        EXPECT_EQ(form->submitButton()->label(), "Add") << extra;
        EXPECT_EQ(form->quantityField()->text(), "1") << extra;
        closeTop();
    }
}

TEST_F(RMAOrderAddProductTest, ANewLineStartsAtTheSuppliersPriceOrZeroWhichIsRefusedAndAddsOnWholeUnits) {
    showButton();
    // With the supplier's purchase price.
    RMAOrderAddProductFormDialog *form = newLineForm(1);
    ASSERT_TRUE(form && form->costPriceField());
    EXPECT_EQ(form->costPriceField()->text(), Price::fromInt(backend.tenant().products[1].record.purchasePrice).displayableRaw());
    ASSERT_EQ(requestsTo("GET", "/suppliers").size(), 1);
    closeTop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 3000));
    EXPECT_EQ(**result, std::nullopt);
    result->reset();

    form = newLineForm(3);
    ASSERT_TRUE(form && form->costPriceField());
    EXPECT_EQ(form->costPriceField()->text(), "0");
    form->costPriceField()->focusNode()->setFocus(Qt::TabFocusReason);
    settle();
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(requestsTo("POST", "/items").isEmpty());
    EXPECT_TRUE(form->costPriceField()->currentError().has_value());

    typeInto(form->quantityField(), "1,5");
    typeInto(form->costPriceField(), "100");
    // Whole units: 1,5 at 100,00 is 100,00.
    EXPECT_EQ(form->totalLabel()->text(), "100,00");
    saveScreenshot(window.get(), "rma_add_product_form_new_line");

    // A refused add keeps the form with everything typed.
    backend.failNext("POST", ADD_ITEMS_PATH, 500, "ErrInternal", "Adding is down");
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Adding is down"; }, 5000));
    settle();
    ASSERT_EQ(window->findChild<RMAOrderAddProductFormDialog *>(), form);
    EXPECT_EQ(form->quantityField()->text(), "1,5");
    EXPECT_EQ(form->costPriceField()->text(), "100");

    backend.server().clearRequests();
    form->submitButton()->setFocus();
    tap(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRequest("POST", "/items"));
    const nlohmann::json sent = bodyOf(requestsTo("POST", "/items").first());
    EXPECT_EQ(sent["requestedQuantity"], 150);
    EXPECT_EQ(sent["requestedUnitPrice"], 10000);
    EXPECT_EQ(sent["productUid"], product(3).productUid.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Product added"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 5000));
    EXPECT_EQ(**result, std::optional<bool>(true));
    EXPECT_EQ(cubit->state().rmaOrder().getQuantityRequestedOfItem(product(3).productUid), 150);
}

TEST_F(RMAOrderAddProductTest, AFailedReadOfTheSupplierPriceShowsTheErrorViewWithRetry) {
    showButton();
    backend.failNext("GET", "/tenants/{t}/products/{p}/suppliers", 500, "ErrInternal", "Suppliers are down");
    RMAOrderAddProductFormDialog *form = newLineForm(1);
    ASSERT_TRUE(form && form->errorView());
    QStringList texts;
    for (QLabel *l : form->errorView()->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Something went wrong"));
    EXPECT_TRUE(texts.contains("Suppliers are down"));
    EXPECT_TRUE(form->cubit()->state().initState.isError());
    saveScreenshot(window.get(), "rma_add_product_form_error");

    runTask(form->cubit()->onInit());
    settle();
    ASSERT_TRUE(form->costPriceField());
    EXPECT_EQ(form->costPriceField()->text(), Price::fromInt(backend.tenant().products[1].record.purchasePrice).displayableRaw());
}

TEST_F(RMAOrderAddProductTest, AConfigurableProductIsAddedThroughTheChoiceOfItsVariant) {
    auto &products = backend.tenant().products;
    ASSERT_GE(products.size(), 5);
    products[4].record.productType = api::ProductTypeENUM::configurable;
    products[4].record.variantProductUids = {products[2].record.productUid, products[3].record.productUid};
    showButton();
    keep(RMAOrderAddProductButton::addProduct(page, cubit, product(4), true));
    ASSERT_TRUE(waitForRoute("StoreProductSearchDialog"));
    GlobalDialog *choice = nullptr;
    for (GlobalDialog *d : window->findChildren<GlobalDialog *>())
        if (d->args().title == std::optional<QString>("Select variant")) choice = d;
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->args().width, std::optional<int>(1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return productRow(product(3).productUid) != nullptr; }, 5000));
    settle();
    // Only the variants are listed.
    EXPECT_FALSE(productRow(product(0).productUid));
    const nlohmann::json search = bodyOf(requestsTo("POST", "/products/search").last());
    EXPECT_EQ(search["productUids"], nlohmann::json({product(2).productUid.toStdString(), product(3).productUid.toStdString()}));

    productRow(product(3).productUid)->setFocus(Qt::TabFocusReason);
    settle();
    tap(Qt::Key_Return, Qt::ControlModifier);
    RMAOrderAddProductFormDialog *form = shownForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->cubit()->state().product.productUid, product(3).productUid);
    EXPECT_EQ(form->args().title, std::optional<QString>("Add"));
}

} // namespace
