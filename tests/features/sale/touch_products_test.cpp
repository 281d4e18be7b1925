// The touch sale's products column against the stand-in: the submitted text with its quantity,
// typing, the quick-sale grid with its navigation, and the product group browser.
#include "features/sale/open_sale_fixture.h"

#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_view_body.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "data/repository/category_repository.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"
#include "pages/sale/keyboard/sale_keyboard_mode_view.h"
#include "pages/sale/touch/features/product_group_browser/product_group_browser_dialog.h"
#include "pages/sale/touch/features/products/product_search_header_widget.h"
#include "pages/sale/touch/features/products/product_search_results_view.h"
#include "pages/sale/touch/features/products/products_view.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_category_cubit.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_category_view.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace palvik;
using namespace palvik::test;

namespace {

TEST(ProductSearchInputTest, AQuantityIsReadOnlyFromDigitsOfAtLeastOneBeforeTheFirstAsterisk) {
    struct Case {
        QString text;
        QString search;
        std::optional<qint64> quantity;
    } cases[] = {
        {"2*ABC", "ABC", 2},
        {"0*ABC", "0*ABC", std::nullopt},
        {"2*", "2*", std::nullopt},
        {"*ABC", "*ABC", std::nullopt},
        {"2**X", "*X", 2},
        {"2* X ", " X ", 2},
        {"1234567890123456789012345*A", "1234567890123456789012345*A", std::nullopt},
        {"9223372036854775807*A", "A", 9223372036854775807},
        {"x2*A", "x2*A", std::nullopt},
        {"2*A\n", "2*A\n", std::nullopt},
        {QString::fromUtf8("\u0663*A"), QString::fromUtf8("\u0663*A"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ProductSearchInput::parse(c.text), (ProductSearchInput{c.search, c.quantity}));
    }
}

TEST(ProductSearchResultsViewTest, AVariantRowShowsTheRequiredPropertiesOrAllOfThem) {
    const auto property = [](QString uid) {
        ProductProperty p;
        p.propertyUid = uid;
        p.propertyOptionName = uid + "-value";
        return p;
    };
    StoreProduct product;
    product.optionProperties = {property("colour"), property("size"), property("fit")};
    const auto uids = [&] {
        QStringList out;
        for (const ProductProperty &p : ProductSearchResultsView::visibleProperties(product)) out << p.propertyUid;
        return out;
    };
    EXPECT_TRUE(uids().isEmpty());
    product.variantParentProductUid = "parent";
    EXPECT_EQ(uids(), (QStringList{"colour", "size", "fit"}));
    product.requiredVariantPropertyUids = {"fit", "colour"};
    EXPECT_EQ(uids(), (QStringList{"colour", "fit"}));
}

TEST(ProductGroupBrowserStateTest, PathsFollowParentsAndEndAtACycleOrAnUnknownParent) {
    const auto group = [](QString uid, QString name, QString parent) {
        ProductGroup g;
        g.productGroupUid = std::move(uid);
        g.name = std::move(name);
        g.parentUid = std::move(parent);
        return g;
    };
    ProductGroupBrowserState s;
    s.groups = AsyncData<QList<ProductGroup>>::complete({group("a", "A", "b"), group("b", "B", "c"), group("c", "C", "a"),
                                                          group("r", "Root", ""), group("k", "kid", "r"),
                                                          group("K", "Kid2", "r"), group("o", "Orphan", "gone")});
    const auto names = [](const QList<ProductGroup> &groups) {
        QStringList out;
        for (const ProductGroup &g : groups) out << g.name;
        return out;
    };
    s.currentGroupUid = "a";
    EXPECT_EQ(names(s.currentPath()), (QStringList{"C", "B", "A"}));
    s.currentGroupUid = "k";
    EXPECT_EQ(names(s.currentPath()), (QStringList{"Root", "kid"}));
    s.currentGroupUid = "o";
    EXPECT_EQ(names(s.currentPath()), (QStringList{"Orphan"}));
    s.currentGroupUid = "missing";
    EXPECT_TRUE(s.currentPath().isEmpty());
    // Children by name in lower case: "kid" before "Kid2".
    s.currentGroupUid = "r";
    EXPECT_EQ(names(s.currentChildGroups()), (QStringList{"kid", "Kid2"}));
    s.currentGroupUid.reset();
    EXPECT_EQ(names(s.currentChildGroups()), (QStringList{"Root"}));
}

class TouchProductsTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        SaleKeyboardModeView::registerViews();
        ProductsView::registerViews();
    }
    void TearDown() override {
        for (const char *name : {"SaleKeyboardModeView", "TouchModeView", "ProductsView", "ProductGroupBrowserDialog"})
            AppViewRegistry::instance().unregister(name);
        TouchSaleProviders::setFactory(TouchSaleProviders::Slot::quickSaleCategory, nullptr);
        TouchSaleProviders::setFactory(TouchSaleProviders::Slot::storeProductSearch, nullptr);
        OpenSaleDialogTest::TearDown();
    }

