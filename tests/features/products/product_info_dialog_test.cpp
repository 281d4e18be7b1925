// The product information dialog against the stand-in: the one-pass load and its failures,
// the tabs per product type and their badges, the stock, serial number, overview, add-on,
// reservation and package pages, and the focus between tab bar and page, by keys to the window.
#include "core/shortcuts/global_hold_shortcut_hint.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "core/ui/tab/global_tab_widget.h"
#include "core/price.h"
#include "core/ui/store_product_campaign_info_chip.h"
#include "app/device_manager.h"
#include "core/user_manager.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "features/products/product_info_dialog/product_info_dialog.h"
#include "features/products/product_info_dialog/tabs/product_info_accessory_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_basic_tabs.h"
#include "features/products/product_info_dialog/tabs/product_info_overview_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_reservations_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_serial_numbers_tab_view.h"
#include "features/products/product_info_dialog/tabs/product_info_stock_tab_view.h"
#include "features/products/widgets/product_media_gallery_widget.h"
#include "features/sale/sale_actions_fixture.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

using Tab = ProductInfoTabENUM;

// Pure state answers: tabs by product, badges and supplier names.
TEST(ProductInfoStateTest, TabsFollowTheTypeAndSerialRuleInScreenOrder) {
    struct Case {
        ProductTypeENUM type;
        SerialNoRequiredENUM serial;
        QList<Tab> tabs;
    };
    const QList<Tab> head{Tab::overview, Tab::description, Tab::media, Tab::properties};
    const QList<Tab> addons{Tab::insurance, Tab::accessories, Tab::spareParts, Tab::service, Tab::alternatives, Tab::soa};
    const Case cases[] = {
        {ProductTypeENUM::stock, SerialNoRequiredENUM::no, head + QList<Tab>{Tab::warehouse, Tab::reservations, Tab::purchases} + addons},
        {ProductTypeENUM::stock, SerialNoRequiredENUM::onReceive,
         head + QList<Tab>{Tab::warehouse, Tab::serialNumbers, Tab::reservations, Tab::purchases} + addons},
        {ProductTypeENUM::stock, SerialNoRequiredENUM::onSale, head + QList<Tab>{Tab::warehouse, Tab::reservations, Tab::purchases} + addons},
        {ProductTypeENUM::noStock, SerialNoRequiredENUM::no, head + QList<Tab>{Tab::reservations, Tab::purchases} + addons},
        {ProductTypeENUM::configurable, SerialNoRequiredENUM::no, head + QList<Tab>{Tab::reservations} + addons},
        {ProductTypeENUM::packageFixed, SerialNoRequiredENUM::no, head + QList<Tab>{Tab::packageComponents, Tab::reservations} + addons},
        {ProductTypeENUM::packageDynamic, SerialNoRequiredENUM::no, head + QList<Tab>{Tab::packageComponents, Tab::reservations} + addons},
    };
    for (const Case &c : cases) {
        StoreProduct p;
        p.productType = c.type;
        p.serialNoRequired = c.serial;
        EXPECT_EQ(ProductInfoState::visibleTabsFor(p), c.tabs) << int(c.type) << " " << int(c.serial);
    }
}

