// The product search views, dialogs and page by keys against the stand-in, and the product
// chips, gallery and property rows.
#include "app/app_view_registry.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_product.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/store_product_campaign_info_chip.h"
#include "features/orders/order_search_fixture.h"
#include "features/products/product_services_impl.h"
#include "features/products/search/product_search_dialogs.h"
#include "features/products/widgets/product_media_gallery_widget.h"
#include "features/products/widgets/product_properties_widget.h"
#include "pages/products/products/products_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

// The real dialogs, with the product information recorded.
class RecordingProductServices final : public ProductServices {
public:
    QList<QString> infos;
    ProductServicesImpl real;

    QCoro::Task<std::optional<StoreProductSearchPick>>
    openStoreProductSearchDialog(QWidget *from, StoreProductSearchDialogArgs args) override {
        co_return co_await real.openStoreProductSearchDialog(from, std::move(args));
    }
    QCoro::Task<> openProductInfoDialog(QWidget *, QString productUid) override {
        infos << productUid;
        co_return;
    }
};

class ProductSearchViewTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        ProductServices::install(&productServices);
    }
    void TearDown() override {
        ProductServices::install(nullptr);
        OrderScreensFixture::TearDown();
    }

    QList<devbackend::BackendRequest> storeSearches() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/stores/" + backend.script().storeUid + "/products/search"))
                out << r;
        return out;
    }
    void typeAndWait(const QString &text) {
        typeText(input(), text);
        clock.advance(200);
        settle();
    }
    template <typename V> static V *viewIn(Route *route) {
        return route ? route->content()->findChild<V *>() : nullptr;
    }
    static QList<GlobalListItem *> rows(QWidget *view, const char *name = "storeProductRow") {
        settle();
        return view->findChildren<GlobalListItem *>(QString::fromLatin1(name));
    }
    static GlobalListItem *rowOf(QWidget *view, const QString &uid, const char *name = "storeProductRow") {
        for (GlobalListItem *row : rows(view, name))
            if (row->property("productUid").toString() == uid) return row;
        return nullptr;
    }
    bool waitForRows(QWidget *view, int count, const char *name = "storeProductRow") {
        return QTest::qWaitFor([&] { return rows(view, name).size() == count; }, 5000);
    }
    // How many rows show the gross profit now.
    static int rowsWithGrossProfit(QWidget *view) {
        int n = 0;
        for (GlobalListItem *row : rows(view)) {
            auto *body = row->findChild<GlobalListItemBodyProduct *>();
            if (body && body->grossProfitPercentageLabel()) ++n;
        }
        return n;
    }
    QString uidOf(const QString &name) {
        for (const auto &p : backend.tenant().products)
            if (p.record.name == name) return p.record.productUid;
        return {};
    }
    static QStringList hintTexts(QWidget *view) {
        QStringList out;
        auto *list = view->findChild<InfinitePaginationListViewBase *>();
        if (list && list->hintsRow())
            for (auto *h : list->hintsRow()->findChildren<GlobalShortcutHintTextWidget *>()) out << h->text();
        return out;
    }
    void focusRow(GlobalListItem *row) {
        row->setFocus();
        QCoreApplication::processEvents();
    }

    RecordingProductServices productServices;
};