    // The touch page shown, its search field focused.
    ProductsView *showTouch() {
        host->setPage(buildTouchModePage(window.get()));
        settle();
        column = window->findChild<ProductsView *>();
        if (!column || !column->header()) return nullptr;
        QTest::qWaitFor([&] { return QApplication::focusWidget() == field(); });
        return column;
    }
    QLineEdit *field() const { return column->header()->searchField()->lineEdit(); }
    StoreProductInfinitePaginationSearchCubit *searchCubit() const {
        return dynamic_cast<StoreProductInfinitePaginationSearchCubit *>(
            TouchSaleProviders::of(column)->holder(TouchSaleProviders::Slot::storeProductSearch));
    }
    QuickSaleCategoryCubit *quickSaleCubit() const {
        return dynamic_cast<QuickSaleCategoryCubit *>(
            TouchSaleProviders::of(column)->holder(TouchSaleProviders::Slot::quickSaleCategory));
    }
    QuickSaleCategoryListWidget *grid() const { return column->quickSale()->list(); }
    bool waitForGrid(const QString &categoryName) {
        return QTest::qWaitFor([&] {
            const auto &c = quickSaleCubit()->state().category;
            return c.isComplete() && c.value().name == categoryName && grid();
        }) && (settle(), true);
    }
    void submit(const QString &text) {
        field()->setFocus();
        typeText(input(), text);
        keyTap(input(), Qt::Key_Return);
    }
    QList<GlobalListItem *> resultRows() const {
        return column->results()->findChildren<GlobalListItem *>("touchProductRow");
    }
    QList<devbackend::BackendRequest> productSearches() const { return requestsTo("POST", "/products/search"); }
    static Json bodyOf(const devbackend::BackendRequest &r) { return Json::parse(r.body.toStdString()); }
    // The demo product of a code, renamed to another item code.
    devbackend::DemoProduct &recode(const QString &code, const QString &sku) {
        devbackend::DemoProduct &p = demoProduct(backend.tenant().productByCode(code)->record.productUid);
        p.record.sku = sku;
        return p;
    }
    devbackend::DemoCategory &category(const QString &uid) {
        for (devbackend::DemoCategory &c : backend.tenant().categories)
            if (c.uid == uid) return c;
        throw std::logic_error("no such category");
    }
    QList<devbackend::BackendRequest> categoryReads() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "GET" && r.path.contains("/categories")) out << r;
        return out;
    }

    ProductsView *column = nullptr;
};

TEST_F(TouchProductsTest, AQuantityBeforeTheAsteriskAddsThatManyOfTheOneExactMatch) {
    recode(scanCode, "ABC123");
    ASSERT_NE(showTouch(), nullptr);
    ASSERT_TRUE(waitForGrid("Favourites"));
    saveScreenshot(window.get(), "touch_products_quick_sale_grid");
    backend.server().clearRequests();

    submit("3*ABC123");
    ASSERT_TRUE(waitForItemPosts(1));
    const auto searches = productSearches();
    ASSERT_EQ(searches.size(), 1);
    EXPECT_TRUE(searches[0].path.endsWith("/tenants/" + backend.script().tenantUid + "/stores/" +
                                          backend.script().storeUid + "/products/search"));
    const QUrlQuery query(searches[0].query);
    EXPECT_EQ(query.queryItemValue("pageNumber"), "1");
    EXPECT_EQ(query.queryItemValue("pageSize"), "1");
    EXPECT_EQ(query.queryItemValue("sortBy"), "name");
    const Json body = bodyOf(searches[0]);
    EXPECT_EQ(body["query"], "ABC123");
    EXPECT_EQ(body["exactMatch"], true);
    EXPECT_EQ(body["hideVariants"], false);
    EXPECT_EQ(itemPosts()[0]["quantityOrdered"], 300);
    settle();
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(column->shownBody(), column->quickSale());
    EXPECT_EQ(column->header()->showDetailsSwitch(), nullptr);
}