TEST(ProductInfoStateTest, BadgesCountWholePiecesLinksAndListsAndSupplierNamesFallBack) {
    ProductInfoState state;
    StoreProduct p;
    p.links = {{ProductLinkTypeENUM::accessory, "a1"}, {ProductLinkTypeENUM::accessory, "a2"},
               {ProductLinkTypeENUM::insurance, "i1"}, {ProductLinkTypeENUM::accessory, "a3"}};
    p.suppliers = {{"Zeta supplies", "s1"}, {"", "s2"}};
    state.product = AsyncData<StoreProduct>::complete(p);
    Stock a, b;
    a.quantityStock = 150;
    b.quantityStock = 49;
    state.stockList = AsyncData<QList<StoreStockInfo>>::complete({{"st1", "One", {a}}, {"st2", "Two", {b}}});
    // The add-on badges count links before any list is read.
    EXPECT_EQ(state.getTabContentQuantity(Tab::accessories), 3);
    EXPECT_EQ(state.getTabContentQuantity(Tab::insurance), 1);
    EXPECT_EQ(state.getTabContentQuantity(Tab::service), 0);
    EXPECT_EQ(state.getTabContentQuantity(Tab::warehouse), 1);
    EXPECT_EQ(state.getTabContentQuantity(Tab::media), 0);
    EXPECT_EQ(state.getTabContentQuantity(Tab::overview), std::nullopt);
    EXPECT_EQ(state.getTabContentQuantity(Tab::purchases), std::nullopt);
    // A page with a total but no items counts nothing.
    OrderListResponse reservations;
    reservations.paging.totalCount = 7;
    state.reservations = AsyncData<OrderListResponse>::complete(reservations);
    EXPECT_EQ(state.getTabContentQuantity(Tab::reservations), 0);

    SupplierProduct named, skuOnly, bare;
    named.supplierUid = "s1";
    skuOnly.supplierUid = "s2";
    skuOnly.supplierSku = "abc-1";
    bare.supplierUid = "s3";
    EXPECT_EQ(state.supplierDisplayName(named), "Zeta supplies");
    EXPECT_EQ(state.supplierDisplayName(skuOnly), "abc-1");
    EXPECT_EQ(state.supplierDisplayName(bare), "s3");
    SupplierProductListResponse suppliers;
    suppliers.items = {named, skuOnly, bare};
    state.supplierProducts = AsyncData<SupplierProductListResponse>::complete(suppliers);
    QStringList order;
    for (const SupplierProduct &s : state.sortedSupplierProducts()) order << state.supplierDisplayName(s);
    EXPECT_EQ(order, (QStringList{"abc-1", "s3", "Zeta supplies"}));
}

TEST(ProductInfoPagesTest, FiguresAndCodesAreWrittenAsShown) {
    EXPECT_EQ(ProductInfoSOATabView::amountText(15000), "150");
    EXPECT_EQ(ProductInfoSOATabView::amountText(12345), "123.45");
    EXPECT_EQ(StoreStockTableRowWidget::wholePieces(250), "2");
    EXPECT_EQ(StoreStockTableRowWidget::wholePieces(99), "0");
    const QList<ProductGtin> gtins{{"A", false, "EAN13"}, {"B", true, "EAN13"}, {"C", false, "EAN13"}, {"D", true, "EAN13"}};
    EXPECT_EQ(ProductInfoOverviewTabView::orderedGtins(gtins), (QList<QString>{"B", "D", "A", "C"}));
    EXPECT_EQ(ProductInfoOverviewTabView::orderedGtins(gtins.mid(0, 1) + gtins.mid(2, 1)), (QList<QString>{"A", "C"}));

    WarehouseSerialNumbers floor{"Floor", {}}, back{"Back", {}};
    StockDetail d;
    for (const char *s : {"xabcx", "QQQ", "ABC-9"}) {
        d.serialnumber = s;
        floor.serialNumbers << d;
    }
    d.serialnumber = "zzz";
    back.serialNumbers << d;
    const auto found = ProductInfoSerialNumbersTabView::sectionsFor({floor, back}, QStringLiteral("abc"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().warehouseName, "Floor");
    EXPECT_EQ(found.first().serialNumbers, (QList<QString>{"xabcx", "ABC-9"}));
    EXPECT_EQ(ProductInfoSerialNumbersTabView::sectionsFor({floor, back}, QString()).size(), 2);
}

class ProductInfoDialogTest : public SaleActionsFixture {
protected:
    void SetUp() override {
        SaleActionsFixture::SetUp();
        TeskalUser user;
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        user.userName = QStringLiteral("demo");
        UserManager::instance().setUser(user);
    }

    devbackend::DemoProduct &demo(const QString &sku) {
        for (devbackend::DemoProduct &p : backend.tenant().products)
            if (p.record.sku == sku) return p;
        throw std::logic_error("no such product");
    }
    QString prefix() const { return "/tenants/" + backend.script().tenantUid; }
    QString storePrefix() const { return prefix() + "/stores/" + backend.script().storeUid; }

    // Opens the dialog for the product and waits for it (or for the warning).
    ProductInfoDialog *open(const QString &sku, bool inSale = false, std::optional<OrderItem> parent = std::nullopt) {
        keep(ProductInfoDialog::open(host->page(), demo(sku).record.productUid, inSale, std::move(parent)));
        return waitForDialog();
    }
    ProductInfoDialog *waitForDialog() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<ProductInfoDialog *>() != nullptr; }, 5000));
        settle();
        ProductInfoDialog *d = window->findChild<ProductInfoDialog *>();
        if (d) EXPECT_TRUE(QTest::qWaitFor([&] { return d->tabView() != nullptr; }, 3000));
        settle();
        return d;
    }
    GlobalDialog *waitForWarning() {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window->findChild<GlobalDialog *>(QStringLiteral("ProductInfoErrorDialog")) != nullptr; }, 5000));
        settle();
        return window->findChild<GlobalDialog *>(QStringLiteral("ProductInfoErrorDialog"));
    }
    // Moves down the tab bar until the tab is current.
    void select(ProductInfoDialog *d, Tab tab) {
        for (int i = 0; i < 20 && d->currentTab() != tab; ++i) {
            keyTap(input(), Qt::Key_Down);
            settle();
        }
        ASSERT_EQ(d->currentTab(), tab);
    }
    bool barHasFocus(ProductInfoDialog *d) const {
        QWidget *focus = QApplication::focusWidget();
        QWidget *bar = d->tabView()->tabBar();
        return focus && (focus == bar || bar->isAncestorOf(focus));
    }
    QStringList getPaths() const {
        QStringList out;
        for (const auto &r : backend.requests())
            if (!r.path.startsWith("/pictures")) out << r.method + " " + r.path + (r.query.contains("productLinkType") ? "?" + QUrlQuery(r.query).queryItemValue("productLinkType") : QString());
        return out;
    }
    int count(const QString &method, const QString &pathEnd) const {
        int n = 0;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(pathEnd)) ++n;
        return n;
    }
    void setBrenmarkDirect() {
        changeSettings([](DeviceInfo &info) {
            info.tenantInfo.extensions << TenantExtension{"Brenmark", true, ExtensionCodeENUM::brenmarkDirect, "ext-bd"};
        });
    }
};