TEST_F(ProductSearchViewTest, TheStoreDialogSearchesItsTextAtOnceAndEndsWithNoneUnlessAdded) {
    enum class Way { escape, f1, closeButton, add };
    for (Way way : {Way::escape, Way::f1, Way::closeButton, Way::add}) {
        backend.server().clearRequests();
        std::optional<std::optional<StoreProductSearchPick>> result;
        StoreProductSearchDialogArgs args;
        args.title = QStringLiteral("Products");
        args.initialSearchText = way == Way::add ? QStringLiteral("espresso") : QStringLiteral("abc");
        auto run = [&]() -> QCoro::Task<> {
            result = co_await ProductServices::get().openStoreProductSearchDialog(host->page(), args);
        };
        QCoro::Task<> task = run();
        StoreProductSearchView *view = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (view = viewIn<StoreProductSearchView>(topRoute())) != nullptr; }, 5000));
        // Before any key the first page is asked for the text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !storeSearches().isEmpty(); }, 5000));
        EXPECT_EQ(bodyOf(storeSearches()[0]).value("query", "?"), args.initialSearchText.toStdString());
        EXPECT_EQ(view->listView()->searchField()->text(), args.initialSearchText);
        auto *dialog = qobject_cast<GlobalDialog *>(topRoute()->content());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->args().fullWidth);
        EXPECT_TRUE(dialog->args().expanded);
        if (way == Way::escape) {
            keyTap(input(), Qt::Key_Escape);
        } else if (way == Way::f1) {
            keyTap(input(), Qt::Key_F1);
        } else if (way == Way::closeButton) {
            clickOn(dialog->closeButton());
        } else {
            ASSERT_TRUE(waitForRows(view, 2));
            saveScreenshot(window.get(), QStringLiteral("StoreProductSearchDialog"));
            focusRow(rowOf(view, uidOf("Espresso machine")));
            keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000)) << int(way);
        settle();
        EXPECT_EQ(viewIn<StoreProductSearchView>(topRoute()), nullptr);
        if (way == Way::add) {
            ASSERT_TRUE(*result);
            EXPECT_EQ((*result)->product.name, "Espresso machine");
            ASSERT_TRUE((*result)->filter);
            EXPECT_TRUE((*result)->filter->hideVariants.value());
        } else {
            EXPECT_FALSE(*result) << int(way);
        }
    }
}

TEST_F(ProductSearchViewTest, AStoreDialogWithAGivenSizeHasExactlyThatSize) {
    StoreProductSearchDialogOptions options;
    options.title = QStringLiteral("Products");
    options.filter = StoreProductSearchFilter::sale();
    options.dialogWidth = 700;
    options.dialogHeight = 500;
    std::optional<std::optional<StoreProduct>> result;
    auto run = [&]() -> QCoro::Task<> { result = co_await openStoreProductSearchDialog(host->page(), options); };
    QCoro::Task<> task = run();
    GlobalDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = topRoute() ? qobject_cast<GlobalDialog *>(topRoute()->content()) : nullptr;
        return dialog && dialog->body() && dialog->body()->isVisible();
    }, 5000));
    settle();
    EXPECT_EQ(dialog->width(), 700);
    // The height is the body's, its padding included.
    const QMargins padding = dialog->args().contentPadding;
    EXPECT_EQ(dialog->body()->height() + padding.top() + padding.bottom(), 500);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    EXPECT_FALSE(*result);
}

