// The scan dialog (the exact search it sends, its refusals under the field, two scans in a row)
// and the package slots dialog (the slots' read, quantities, retry, Add and Escape) by keys
// against the stand-in.
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "features/orders/order_search_fixture.h"
#include "features/products/product_package/product_package_slots_dialog.h"
#include "features/products/product_package/product_package_slots_view.h"
#include "features/products/scan_product/scan_product_cubit.h"
#include "features/products/scan_product/scan_product_dialog.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class ScanProductDialogTest : public OrderScreensFixture {
protected:
    static QCoro::Task<> openScan(QWidget *from, std::shared_ptr<QList<StoreProduct>> found,
                                  std::shared_ptr<bool> closed) {
        co_await ScanProductDialog::open(from, [found](QWidget *, const StoreProduct &p) { *found << p; });
        *closed = true;
    }
    ScanProductDialog *openDialog() {
        task = openScan(host->page(), found, closed);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<ScanProductDialog *>() != nullptr; }, 3000));
        ScanProductDialog *d = window->findChild<ScanProductDialog *>();
        if (d) EXPECT_TRUE(QTest::qWaitFor([&] { return d->barcodeField()->focusNode()->hasFocus(); }, 2000));
        return d;
    }
    QList<devbackend::BackendRequest> productSearches() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/products/search")) out << r;
        return out;
    }
    // Types the code, presses Enter and waits until the lookup is over.
    void scan(ScanProductDialog *dialog, const QString &code) {
        const int before = int(productSearches().size());
        typeText(input(), code);
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return productSearches().size() > before; }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->cubit().state().isInProgress(); }, 3000));
        settle();
    }
    devbackend::DemoProduct &product(const char *sku) {
        for (devbackend::DemoProduct &p : backend.tenant().products)
            if (p.record.sku == QString::fromLatin1(sku)) return p;
        throw std::runtime_error(sku);
    }

    std::shared_ptr<QList<StoreProduct>> found = std::make_shared<QList<StoreProduct>>();
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
    QCoro::Task<> task;
};

TEST_F(ScanProductDialogTest, ATrimmedCodeIsSearchedExactlyAndTwoScansHandOverTwoProductsWhileTheDialogStays) {
    ScanProductDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    saveScreenshot(window.get(), QStringLiteral("scan_product_dialog"));
    scan(dialog, QStringLiteral(" COF-001 "));
    const devbackend::BackendRequest sent = productSearches().last();
    EXPECT_EQ(sent.path, "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid +
                             "/products/search");
    EXPECT_EQ(queryOf(sent, "pageNumber"), QStringLiteral("1"));
    EXPECT_EQ(queryOf(sent, "pageSize"), QStringLiteral("1"));
    EXPECT_EQ(queryOf(sent, "sortBy"), QStringLiteral("name"));
    const nlohmann::json body = bodyOf(sent);
    EXPECT_EQ(body.value("query", ""), "COF-001");
    EXPECT_EQ(body.value("exactMatch", false), true);
    ASSERT_TRUE(body.contains("hideVariants"));
    EXPECT_EQ(body["hideVariants"], false);
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first().sku, QStringLiteral("COF-001"));
    EXPECT_TRUE(dialog->barcodeField()->text().isEmpty());

    scan(dialog, QStringLiteral("7038010000027"));
    ASSERT_EQ(found->size(), 2);
    EXPECT_EQ(found->last().sku, QStringLiteral("COF-002"));
    EXPECT_FALSE(*closed);
    EXPECT_EQ(window->findChild<ScanProductDialog *>(), dialog);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *closed; }, 3000));
}

TEST_F(ScanProductDialogTest, RefusalsShowUnderTheFieldAndCallNothing) {
    // A bar code that two products carry.
    product("COF-002").record.gtins << api::ProductGtinResponseSchema{"SHARED-1", false, "EAN13"};
    product("COF-003").record.gtins << api::ProductGtinResponseSchema{"SHARED-1", false, "EAN13"};
    product("COF-004").record.allowPurchase = false;
    ScanProductDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    const AppLocalizations &t = AppLocalizations::current();
    struct Case {
        QString code;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("SHARED-1"), t.noProductsFound()},
        {QStringLiteral("NO-SUCH-CODE"), t.noProductsFound()},
        {QStringLiteral("COF-004"), t.purchaseOrderAddProductDialogPurchaseNotAllowedChip()},
    };
    for (const Case &c : cases) {
        scan(dialog, c.code);
        EXPECT_EQ(dialog->barcodeField()->shownError(), std::optional<QString>(c.shown)) << c.code.toStdString();
    }
    backend.failNext("POST", "/tenants/{t}/stores/{s}/products/search", 500, "ErrInternal", "Backend down");
    scan(dialog, QStringLiteral("COF-001"));
    ASSERT_TRUE(dialog->barcodeField()->shownError().has_value());
    EXPECT_FALSE(dialog->barcodeField()->shownError()->isEmpty());
    EXPECT_NE(*dialog->barcodeField()->shownError(), t.noProductsFound());
    EXPECT_TRUE(found->isEmpty());

    // Enter on an empty field asks nothing.
    const qsizetype sent = productSearches().size();
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(productSearches().size(), sent);
    EXPECT_EQ(dialog->barcodeField()->shownError(), std::optional<QString>(t.fieldIsRequired()));
}