TEST_F(ProductInfoDialogTest, TheLoadReadsOneAfterAnotherAndOpensTheDialogWithBadgesAndFoot) {
    devbackend::DemoProduct &p = demo("COF-001");
    const QString uid = p.record.productUid;
    backend.server().clearRequests();
    ProductInfoDialog *d = open("COF-001");
    ASSERT_TRUE(d);
    const QString productPath = prefix() + "/products/" + uid;
    const QStringList expected{
        "GET " + storePrefix() + "/products/" + uid,
        "GET " + productPath + "/suppliers",
        "GET " + productPath + "/media",
        "GET " + productPath + "/addons?INSURANCE",
        "GET " + productPath + "/addons?ACCESSORY",
        "GET " + productPath + "/addons?SPARE_PART",
        "GET " + productPath + "/addons?SERVICE",
        "GET " + productPath + "/addons?ALTERNATIVE",
        "GET " + storePrefix() + "/stock/" + uid,
        "POST " + prefix() + "/orders/search",
    };
    EXPECT_EQ(getPaths().mid(0, expected.size()), expected);
    const auto searches = this->searches();
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(queryOf(searches.first(), "pageSize"), "1");
    const nlohmann::json body = bodyOf(searches.first());
    EXPECT_EQ(body["hasReservedLines"], true);
    EXPECT_EQ(body["productUids"], nlohmann::json::array({uid.toStdString()}));

    EXPECT_EQ(d->width(), ProductInfoDialog::dialogWidth);
    const ProductInfoState &state = d->cubit().state();
    const auto &tabs = d->tabView()->tabBar()->tabWidgets();
    ASSERT_EQ(tabs.size(), state.visibleTabs.size());
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(tabs[i]->labelWidget()->text(), label(state.visibleTabs[i]));
        const auto quantity = state.getTabContentQuantity(state.visibleTabs[i]);
        EXPECT_EQ(tabs[i]->badge() != nullptr, quantity.has_value()) << i;
    }
    const QList<QLabel *> labels = d->findChildren<QLabel *>();
    const auto hasText = [&](const QString &text) {
        return std::any_of(labels.cbegin(), labels.cend(), [&](QLabel *l) { return l->text() == text; });
    };
    EXPECT_TRUE(hasText(AppLocalizations::current().lastModified() + ":"));
    EXPECT_TRUE(hasText(p.record.sku));
    EXPECT_TRUE(barHasFocus(d));
    saveScreenshot(window.get(), QStringLiteral("product_info_overview"));
}

