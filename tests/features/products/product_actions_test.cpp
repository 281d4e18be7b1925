// The products page's row actions by keys against the stand-in: stock adjustment, variants and
// label printing, each shown, disabled or bound by the product and the device.
#include "app/app_view_registry.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/screens_enums.h"
#include "features/orders/order_search_fixture.h"
#include "features/product_stock_adjustment/product_stock_adjustmentl_dialog.h"
#include "features/products/label_print/product_label_print_dialog.h"
#include "features/products/search/store_product_search_view.h"
#include "pages/products/products/products_page.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class ProductActionsTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        auto &products = backend.tenant().products;
        // A configurable product with two variants and one without any.
        auto &parent = products[0].record;
        parent.productType = api::ProductTypeENUM::configurable;
        parent.variantProductUids = {products[1].record.productUid, products[2].record.productUid};
        products[3].record.productType = api::ProductTypeENUM::configurable;
    }

    void withLabelPrinter() {
        DeviceInfo info = manager->deviceInfo();
        BasicPrinter printer;
        printer.printerUid = "printer-labels";
        printer.name = "Labels";
        printer.availablePrintActions << AvailablePrintActionENUM::product;
        info.printers << printer;
        runTask(manager->setDeviceInfo(info));
    }
    ProductsPage *openPage(const QString &text) {
        auto *page = new ProductsPage(window.get());
        host->setPage(page);
        StoreProductSearchView *view = page->searchView();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
        typeText(input(), text);
        clock.advance(200);
        settle();
        return page;
    }
    static QList<GlobalListItem *> rows(QWidget *view) {
        settle();
        return view->findChildren<GlobalListItem *>(QStringLiteral("storeProductRow"));
    }
    GlobalListItem *rowOf(QWidget *view, int index) {
        const QString uid = backend.tenant().products[index].record.productUid;
        GlobalListItem *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (GlobalListItem *row : rows(view))
                if (row->property("productUid").toString() == uid) found = row;
            return found != nullptr;
        }, 5000));
        return found;
    }
    static GlobalButtonBody *action(GlobalListItem *row, const char *key) {
        return row ? row->findChild<GlobalButtonBody *>(QString::fromLatin1(key)) : nullptr;
    }
    static std::optional<GlobalListItemAction> actionArgs(GlobalListItem *row, const char *key) {
        for (const GlobalListItemAction &a : row->args().actions)
            if (a.key == QString::fromLatin1(key)) return a;
        return std::nullopt;
    }
    int storeSearches() const {
        int n = 0;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/products/search")) ++n;
        return n;
    }
    void focusRow(GlobalListItem *row) {
        row->setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_F(ProductActionsTest, EachRowShowsTheActionsItsProductAndTheDeviceAllow) {
    auto &products = backend.tenant().products;
    const int noStock = int(std::find_if(products.cbegin(), products.cend(), [](const devbackend::DemoProduct &p) {
                                return p.record.productType == api::ProductTypeENUM::noStock;
                            }) - products.cbegin());
    for (const int index : {0, 3, 4, noStock}) {
        ProductsPage *page = openPage(products[index].record.sku);
        GlobalListItem *row = rowOf(page->searchView(), index);
        ASSERT_TRUE(row) << index;
        const auto stock = actionArgs(row, "stockAdjustment");
        const auto variants = actionArgs(row, "showVariants");
        const auto print = actionArgs(row, "printLabel");
        ASSERT_TRUE(print);
        EXPECT_TRUE(print->disabled);
        EXPECT_EQ(print->tooltipMessage.value_or(""), "The device does not have any printers supporting " +
                                                          label(AvailablePrintActionENUM::product));
        if (index == 0 || index == 3) {
            EXPECT_FALSE(stock) << index;
            ASSERT_TRUE(variants) << index;
            EXPECT_EQ(variants->label, "Show variants");
            EXPECT_EQ(variants->disabled, index == 3);
            EXPECT_EQ(variants->tooltipMessage.value_or(""),
                      index == 3 ? QString("No variants available for this product.") : QString());
        } else {
            EXPECT_FALSE(variants);
            ASSERT_TRUE(stock);
            EXPECT_EQ(stock->label, "Inventory");
            EXPECT_EQ(stock->shortcutKey, Qt::Key_U);
            EXPECT_EQ(stock->disabled, index == noStock) << index;
            EXPECT_EQ(stock->tooltipMessage.value_or(""), index == noStock ? QString("No stock") : QString());
        }
    }
}

TEST_F(ProductActionsTest, CtrlUAdjustsStockAndTheListIsReadAgainHoweverTheDialogCloses) {
    ProductsPage *page = openPage(backend.tenant().products[4].record.sku);
    GlobalListItem *row = rowOf(page->searchView(), 4);
    ASSERT_TRUE(row);
    saveScreenshot(window.get(), QStringLiteral("ProductsPageRowActions"));
    const int before = storeSearches();
    focusRow(row);
    keyTap(input(), Qt::Key_U, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(QStringLiteral("ProductStockAdjustmentlDialog")));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("GlobalConfirmDialog")));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));
    // The search runs again with the page's text, after its pause.
    clock.advance(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storeSearches() == before + 1; }, 5000));
}

TEST_F(ProductActionsTest, CtrlUOnAConfigurableRowListsItsVariantsAndCtrlPPrintsThem) {
    withLabelPrinter();
    auto &products = backend.tenant().products;
    ProductsPage *page = openPage(products[0].record.sku);
    GlobalListItem *row = rowOf(page->searchView(), 0);
    ASSERT_TRUE(row);
    focusRow(row);
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_U, Qt::ControlModifier);
    Route *route = waitForRoute(QStringLiteral("StoreProductSearchDialog"));
    ASSERT_TRUE(route);
    auto *variants = route->content()->findChild<StoreProductSearchView *>();
    ASSERT_TRUE(variants);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(variants).size() == 2; }, 5000));
    EXPECT_EQ(variants->cubit()->state().filter.productUids.value(),
              (QList<QString>{products[1].record.productUid, products[2].record.productUid}));
    // The variant rows carry the page's own actions.
    EXPECT_TRUE(action(rows(variants).first(), "stockAdjustment"));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));

    // Labels of a configurable product are its variants' labels.
    focusRow(rowOf(page->searchView(), 0));
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    route = waitForRoute(QStringLiteral("ProductLabelPrintDialog"));
    ASSERT_TRUE(route);
    QStringList lines;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        lines.clear();
        for (auto *r : route->content()->findChildren<ProductLabelPrintItemTableRowWidget *>()) lines << r->objectName();
        return lines.size() == 2;
    }, 5000));
    lines.sort();
    QStringList expected{products[1].record.productUid, products[2].record.productUid};
    expected.sort();
    EXPECT_EQ(lines, expected);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 3000));

    // Without variants the product itself is printed.
    page = openPage(products[3].record.sku);
    focusRow(rowOf(page->searchView(), 3));
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    route = waitForRoute(QStringLiteral("ProductLabelPrintDialog"));
    ASSERT_TRUE(route);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        lines.clear();
        for (auto *r : route->content()->findChildren<ProductLabelPrintItemTableRowWidget *>()) lines << r->objectName();
        return lines.size() == 1;
    }, 5000));
    EXPECT_EQ(lines.first(), products[3].record.productUid);
}

} // namespace