TEST_F(ProductSearchViewTest, TheProductsPageTogglesGrossProfitOnEveryRowAndOpensTheInformation) {
    ASSERT_FALSE(manager->deviceInfo().hasProductLabelPrinter());
    registerProductViews();
    QWidget *page =
        AppViewRegistry::instance().buildPage(QStringLiteral("ProductsPage"), QStringLiteral("Products"), window.get());
    auto *products = qobject_cast<ProductsPage *>(page);
    ASSERT_TRUE(products);
    host->setPage(page);
    StoreProductSearchView *view = products->searchView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    typeAndWait("coffee");
    ASSERT_TRUE(waitForRows(view, 3));
    // Variants are listed here, and the text is the one typed.
    const nlohmann::json body = bodyOf(storeSearches().last());
    EXPECT_EQ(body.value("hideVariants", true), false);
    EXPECT_EQ(body.value("query", ""), "coffee");
    auto *found = view->findChild<QLabel *>(QStringLiteral("foundLine"));
    ASSERT_TRUE(found);
    EXPECT_EQ(labelPlainText(found), "Found 3 products");

    // A long press copies the item code.
    GlobalListItem *first = rows(view).first();
    EXPECT_EQ(first->args().copyLabel, "Item code");
    EXPECT_TRUE(first->args().copyValue.startsWith("COF-") || first->args().copyValue.startsWith("ELE-"));

    EXPECT_EQ(rowsWithGrossProfit(view), 0);
    keyTap(input(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsWithGrossProfit(view) == 3; }, 2000));
    // The stand-in's figures: half the price is profit.
    auto *shown = rowOf(view, uidOf("Filter coffee 500 g"))->findChild<GlobalListItemBodyProduct *>();
    EXPECT_EQ(shown->grossProfitPercentageLabel()->text(), "50%");
    EXPECT_EQ(shown->grossProfitAmountLabel()->text(), "44,95");
    auto *toggle = view->findChild<CostPriceToggleSwitchWidget *>();
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->value());
    saveScreenshot(window.get(), QStringLiteral("ProductsPageGrossProfit"));
    keyTap(input(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsWithGrossProfit(view) == 0; }, 2000));

    // Row keys: View with Ctrl+I; the hints without a label printer have no Ctrl+P.
    GlobalListItem *row = rowOf(view, uidOf("Filter coffee 500 g"));
    ASSERT_TRUE(row);
    focusRow(row);
    keyTap(input(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return productServices.infos.size() == 1; }, 2000));
    EXPECT_EQ(productServices.infos[0], uidOf("Filter coffee 500 g"));
    const QStringList hints = hintTexts(view);
    EXPECT_TRUE(hints.filter("Show more").size() == 1) << hints.join('|').toStdString();
    EXPECT_TRUE(hints.filter("Inventory management").size() == 1) << hints.join('|').toStdString();
    EXPECT_TRUE(hints.filter("Print label").isEmpty()) << hints.join('|').toStdString();

    // With a label printer the hint is there.
    DeviceInfo info = manager->deviceInfo();
    BasicPrinter printer;
    printer.printerUid = "printer-labels";
    printer.name = "Labels";
    printer.availablePrintActions << AvailablePrintActionENUM::product;
    info.printers << printer;
    runTask(manager->setDeviceInfo(info));
    auto *again = new ProductsPage(window.get());
    host->setPage(again);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->searchView()->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    typeAndWait("coffee");
    ASSERT_TRUE(waitForRows(again->searchView(), 3));
    focusRow(rows(again->searchView()).first());
    EXPECT_EQ(hintTexts(again->searchView()).filter("Print label").size(), 1);
}

TEST_F(ProductSearchViewTest, AViewWithItsOwnActionsHasNoSwitchAndNoCtrlD) {
    StoreProductSearchViewArgs args;
    args.filter = StoreProductSearchFilter::productsPage();
    args.scope = scope;
    args.initialSearchText = QStringLiteral("coffee");
    args.actions = [](QWidget *, const StoreProductSearchViewArgs::Cubit::State &) { return QList<QWidget *>{}; };
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *view = new StoreProductSearchView(page, std::move(args));
    layout->addWidget(view);
    host->setPage(page);
    ASSERT_TRUE(waitForRows(view, 3));
    EXPECT_EQ(view->findChild<CostPriceToggleSwitchWidget *>(), nullptr);
    view->listView()->searchField()->lineEdit()->setFocus();
    keyTap(input(), Qt::Key_D, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(view->cubit()->displayCostPrice().state());
    EXPECT_EQ(rowsWithGrossProfit(view), 0);
    // Outside select mode no row has a check box.
    for (GlobalListItem *row : rows(view)) EXPECT_FALSE(row->args().selectable);
}

TEST_F(ProductSearchViewTest, TheStoreSelectDialogLeavesAddedRowsInertAndAddsTheMarked) {
    std::optional<std::optional<QList<StoreProduct>>> result;
    StoreProductSearchSelectDialogOptions options;
    options.title = QStringLiteral("Add products");
    options.filter = StoreProductSearchFilter::productsPage();
    options.alreadyAddedProductUids << uidOf("Filter coffee 500 g");
    auto run = [&]() -> QCoro::Task<> { result = co_await openStoreProductSearchSelectDialog(host->page(), options); };
    QCoro::Task<> task = run();
    StoreProductSearchView *view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (view = viewIn<StoreProductSearchView>(topRoute())) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    typeAndWait("coffee");
    ASSERT_TRUE(waitForRows(view, 3));
    GlobalListItem *added = rowOf(view, uidOf("Filter coffee 500 g"));
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->args().selectionDisabled);
    ASSERT_TRUE(added->selectionBox());
    EXPECT_TRUE(added->selectionBox()->isHidden());
    EXPECT_FALSE(rowOf(view, uidOf("Coffee grinder"))->selectionBox()->isHidden());
    focusRow(added);
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_TRUE(view->cubit()->state().selectedItems.isEmpty());

    focusRow(rowOf(view, uidOf("Coffee grinder")));
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().selectedItems.size() == 1; }, 2000));
    GlobalButtonBody *submit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (submit = view->findChild<GlobalButtonBody *>("productSearchSelectSubmit")) && submit->isVisible(); },
        2000));
    EXPECT_EQ(submit->label(), "Add (1)");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    ASSERT_TRUE(*result);
    ASSERT_EQ((*result)->size(), 1);
    EXPECT_EQ((*result)->first().name, "Coffee grinder");
}