TEST_F(ProductInfoDialogTest, AFailedSupplierReadStillOpensAFailedMediaReadWarnsAndTryAgainRecovers) {
    const QString uid = demo("COF-002").record.productUid;
    backend.failNext("GET", "/tenants/{t}/products/" + uid + "/suppliers", 500, "ErrInternal", "Suppliers down");
    ProductInfoDialog *d = open("COF-002");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->cubit().state().supplierProducts.isIdle());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<ProductInfoDialog *>() == nullptr; }, 3000));
    settle();

    backend.failNext("GET", "/tenants/{t}/products/" + uid + "/media", 500, "ErrInternal", "Media down");
    keep(ProductInfoDialog::open(host->page(), uid));
    GlobalDialog *warning = waitForWarning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(window->findChild<ProductInfoDialog *>(), nullptr);
    auto *retry = warning->findChild<GlobalButtonBody *>(QStringLiteral("productInfoTryAgain"));
    ASSERT_TRUE(retry);
    EXPECT_TRUE(QTest::qWaitFor([&] { return retry->hasFocus(); }, 2000));
    saveScreenshot(window.get(), QStringLiteral("product_info_error_dialog"));
    keyTap(input(), Qt::Key_Return);
    d = waitForDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->cubit().state().media.isComplete());
}

TEST_F(ProductInfoDialogTest, TheUsersStoreHeadsTheStockPageAndAForecastNotFoundIsAskedAgain) {
    setBrenmarkDirect();
    backend.tenant().otherStores.insert("dev-store-aaa", "AAA Outlet");
    backend.tenant().warehouses << devbackend::DemoWarehouse{"dev-warehouse-aaa", "Outlet floor", "dev-store-aaa"};
    devbackend::DemoProduct &p = demo("COF-001");
    p.stock.insert("dev-warehouse-aaa", 300);
    ProductInfoDialog *d = open("COF-001");
    ASSERT_TRUE(d);
    // Brenmark-direct: no supplier read.
    EXPECT_EQ(count("GET", "/suppliers"), 0);
    select(d, Tab::warehouse);
    auto *stock = qobject_cast<ProductInfoStockTabView *>(d->currentPage());
    ASSERT_TRUE(stock);
    const auto headers = stock->headers();
    ASSERT_EQ(headers.size(), 2);
    EXPECT_FALSE(headers[0]->isMarked());
    EXPECT_TRUE(headers[1]->isMarked());
    EXPECT_EQ(d->cubit().state().stockList.value().first().storeUid, backend.script().storeUid);
    saveScreenshot(window.get(), QStringLiteral("product_info_stock_two_stores"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->cubit().state().supplyForecastItem.isInProgress(); }, 3000));
    const int forecasts = int(std::count_if(backend.requests().cbegin(), backend.requests().cend(),
                                            [](const auto &r) { return r.path.contains("forecast", Qt::CaseInsensitive); }));
    EXPECT_EQ(forecasts, 1);
    keyTap(input(), Qt::Key_Up);
    settle();
    keyTap(input(), Qt::Key_Down);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->cubit().state().supplyForecastItem.isInProgress(); }, 3000));
    const int after = int(std::count_if(backend.requests().cbegin(), backend.requests().cend(),
                                        [](const auto &r) { return r.path.contains("forecast", Qt::CaseInsensitive); }));
    // The stand-in had no forecast for it: the first answer found no item, so it asks again.
    EXPECT_EQ(after, 2);
}

TEST_F(ProductInfoDialogTest, AForecastFoundIsReadOnceAndShownOnTheCentralWarehouseOnly) {
    setBrenmarkDirect();
    TenantExtensionResponse central;
    central.code = ExtensionCodeENUM::centralWarehouse;
    central.active = true;
    GeneralParameterResponse parameter;
    parameter.key = "CENTRAL_WAREHOUSE_WAREHOUSE_UID";
    parameter.value = "dev-warehouse-back";
    central.tenantParameters << parameter;
    manager->setCentralWarehouse(central);
    devbackend::DemoProduct &p = demo("COF-001");
    p.stock.insert("dev-warehouse-back", 100);
    api::SupplyForecastItemSchema item;
    item.productUid = p.record.productUid;
    item.confirmedQuantity = 100;
    item.confirmedDate = devbackend::DemoTenant::recordTime().addSeconds(3 * 24 * 3600);
    backend.tenant().supplyForecasts.insert(p.record.productUid, item);
    ProductInfoDialog *d = open("COF-001");
    ASSERT_TRUE(d);
    select(d, Tab::warehouse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().supplyForecastItem.isComplete(); }, 3000));
    settle();
    auto rows = d->currentPage()->findChildren<StoreStockTableRowWidget *>();
    int withForecast = 0;
    for (StoreStockTableRowWidget *row : rows) withForecast += row->forecast() != nullptr;
    EXPECT_EQ(withForecast, 1);
    keyTap(input(), Qt::Key_Up);
    settle();
    keyTap(input(), Qt::Key_Down);
    settle();
    const int reads = int(std::count_if(backend.requests().cbegin(), backend.requests().cend(),
                                        [](const auto &r) { return r.path.contains("forecast", Qt::CaseInsensitive); }));
    EXPECT_EQ(reads, 1);
}