TEST_F(TouchProductsTest, WithoutAddingExactMatchesTheMatchesAreListedAndAChosenOneGoesWithOneUnit) {
    devbackend::DemoProduct &p = recode(scanCode, "ABC123");
    const QString uid = p.record.productUid;
    ASSERT_NE(showTouch(), nullptr);
    clickOn(column->header()->addExactMatchBox());
    ASSERT_FALSE(column->addExactMatch());
    field()->setFocus();
    backend.server().clearRequests();

    submit("3*ABC123");
    ASSERT_TRUE(QTest::qWaitFor([&] { return searchCubit()->latestSearchRun()->query == "abc123"; }));
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultRows().size() == 1; }));
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(column->shownBody(), column->results());
    EXPECT_NE(column->header()->showDetailsSwitch(), nullptr);
    EXPECT_TRUE(column->header()->addExactMatchBox()->isVisible());
    EXPECT_TRUE(itemPosts().isEmpty());
    settle();
    saveScreenshot(window.get(), "touch_products_results");

    // Add of the row: one unit, not the typed three.
    GlobalListItem *row = resultRows().first();
    EXPECT_EQ(row->property("productUid").toString(), uid);
    QWidget *add = nullptr;
    for (GlobalListItemActionWidget *action : row->actionWidgets())
        if (action->args().label == "Add") add = action->button();
    ASSERT_NE(add, nullptr);
    clickOn(add);
    ASSERT_TRUE(waitForItemPosts(1));
    EXPECT_EQ(itemPosts()[0]["quantityOrdered"], 100);
}

TEST_F(TouchProductsTest, TwoExactMatchesAreListedAndNeitherIsAdded) {
    recode(scanCode, "DUO");
    recode("COF-001", "DUO");
    ASSERT_NE(showTouch(), nullptr);
    backend.server().clearRequests();
    // Entered at once, as a scan would: no typed search of its own starts.
    field()->setFocus();
    field()->setText("DUO");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searchCubit()->latestSearchRun() && searchCubit()->latestSearchRun()->query == "duo"; }));
    clock.advance(200);
    QTest::qWaitFor([&] { return resultRows().size() == 2; });
    EXPECT_EQ(resultRows().size(), 2);
    EXPECT_EQ(searchCubit()->state().totalCount, 2);
    EXPECT_TRUE(itemPosts().isEmpty());
}

TEST_F(TouchProductsTest, AFailedLookupShowsItsErrorAndAddsNothing) {
    ASSERT_NE(showTouch(), nullptr);
    backend.failNext("POST", "/tenants/{t}/stores/{s}/products/search", 500, "ErrSearchDown", "Search is down");
    submit(scanCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Search is down"; }));
    settle();
    EXPECT_EQ(field()->text(), "");
    EXPECT_TRUE(searchCubit()->state().searchText.isEmpty());
    EXPECT_TRUE(itemPosts().isEmpty());
}

TEST_F(TouchProductsTest, ACustomerCardSetsTheCustomerAndSearchesNoProduct) {
    api::CustomerResponseSchema &carded = backend.tenant().customers.first();
    carded.customerNumber = "12";
    const QString uid = carded.customerUid;
    ASSERT_NE(showTouch(), nullptr);
    backend.server().clearRequests();
    submit("cust#12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().order.data && sale().state().order.data->customerUid == uid; }));
    settle();
    EXPECT_TRUE(productSearches().isEmpty());
    EXPECT_EQ(field()->text(), "");
}

TEST_F(TouchProductsTest, OneTypedCharacterKeepsTheGridAndASecondListsResults) {
    ASSERT_NE(showTouch(), nullptr);
    typeText(input(), "c");
    clock.advance(200);
    settle();
    EXPECT_EQ(column->shownBody(), column->quickSale());
    EXPECT_EQ(column->header()->showDetailsSwitch(), nullptr);
    typeText(input(), "o");
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !resultRows().isEmpty(); }));
    EXPECT_EQ(column->shownBody(), column->results());
    EXPECT_NE(column->header()->showDetailsSwitch(), nullptr);

    // A reset from outside empties a field that still holds the searched text.
    searchCubit()->onSearchCleared();
    settle();
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(column->shownBody(), column->quickSale());
    // One that differs in letter case is left alone.
    typeText(input(), "CO");
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searchCubit()->state().searchText == "co"; }));
    searchCubit()->onSearchCleared();
    settle();
    EXPECT_EQ(field()->text(), "CO");
}