TEST_F(ProductSearchViewTest, TheTenantSelectDialogHasItsHeaderOnlyWithResults) {
    std::optional<std::optional<QList<Product>>> result;
    ProductSearchSelectDialogOptions options;
    options.title = QStringLiteral("Add products to the campaign");
    options.alreadyAddedProductUids << uidOf("Espresso machine");
    auto run = [&]() -> QCoro::Task<> { result = co_await openProductSearchSelectDialog(host->page(), options); };
    QCoro::Task<> task = run();
    ProductSearchView *view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (view = viewIn<ProductSearchView>(topRoute())) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    typeAndWait("zzzz");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
    settle();
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("productSearchHeader")), nullptr);
    QLineEdit *field = view->listView()->searchField()->lineEdit();
    field->selectAll();
    typeAndWait("espresso");
    ASSERT_TRUE(waitForRows(view, 2, "productRow"));
    EXPECT_NE(view->findChild<QWidget *>(QStringLiteral("productSearchHeader")), nullptr);
    EXPECT_TRUE(rowOf(view, uidOf("Espresso machine"), "productRow")->args().selectionDisabled);
    EXPECT_FALSE(rowOf(view, uidOf("Espresso beans 1 kg"), "productRow")->args().selectionDisabled);
    saveScreenshot(window.get(), QStringLiteral("ProductSearchSelectDialog"));
    focusRow(rowOf(view, uidOf("Espresso beans 1 kg"), "productRow"));
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().selectedItems.size() == 1; }, 2000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->first().name, "Espresso beans 1 kg");
}

ProductMedia mediaAt(int n) {
    ProductMedia m;
    m.productMediaUid = QStringLiteral("m-%1").arg(n);
    m.position = n;
    return m;
}