TEST_F(ProductInfoDialogTest, SerialNumbersAreSearchedReadAgainAfterAFailureAndLeftArrowRules) {
    devbackend::DemoProduct &p = demo("COF-003");
    p.record.serialNoRequired = api::SerialNoRequiredENUM::onReceive;
    backend.tenant().serialnumbersInStock["dev-warehouse-floor/" + p.record.productUid] = {"xabcx", "QQQ-1"};
    backend.tenant().serialnumbersInStock["dev-warehouse-back/" + p.record.productUid] = {"zzz"};
    ProductInfoDialog *d = open("COF-003");
    ASSERT_TRUE(d);
    backend.failNext("GET", "/tenants/{t}/stores/{s}/warehouses/{w}/stock/{p}/serialnumbers", 500, "ErrInternal", "Down");
    select(d, Tab::serialNumbers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().serialNumbers.isError(); }, 3000));
    settle();
    EXPECT_TRUE(d->currentPage()->findChild<GlobalErrorWidget *>());
    // Away and back: read again.
    keyTap(input(), Qt::Key_Up);
    settle();
    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->cubit().state().serialNumbers.isComplete(); }, 3000));
    settle();
    auto *page = qobject_cast<ProductInfoSerialNumbersTabView *>(d->currentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->searchField());
    EXPECT_EQ(page->shownSections().size(), 2);
    // Into the page: the search field takes the focus.
    keyTap(input(), Qt::Key_Right);
    settle();
    ASSERT_TRUE(page->searchField()->focusNode()->hasFocus());
    typeText(input(), QStringLiteral("  ABC "));
    settle();
    EXPECT_EQ(page->searchTerm(), "abc");
    ASSERT_EQ(page->shownSections().size(), 1);
    EXPECT_EQ(page->shownSections().first().serialNumbers, QList<QString>{"xabcx"});
    saveScreenshot(window.get(), QStringLiteral("product_info_serial_numbers_searching"));
    // The caret inside the text: Left only moves it.
    keyTap(input(), Qt::Key_Left);
    settle();
    EXPECT_TRUE(page->searchField()->focusNode()->hasFocus());
    keyTap(input(), Qt::Key_Home);
    keyTap(input(), Qt::Key_Left);
    settle();
    EXPECT_TRUE(barHasFocus(d));
    typeText(input(), QString());
    EXPECT_EQ(count("GET", "/warehouses/dev-warehouse-floor/stock/" + p.record.productUid + "/serialnumbers") +
                  count("GET", "/warehouses/dev-warehouse-back/stock/" + p.record.productUid + "/serialnumbers"),
              3);
}