TEST_F(TouchProductsTest, QuickSaleSortsByCodeUnitsAndBackLeadsAboveTheStoresRoot) {
    backend.tenant().categories << devbackend::DemoCategory{"cat-apple", "apple", {}, "dev-category-favourites"}
                                << devbackend::DemoCategory{"cat-zebra", "Zebra", {}, "dev-category-favourites"}
                                << devbackend::DemoCategory{"cat-top", "Top", {}, ""};
    category("dev-category-favourites").parentUid = "cat-top";
    ASSERT_NE(showTouch(), nullptr);
    ASSERT_TRUE(waitForGrid("Favourites"));
    QStringList order;
    for (GlobalWrapItem *tile : grid()->tiles()) order << tile->property("categoryUid").toString();
    EXPECT_EQ(order, (QStringList{"dev-category-barista", "dev-category-breakfast", "cat-zebra", "cat-apple"}));

    ASSERT_NE(grid()->backButton(), nullptr);
    clickOn(grid()->backButton());
    ASSERT_TRUE(waitForGrid("Top"));
    EXPECT_EQ(grid()->backButton(), nullptr);
    ASSERT_EQ(grid()->tiles().size(), 1);
    EXPECT_EQ(grid()->tiles()[0]->property("categoryUid").toString(), "dev-category-favourites");

    // A category without children or products.
    quickSaleCubit()->onCategorySelected({.categoryUid = "cat-apple", .name = "apple"});
    ASSERT_TRUE(waitForGrid("apple"));
    ASSERT_NE(grid()->emptyText(), nullptr);
    EXPECT_EQ(grid()->emptyText()->text(), "No products");
}

TEST_F(TouchProductsTest, AStoreWithoutQuickSaleCategoryReadsNothingAndSaysSo) {
    changeSettings([](DeviceInfo &info) { info.storeInfo.quicksaleCategoryUid.clear(); });
    backend.server().clearRequests();
    ASSERT_NE(showTouch(), nullptr);
    settle();
    auto *text = qobject_cast<QLabel *>(column->quickSale()->shown());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Category for quick sale / PLU is not set for this store");
    EXPECT_TRUE(categoryReads().isEmpty());
}

TEST_F(TouchProductsTest, OnlyTheNewestNavigationShowsWhenAnOlderAnswerArrivesLast) {
    ASSERT_NE(showTouch(), nullptr);
    ASSERT_TRUE(waitForGrid("Favourites"));
    devbackend::HeldAnswer first = backend.holdNext("GET", "/tenants/{t}/categories/dev-category-barista");
    quickSaleCubit()->onCategorySelected({.categoryUid = "dev-category-barista", .name = "Barista"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }));
    quickSaleCubit()->onCategorySelected({.categoryUid = "dev-category-breakfast", .name = "Breakfast"});
    ASSERT_TRUE(waitForGrid("Breakfast"));
    first.release();
    EXPECT_FALSE(QTest::qWaitFor([&] { return quickSaleCubit()->state().category.value().name != "Breakfast"; }, 300));
}