TEST_F(ProductSearchViewTest, TheGalleryWrapsAndCallsBackOnTheFirst) {
    struct Case {
        int images;
        bool callback;
        QList<std::pair<Qt::Key, int>> keys; // key, index after it
        int callbacks;
    };
    const QList<Case> cases{
        {1, false, {{Qt::Key_Right, 0}, {Qt::Key_Left, 0}}, 0},
        {1, true, {{Qt::Key_Left, 0}}, 1},
        {3, true, {{Qt::Key_Left, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 0}}, 1},
        {3, false, {{Qt::Key_Left, 2}, {Qt::Key_Left, 1}}, 0},
    };
    for (const Case &c : cases) {
        QList<ProductMedia> media;
        for (int i = 0; i < c.images; ++i) media << mediaAt(i);
        int calls = 0;
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto *gallery = new ProductMediaGalleryWidget(media, true, c.callback ? std::function<void()>([&] { ++calls; })
                                                                              : std::function<void()>());
        layout->addWidget(gallery);
        host->setPage(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return gallery->hasFocus(); }, 2000));
        EXPECT_EQ(gallery->previousButton() != nullptr, c.images >= 2);
        EXPECT_EQ(gallery->thumbnails().size(), c.images);
        for (const auto &[key, index] : c.keys) {
            keyTap(input(), key);
            EXPECT_EQ(gallery->currentIndex(), index) << c.images << c.callback;
            EXPECT_TRUE(gallery->thumbnails()[index]->isChecked());
        }
        EXPECT_EQ(calls, c.callbacks);
        // A thumbnail goes to its image.
        clickOn(gallery->thumbnails().last());
        EXPECT_EQ(gallery->currentIndex(), c.images - 1);
        if (c.images == 3 && !c.callback) saveScreenshot(window.get(), QStringLiteral("ProductMediaGallery"));
        host->setPage(new QWidget);
        settle();
    }
}

TEST_F(ProductSearchViewTest, ChipsAndPropertiesShowTheirTexts) {
    StoreProduct product;
    product.hasStoreDetails = true;
    product.storeProductDetails.campaignName = QStringLiteral("Name");
    for (const auto &[price, text] : {std::pair{qint64(0), "Name"}, {qint64(12900), "Name: 129,00"}}) {
        product.storeProductDetails.campaignPrice = price;
        StoreProductCampaignInfoChip chip(product);
        auto *label = chip.findChild<QLabel *>(QStringLiteral("chipText"));
        ASSERT_TRUE(label);
        EXPECT_EQ(labelPlainText(label), text);
    }
    product.storeProductDetails.soaAmounts.resize(2);
    StoreProductSubsidyChip subsidy(product);
    auto *label = subsidy.findChild<QLabel *>(QStringLiteral("chipText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(labelPlainText(label), "Active subsidies: 2");

    ProductProperty both, optionOnly;
    both.propertyName = "Colour";
    both.propertyText = QStringLiteral("Deep red");
    both.propertyOptionName = "Red";
    optionOnly.propertyName = "Size";
    optionOnly.propertyOptionName = "XL";
    ProductPropertiesWidget properties({both, optionOnly});
    ASSERT_EQ(properties.valueLabels().size(), 2);
    EXPECT_EQ(properties.valueLabels()[0]->text(), "Deep red");
    EXPECT_EQ(properties.valueLabels()[1]->text(), "XL");
}

} // namespace

TEST(StoreProductRowProperties, TheAskedOnesElseAVariantsRequiredOnesElseNone) {
    auto property = [](const char *uid) {
        ProductProperty p;
        p.propertyUid = uid;
        p.propertyOptionName = uid;
        return p;
    };
    StoreProduct plain;
    plain.optionProperties = {property("colour"), property("size"), property("fit")};
    StoreProduct variant = plain;
    variant.variantParentProductUid = "parent";
    StoreProduct required = variant;
    required.requiredVariantPropertyUids = {"fit", "colour"};
    auto uids = [](const QList<ProductProperty> &shown) {
        QStringList out;
        for (const ProductProperty &p : shown) out << p.propertyUid;
        return out;
    };
    struct Case {
        const StoreProduct *product;
        QList<QString> asked;
        QStringList shown;
    };
    const QList<Case> cases{
        {&plain, {}, {}},
        {&plain, {"size"}, {"size"}},
        {&variant, {}, {"colour", "size", "fit"}},
        // The product's order, not the list's.
        {&required, {}, {"colour", "fit"}},
        {&required, {"size"}, {"size"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(uids(StoreProductSearchView::visibleProperties(*c.product, c.asked)), c.shown) << c.asked.join(',').toStdString();
}