TEST_F(ScanProductDialogTest, TheLoadingOverlayCoversTheLookupAndGoesWithIt) {
    ScanProductDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(host->page());
    ASSERT_TRUE(overlay);
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/products/search");
    typeText(input(), QStringLiteral("COF-001"));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 3000));
    EXPECT_TRUE(overlay->isLoading());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->isLoading(); }, 3000));
    EXPECT_EQ(found->size(), 1);
}

class ProductPackageSlotsDialogTest : public OrderScreensFixture {
protected:
    static QCoro::Task<> openSlots(QWidget *from, StoreProduct product, std::shared_ptr<std::optional<std::optional<bool>>> into) {
        *into = co_await ProductPackageSlotsDialog::open(from, std::move(product));
    }
    ProductPackageSlotsDialog *openDialog() {
        StoreProduct product;
        product.productUid = QStringLiteral("dev-product-pkg-001");
        product.name = QStringLiteral("Breakfast package");
        task = openSlots(host->page(), product, answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<ProductPackageSlotsDialog *>() != nullptr; }, 3000));
        return window->findChild<ProductPackageSlotsDialog *>();
    }
    devbackend::DemoProduct &package() {
        for (devbackend::DemoProduct &p : backend.tenant().products)
            if (p.record.productUid == QStringLiteral("dev-product-pkg-001")) return p;
        throw std::runtime_error("package");
    }
    std::shared_ptr<std::optional<std::optional<bool>>> answer = std::make_shared<std::optional<std::optional<bool>>>();
    QCoro::Task<> task;
};

TEST_F(ProductPackageSlotsDialogTest, ShowsTheSlotsInOrderWithQuantitiesAndAddAnswersTrue) {
    package().packageComponentQuantities.insert(QStringLiteral("dev-product-bak-002"), 250);
    ProductPackageSlotsDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->slotsView() != nullptr; }, 3000));
    settle();
    saveScreenshot(window.get(), QStringLiteral("product_package_slots_dialog"));
    const devbackend::BackendRequest read = backend.requests().last();
    EXPECT_EQ(read.method, "GET");
    EXPECT_EQ(read.path, "/tenants/" + backend.script().tenantUid + "/products/dev-product-pkg-001/packages/slots");
    EXPECT_EQ(dialog->width(), ProductPackageSlotsDialog::dialogWidth);
    EXPECT_LE(dialog->body()->height(), ProductPackageSlotsDialog::maxBodyHeight);

    QStringList slotNames;
    for (QLabel *l : dialog->slotsView()->findChildren<QLabel *>(QStringLiteral("slotName"))) slotNames << l->text();
    EXPECT_EQ(slotNames, QStringList({"Pastry", "Drink"}));
    QStringList rows;
    for (GlobalListItem *row : dialog->slotsView()->componentRows()) {
        const QList<QLabel *> labels = row->findChildren<QLabel *>();
        QStringList texts;
        for (QLabel *l : labels) texts << l->text();
        rows << texts.join(u'|');
    }
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].contains("Croissant") && rows[0].contains("BAK-004") && rows[0].contains("1x")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains("Cinnamon bun") && rows[1].contains("2.5x")) << rows[1].toStdString();
    ASSERT_TRUE(dialog->slotsView()->addButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->slotsView()->addButton()->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 3000));
    EXPECT_EQ(**answer, std::optional<bool>(true));
}

TEST_F(ProductPackageSlotsDialogTest, AFailedReadShowsTheErrorWithoutAddAndRetryShowsTheSlotsAndEscapeAnswersNone) {
    backend.failNext("GET", "/tenants/{t}/products/{p}/packages/slots", 500, "ErrInternal", "Backend down");
    ProductPackageSlotsDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<GlobalErrorWidget *>() != nullptr; }, 3000));
    EXPECT_FALSE(dialog->slotsView());
    EXPECT_FALSE(dialog->findChild<ProductPackageSlotsView *>());
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(answer->has_value()) << "no Add while the read failed";
    GlobalErrorWidget *error = dialog->findChild<GlobalErrorWidget *>();
    ASSERT_FALSE(error->buttons().isEmpty());
    error->buttons().first()->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->slotsView() != nullptr; }, 3000));
    EXPECT_EQ(dialog->slotsView()->componentRows().size(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->slotsView()->addButton()->hasFocus(); }, 2000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 3000));
    EXPECT_EQ(**answer, std::nullopt);
}

TEST(ProductPackageSlotsViewTest, WithoutAnAddActionThereIsNoAddButtonAndSlotsWithoutComponentsShowOnlyTheirNames) {
    ProductPackageSlot empty;
    empty.name = QStringLiteral("Extras");
    ProductPackageSlotsView view({empty}, true, {});
    EXPECT_FALSE(view.addButton());
    EXPECT_TRUE(view.componentRows().isEmpty());
    EXPECT_EQ(view.findChildren<QLabel *>(QStringLiteral("slotName")).size(), 1);
    EXPECT_EQ(ProductPackageSlotsView::quantityChipText(100), QStringLiteral("1x"));
    EXPECT_EQ(ProductPackageSlotsView::quantityChipText(150), QStringLiteral("1.5x"));
}

} // namespace