TEST_F(TouchProductsTest, AProductTileAddsOneUnitAndItsInfoIconOpensTheInformationInTheSale) {
    ASSERT_NE(showTouch(), nullptr);
    ASSERT_TRUE(waitForGrid("Favourites"));
    clickOn(grid()->tiles()[0]);
    ASSERT_TRUE(waitForGrid("Barista"));
    GlobalWrapItem *product = nullptr;
    const QString espresso = backend.tenant().productByCode("COF-002")->record.productUid;
    for (GlobalWrapItem *tile : grid()->tiles())
        if (tile->property("productUid").toString() == espresso) product = tile;
    ASSERT_NE(product, nullptr);
    ASSERT_NE(product->optionButton(), nullptr);
    clickOn(product->optionButton());
    settle();
    EXPECT_EQ(products.infoInSaleContext, (QList<bool>{true}));
    EXPECT_TRUE(itemPosts().isEmpty());
    clickOn(product);
    ASSERT_TRUE(waitForItemPosts(1));
    EXPECT_EQ(itemPosts()[0]["quantityOrdered"], 100);
}

TEST_F(TouchProductsTest, AFailedCategoryRetriesFromTheRoot) {
    ASSERT_NE(showTouch(), nullptr);
    ASSERT_TRUE(waitForGrid("Favourites"));
    backend.failNext("GET", "/tenants/{t}/categories/dev-category-barista", 500, "ErrDown", "Categories are down");
    clickOn(grid()->tiles()[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quickSaleCubit()->state().category.isError(); }));
    settle();
    auto *error = qobject_cast<GlobalErrorWidget *>(column->quickSale()->shown());
    ASSERT_NE(error, nullptr);
    ASSERT_FALSE(error->buttons().isEmpty());
    backend.server().clearRequests();
    clickOn(error->buttons()[0]);
    ASSERT_TRUE(waitForGrid("Favourites"));
    ASSERT_EQ(categoryReads().size(), 1);
    EXPECT_TRUE(categoryReads()[0].path.endsWith("/categories/dev-category-favourites"));
    EXPECT_EQ(QUrlQuery(categoryReads()[0].query).queryItemValue("storeUid"), backend.script().storeUid);
}

// The product group browser over groups of the test's own: ABC with a child, Cables and Dials
// without, Dials holding 45 products.
class ProductGroupBrowserTest : public TouchProductsTest {
protected:
    void SetUp() override {
        TouchProductsTest::SetUp();
        auto &groups = backend.tenant().groups;
        groups.clear();
        const auto add = [&](QString uid, QString name, QString parent, bool children) {
            api::ProductGroupResponseSchema g;
            g.productGroupUid = std::move(uid);
            g.name = std::move(name);
            g.parentUid = std::move(parent);
            g.hasChildren = children;
            groups << g;
        };
        add("g-cables", "Cables", "", false);
        add("g-abc", "ABC", "", true);
        add("g-dials", "Dials", "g-abc", false);
        add("g-empty", "Empty", "", false);
        const devbackend::DemoProduct model = *backend.tenant().productByCode(scanCode);
        for (int i = 0; i < 45; ++i) {
            devbackend::DemoProduct p = model;
            p.record.productUid = QStringLiteral("dial-%1").arg(i, 2, 10, QChar(u'0'));
            p.record.sku = QStringLiteral("DIAL-%1").arg(i, 2, 10, QChar(u'0'));
            p.record.name = QStringLiteral("Dial %1").arg(i, 2, 10, QChar(u'0'));
            p.record.gtins.clear();
            p.record.productGroupUid = "g-dials";
            backend.tenant().products << p;
        }
        demoProduct(model.record.productUid).record.productGroupUid = "g-cables";
    }