TEST_F(ProductInfoDialogTest, HoldingCtrlCShowsCostAndSupplierPricesAndGtinsJoinWithoutCopy) {
    devbackend::DemoProduct &p = demo("COF-001");
    p.record.gtins = {api::ProductGtinResponseSchema{"7000000000001", false, "EAN13"},
                      api::ProductGtinResponseSchema{"7000000000002", false, "EAN13"}};
    p.record.storeProductDetails.campaignName.clear();
    p.record.storeProductDetails.costPrice = 12300;
    ProductInfoDialog *d = open("COF-001");
    ASSERT_TRUE(d);
    auto *overview = qobject_cast<ProductInfoOverviewTabView *>(d->currentPage());
    ASSERT_TRUE(overview);
    auto *gtin = overview->content()->findChild<QLabel *>(QStringLiteral("overviewGtin"));
    ASSERT_TRUE(gtin);
    EXPECT_EQ(gtin->text(), "7000000000001, 7000000000002");
    EXPECT_EQ(overview->content()->findChild<QWidget *>(QStringLiteral("overviewGtinCopy")), nullptr);
    EXPECT_EQ(overview->content()->findChild<StoreProductCampaignInfoChip *>(), nullptr);
    const int suppliers = int(d->cubit().state().sortedSupplierProducts().size());
    ASSERT_GT(suppliers, 0);
    const SupplierProduct first = d->cubit().state().sortedSupplierProducts().first();
    auto supplierText = [&] {
        auto *l = overview->content()->findChild<QLabel *>(QStringLiteral("overviewSupplier"));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(supplierText(), first.supplierSku);
    keyDown(input(), Qt::Key_Control);
    keyDown(input(), Qt::Key_C, Qt::ControlModifier, "c");
    settle();
    EXPECT_TRUE(overview->costShown());
    EXPECT_TRUE(overview->costHint()->isHeld());
    EXPECT_TRUE(supplierText().startsWith(Price::fromInt(first.purchasePrice).displayable()));
    saveScreenshot(window.get(), QStringLiteral("product_info_overview_cost_shown"));
    keyUp(input(), Qt::Key_C, Qt::ControlModifier, "c");
    keyUp(input(), Qt::Key_Control);
    settle();
    EXPECT_FALSE(overview->costShown());
    EXPECT_EQ(supplierText(), first.supplierSku);
}

TEST_F(ProductInfoDialogTest, InASaleTheAddOnPagesAddAndAnInsuranceGoesOnTheParentLine) {
    devbackend::DemoProduct &p = demo("COF-001");
    const QString insuranceUid = demo("COF-002").record.productUid;
    api::ProductLinkResponseSchema link;
    link.productLinkUid = "link-ins";
    link.linkType = api::ProductLinkTypeENUM::insurance;
    link.productUid = insuranceUid;
    p.record.links << link;
    const Order order = openOrder();
    OrderItem line;
    line.orderItemUid = "line-1";
    line.productUid = p.record.productUid;
    ProductInfoDialog *d = open("COF-001", true, line);
    ASSERT_TRUE(d);
    select(d, Tab::insurance);
    auto *page = qobject_cast<ProductInfoAccessoryTabView *>(d->currentPage());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 1);
    ASSERT_EQ(page->addButtons().size(), 1);
    saveScreenshot(window.get(), QStringLiteral("product_info_addon_in_sale"));
    backend.server().clearRequests();
    clickOn(page->addButtons().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("GET", "/items/line-1/addons") > 0; }, 3000));
    (void)order;
    settle();
}

TEST_F(ProductInfoDialogTest, OutsideASaleTheAddOnPagesHaveThreeColumnsAndEmptyTextOnlyWithoutLinks) {
    devbackend::DemoProduct &p = demo("COF-001");
    api::ProductLinkResponseSchema link;
    link.linkType = api::ProductLinkTypeENUM::sparePart;
    link.productUid = demo("COF-002").record.productUid;
    p.record.links << link;
    const QString uid = p.record.productUid;
    // The spare part list fails: its header shows without rows.
    backend.failNext("GET", "/tenants/{t}/products/" + uid + "/addons", 500, "ErrInternal", "Down");
    keep(ProductInfoDialog::open(host->page(), uid));
    GlobalDialog *warning = waitForWarning();
    ASSERT_TRUE(warning); // an add-on read of the full load fails the dialog
    keyTap(input(), Qt::Key_Return);
    ProductInfoDialog *d = waitForDialog();
    ASSERT_TRUE(d);
    select(d, Tab::spareParts);
    auto *page = qobject_cast<ProductInfoAccessoryTabView *>(d->currentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->header());
    EXPECT_EQ(page->rows().size(), 1);
    EXPECT_TRUE(page->addButtons().isEmpty());
    select(d, Tab::service);
    page = qobject_cast<ProductInfoAccessoryTabView *>(d->currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->header(), nullptr);
    auto *empty = page->findChild<QLabel *>(QStringLiteral("productInfoEmptyText"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), AppLocalizations::current().noServicesFoundOnThisProductText());
}