    ProductGroupBrowserDialog *openBrowser() {
        if (!showTouch()) return nullptr;
        backend.server().clearRequests();
        clickOn(column->header()->browseButton());
        Route *route = waitForRoute(ProductGroupBrowserDialog::routeName);
        browser = route ? route->content()->findChild<ProductGroupBrowserDialog *>() : nullptr;
        if (!browser && route) browser = qobject_cast<ProductGroupBrowserDialog *>(route->content());
        if (browser)
            QTest::qWaitFor([&] { return cubit()->state().groups.isComplete() && view()->browse(); });
        return browser;
    }
    ProductGroupBrowserView *view() const { return browser->view(); }
    ProductGroupBrowserCubit *cubit() const { return browser->cubit(); }
    QLineEdit *groupField() const { return view()->searchField()->lineEdit(); }
    static QStringList uidsOf(const QList<GlobalWrapItem *> &tiles, const char *property) {
        QStringList out;
        for (GlobalWrapItem *t : tiles) out << t->property(property).toString();
        return out;
    }
    QList<devbackend::BackendRequest> groupProductSearches() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : productSearches())
            if (bodyOf(r).contains("productGroupUids")) out << r;
        return out;
    }
    bool browserOpen() const {
        return host->topRoute() && host->topRoute()->isPending() &&
               host->topRoute()->name() == ProductGroupBrowserDialog::routeName;
    }

    ProductGroupBrowserDialog *browser = nullptr;
};

TEST_F(ProductGroupBrowserTest, TheSearchListsMatchingGroupsByName200msAfterTheLastKey) {
    ASSERT_NE(openBrowser(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), groupField());
    EXPECT_EQ(uidsOf(view()->browse()->tiles(), "productGroupUid"), (QStringList{"g-abc", "g-cables", "g-empty"}));
    saveScreenshot(window.get(), "product_group_browser_top");
    // Read once, page by page.
    ASSERT_EQ(requestsTo("GET", "/product-groups").size(), 1);
    EXPECT_EQ(QUrlQuery(requestsTo("GET", "/product-groups")[0].query).queryItemValue("pageSize"), "500");

    typeText(input(), " a");
    clock.advance(150);
    typeText(input(), "b ");
    clock.advance(199);
    settle();
    ASSERT_NE(view()->searchResults(), nullptr);
    EXPECT_TRUE(view()->searchResults()->tiles().isEmpty());
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->searchResults() && view()->searchResults()->tiles().size() == 2; }));
    EXPECT_EQ(uidsOf(view()->searchResults()->tiles(), "productGroupUid"), (QStringList{"g-abc", "g-cables"}));
    settle();
    saveScreenshot(window.get(), "product_group_browser_search");

    // Choosing a result jumps there and ends the search, the field too.
    clickOn(view()->searchResults()->tiles()[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->browse() && cubit()->state().currentGroupUid == "g-abc"; }));
    EXPECT_EQ(groupField()->text(), "");
    EXPECT_EQ(uidsOf(view()->browse()->tiles(), "productGroupUid"), (QStringList{"g-dials"}));
    EXPECT_TRUE(groupProductSearches().isEmpty());
}

TEST_F(ProductGroupBrowserTest, OnlyBlanksKeepTheBrowseAreaAndEmptyTheField) {
    ASSERT_NE(openBrowser(), nullptr);
    typeText(input(), "   ");
    settle();
    EXPECT_NE(view()->browse(), nullptr);
    EXPECT_EQ(groupField()->text(), "");
    EXPECT_EQ(cubit()->state().searchText, "");
}

TEST_F(ProductGroupBrowserTest, AGroupWithoutChildrenReadsItsProducts40APageAndMoreNearTheEnd) {
    ASSERT_NE(openBrowser(), nullptr);
    cubit()->onNavigateToGroup("g-abc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->browse() && view()->browse()->tiles().size() == 1; }));
    settle();
    clickOn(view()->browse()->tiles()[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->browse() && view()->browse()->productTiles().size() == 40; }));
    const auto first = groupProductSearches();
    ASSERT_EQ(first.size(), 1);
    const Json body = bodyOf(first[0]);
    int filled = 0;
    for (auto it = body.begin(); it != body.end(); ++it)
        if (!(it->is_array() && it->empty())) ++filled;
    EXPECT_EQ(filled, 1) << body.dump();
    EXPECT_EQ(body["productGroupUids"], Json::array({"g-dials"}));
    EXPECT_EQ(QUrlQuery(first[0].query).queryItemValue("pageSize"), "40");
    EXPECT_EQ(QUrlQuery(first[0].query).queryItemValue("pageNumber"), "1");
    EXPECT_EQ(QUrlQuery(first[0].query).queryItemValue("sortBy"), "name");
    // Breadcrumbs of the path, and the first product focused.
    ASSERT_NE(view()->browse()->breadcrumbs(), nullptr);
    EXPECT_EQ(view()->browse()->breadcrumbs()->steps().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view()->browse()->productTiles()[0]; }));
    settle();
    saveScreenshot(window.get(), "product_group_browser_group_products");

    QScrollBar *bar = view()->browse()->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), ProductGroupBrowserView::loadMoreDistance);
    bar->setValue(bar->maximum() - ProductGroupBrowserView::loadMoreDistance - 1);
    settle();
    EXPECT_EQ(groupProductSearches().size(), 1);
    bar->setValue(bar->maximum() - ProductGroupBrowserView::loadMoreDistance);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->browse()->productTiles().size() == 45; }));
    ASSERT_EQ(groupProductSearches().size(), 2);
    EXPECT_EQ(QUrlQuery(groupProductSearches()[1].query).queryItemValue("pageNumber"), "2");
    EXPECT_FALSE(cubit()->state().hasMoreProducts);
    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(groupProductSearches().size(), 2);
}

TEST_F(ProductGroupBrowserTest, AnEmptyGroupSaysNoProductsAndAPageForAGroupLeftIsDropped) {
    ASSERT_NE(openBrowser(), nullptr);
    cubit()->onNavigateToGroup("g-empty");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->browse() && view()->browse()->noProductsText(); }));
    EXPECT_EQ(view()->browse()->noProductsText()->text(), "No products");

    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/products/search");
    cubit()->onNavigateToGroup("g-cables");
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }));
    EXPECT_TRUE(view()->browse()->showsWorking());
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(cubit()->state().currentGroupUid.has_value());
    held.release();
    EXPECT_FALSE(QTest::qWaitFor([&] { return !cubit()->state().products.isIdle(); }, 300));
    EXPECT_TRUE(view()->browse()->productTiles().isEmpty());
}

TEST_F(ProductGroupBrowserTest, EscapeClearsTheSearchThenGoesUpThenCloses) {
    ASSERT_NE(openBrowser(), nullptr);
    cubit()->onNavigateToGroup("g-abc");
    settle();
    cubit()->onNavigateToGroup("g-dials");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit()->state().products.isComplete(); }));
    settle();
    groupField()->setFocus();
    typeText(input(), "ca");
    clock.advance(200);
    settle();
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(groupField()->text(), "");
    EXPECT_EQ(cubit()->state().currentGroupUid, "g-dials");
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(cubit()->state().currentGroupUid, "g-abc");
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(cubit()->state().currentGroupUid.has_value());
    EXPECT_TRUE(browserOpen());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browserOpen(); }));
}

TEST_F(ProductGroupBrowserTest, AnAddedProductClosesTheDialog) {
    ASSERT_NE(openBrowser(), nullptr);
    cubit()->onNavigateToGroup("g-cables");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->browse() && view()->browse()->productTiles().size() == 1; }));
    settle();
    GlobalWrapItem *tile = view()->browse()->productTiles()[0];
    clickOn(tile->optionButton());
    settle();
    EXPECT_EQ(products.infoInSaleContext, (QList<bool>{true}));
    EXPECT_TRUE(browserOpen());
    clickOn(view()->browse()->productTiles()[0]);
    ASSERT_TRUE(waitForItemPosts(1));
    EXPECT_EQ(itemPosts()[0]["quantityOrdered"], 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browserOpen(); }));
}

TEST_F(ProductGroupBrowserTest, ACycleOfParentsShowsAFinitePath) {
    auto &groups = backend.tenant().groups;
    for (auto &g : groups)
        if (g.productGroupUid == "g-abc") g.parentUid = "g-dials";
    for (auto &g : groups)
        if (g.productGroupUid == "g-dials") g.hasChildren = true;
    ASSERT_NE(openBrowser(), nullptr);
    cubit()->onNavigateToGroup("g-abc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->browse() && view()->browse()->breadcrumbs(); }));
    EXPECT_EQ(view()->browse()->breadcrumbs()->steps().size(), 2);
}

} // namespace