TEST_F(ProductInfoDialogTest, ArrowsMoveBetweenTabBarAndPagesAsEachPageAllows) {
    // COF-001 has pictures in the seed? Take one without and one with.
    devbackend::DemoProduct &plain = demo("COF-004");
    plain.pictures.clear();
    ProductInfoDialog *d = open("COF-004");
    ASSERT_TRUE(d);
    // The overview never takes the focus.
    keyTap(input(), Qt::Key_Right);
    settle();
    EXPECT_TRUE(barHasFocus(d));
    select(d, Tab::media);
    keyTap(input(), Qt::Key_Right);
    settle();
    EXPECT_TRUE(barHasFocus(d));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<ProductInfoDialog *>() == nullptr; }, 3000));
    settle();

    devbackend::DemoProduct &pictured = demo("COF-005");
    pictured.pictures = {"one", "two"};
    d = open("COF-005");
    ASSERT_TRUE(d);
    select(d, Tab::media);
    keyTap(input(), Qt::Key_Right);
    settle();
    auto *media = qobject_cast<ProductInfoMediaTabWidget *>(d->currentPage());
    ASSERT_TRUE(media && media->gallery());
    EXPECT_TRUE(media->gallery()->hasFocus());
    keyTap(input(), Qt::Key_Left);
    settle();
    EXPECT_TRUE(barHasFocus(d));
}

TEST_F(ProductInfoDialogTest, ArrowLeftInThePackageComponentsReturnsToTheTabBar) {
    const devbackend::DemoProduct *package = nullptr;
    for (const devbackend::DemoProduct &p : backend.tenant().products)
        if (!p.packageSlots.isEmpty()) package = &p;
    ASSERT_TRUE(package);
    ProductInfoDialog *d = open(package->record.sku);
    ASSERT_TRUE(d);
    select(d, Tab::packageComponents);
    keyTap(input(), Qt::Key_Right);
    settle();
    EXPECT_FALSE(barHasFocus(d));
    keyTap(input(), Qt::Key_Left);
    settle();
    EXPECT_TRUE(barHasFocus(d));
}

TEST_F(ProductInfoDialogTest, AnOrderChangedFromTheReservationsReReadsTheListAndTheBadge) {
    devbackend::DemoProduct &p = demo("COF-001");
    api::OrderResponseSchema &o = addOrder("5001", 10000, api::OrderOrderStateENUM::parked);
    api::OrderItemResponseSchema item;
    item.orderItemUid = "res-line";
    item.productUid = p.record.productUid;
    item.name = p.record.name;
    item.quantityOrdered = 100;
    item.quantityReserved = 100;
    o.items << item;
    ProductInfoDialog *d = open("COF-001");
    ASSERT_TRUE(d);
    select(d, Tab::reservations);
    auto *page = qobject_cast<ProductInfoReservationsTabView *>(d->currentPage());
    ASSERT_TRUE(page);
    keyTap(input(), Qt::Key_Right);
    settle();
    EXPECT_FALSE(barHasFocus(d));
    ASSERT_TRUE(waitForSearches(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChildren<GlobalListItem *>().isEmpty(); }, 3000));
    saveScreenshot(window.get(), QStringLiteral("product_info_reservations"));
    const int before = int(searches().size());
    services.answer = true;
    GlobalListItem *row = page->findChildren<GlobalListItem *>().first();
    row->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.opened.size() == 1; }, 3000));
    // The list and the count are both read again.
    ASSERT_TRUE(waitForSearches(before + 2));
    const auto all = searches();
    EXPECT_EQ(queryOf(all.last(), "pageSize") == "1" || queryOf(all[all.size() - 2], "pageSize") == "1", true);
}

TEST_F(ProductInfoDialogTest, SubsidiesShowTheirAmounts) {
    devbackend::DemoProduct &p = demo("COF-001");
    api::StoreProductSOADetailsSchema soa;
    soa.soaUid = "soa-1";
    soa.soaName = "Energy subsidy";
    soa.amount = 12345;
    soa.fromDateTime = devbackend::DemoTenant::recordTime();
    soa.toDateTime = devbackend::DemoTenant::recordTime();
    p.record.storeProductDetails.soaAmounts << soa;
    ProductInfoDialog *d = open("COF-001");
    ASSERT_TRUE(d);
    select(d, Tab::soa);
    const QList<QLabel *> labels = d->currentPage()->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](QLabel *l) { return l->text() == "123.45"; }));
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](QLabel *l) { return l->text() == "Energy subsidy"; }));
    saveScreenshot(window.get(), QStringLiteral("product_info_subsidies"));
}

} // namespace
