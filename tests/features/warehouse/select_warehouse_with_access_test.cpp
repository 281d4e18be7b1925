// The warehouse choice with access roles by keys against the stand-in: the reads it sends, the
// order and split of its tiles, the deliver-now box and its roles, a replaced read dropped, the
// supply forecast on the central warehouse, quantities and the no-stock hint, the no-stock form
// and the plain drop-down.
#include "api/gen/supply_forecast_item_schema.h"
#include "app/device_manager.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_estimated_date_to_store_widget.h"
#include "core/ui/global_list_tile_warehouse_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/warehouse/select_warehouse_with_access_cubit.h"
#include "features/warehouse/select_warehouse_with_access_dialog.h"
#include "features/warehouse/select_warehouse_with_access_dropdown.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

constexpr const char *productUid = "dev-product-cof-001";

class SelectWarehouseWithAccessTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        // The default warehouse's name sorts last.
        auto &warehouses = backend.tenant().warehouses;
        warehouses[0].name = QStringLiteral("Ø-lager");
        warehouses[1].name = QStringLiteral("A-lager");
        warehouses << devbackend::DemoWarehouse{QStringLiteral("dev-warehouse-mid"), QStringLiteral("M-lager"), {}};
        product().stock.insert(QStringLiteral("dev-warehouse-mid"), 0);
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.defaultWarehouseUid = QStringLiteral("dev-warehouse-floor");
        info.storeInfo.defaultReturnWarehouseUid = QStringLiteral("dev-warehouse-mid");
        runTask(manager->setDeviceInfo(info));
    }
    devbackend::DemoProduct &product() {
        for (devbackend::DemoProduct &p : backend.tenant().products)
            if (p.record.productUid == QString::fromLatin1(productUid)) return p;
        throw std::runtime_error("product");
    }
    void addOtherStoreWarehouse() {
        backend.tenant().warehouses
            << devbackend::DemoWarehouse{QStringLiteral("dev-warehouse-outlet"), QStringLiteral("Outlet lager"),
                                         QStringLiteral("dev-store-2")};
        product().stock.insert(QStringLiteral("dev-warehouse-outlet"), 400);
    }
    void setBrenmarkDirect(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf(
            [](const TenantExtension &e) { return e.code == ExtensionCodeENUM::brenmarkDirect; });
        if (on) info.tenantInfo.extensions << TenantExtension{"Direct", true, ExtensionCodeENUM::brenmarkDirect, "ext-bd"};
        runTask(manager->setDeviceInfo(info));
        TenantExtensionResponse central;
        GeneralParameterResponse p;
        p.key = QStringLiteral("CENTRAL_WAREHOUSE_WAREHOUSE_UID");
        p.value = QStringLiteral("dev-warehouse-back");
        central.tenantParameters << p;
        manager->setCentralWarehouse(central);
    }
    static SelectWarehouseWithAccessDialogArgs saleArgs(bool isReturn = false) {
        SelectWarehouseWithAccessDialogArgs a;
        a.accessRole = isReturn ? WarehouseAccessRoleENUM::return_ : WarehouseAccessRoleENUM::deliver;
        a.isNow = true;
        a.isReturn = isReturn;
        a.productUid = QString::fromLatin1(productUid);
        a.storeUid = QStringLiteral("dev-store-1");
        a.subtitle = QStringLiteral("Only 2 in the default warehouse");
        return a;
    }
    static QCoro::Task<> openDialog(QWidget *from, SelectWarehouseWithAccessDialogArgs args,
                                    std::shared_ptr<std::optional<std::optional<SelectWarehouseResult>>> into) {
        *into = co_await SelectWarehouseWithAccessDialog::open(from, std::move(args));
    }
    SelectWarehouseWithAccessDialog *open(SelectWarehouseWithAccessDialogArgs args) {
        task = openDialog(host->page(), std::move(args), answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<SelectWarehouseWithAccessDialog *>() != nullptr; }, 3000));
        return window->findChild<SelectWarehouseWithAccessDialog *>();
    }
    static bool loaded(SelectWarehouseWithAccessDialog *d) {
        return d->cubit().state().warehouseStockListDeviceStore.isComplete() && !d->tiles().isEmpty();
    }
    static QStringList tileTitles(SelectWarehouseWithAccessDialog *d) {
        QStringList out;
        for (GlobalListTileWarehouseWidget *t : d->tiles()) out << t->tile()->args().title;
        return out;
    }
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &suffix) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(suffix)) out << r;
        return out;
    }
    QList<devbackend::BackendRequest> accessReads() const { return requestsTo("GET", "/warehouses/access"); }
    QList<devbackend::BackendRequest> stockReads() const { return requestsTo("POST", "/products/stock"); }
    QList<devbackend::BackendRequest> forecastReads() const { return requestsTo("POST", "/supply-forecast"); }
    void focusCheckbox(SelectWarehouseWithAccessDialog *d) {
        d->nowCheckbox()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->nowCheckbox()->hasFocus(); }, 2000));
    }

    std::shared_ptr<std::optional<std::optional<SelectWarehouseResult>>> answer =
        std::make_shared<std::optional<std::optional<SelectWarehouseResult>>>();
    QCoro::Task<> task;
};

TEST_F(SelectWarehouseWithAccessTest, ReadsTheAccessListThenTheStockAndPutsTheDefaultWarehouseFirst) {
    SelectWarehouseWithAccessDialog *dialog = open(saleArgs());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
    ASSERT_EQ(accessReads().size(), 1);
    EXPECT_EQ(accessReads().first().path, QStringLiteral("/tenants/dev-tenant-1/stores/dev-store-1/warehouses/access"));
    EXPECT_EQ(queryOf(accessReads().first(), "warehouseRole"), QStringLiteral("DELIVER"));
    ASSERT_EQ(stockReads().size(), 1);
    EXPECT_EQ(stockReads().first().path, QStringLiteral("/tenants/dev-tenant-1/products/stock"));
    const nlohmann::json body = bodyOf(stockReads().first());
    EXPECT_EQ(body["productUids"], nlohmann::json::array({productUid}));
    EXPECT_EQ(body["warehouseUids"], nlohmann::json::array({"dev-warehouse-floor", "dev-warehouse-back", "dev-warehouse-mid"}));
    EXPECT_EQ(tileTitles(dialog), QStringList({"Ø-lager", "A-lager", "M-lager"}));
    EXPECT_EQ(dialog->width(), SelectWarehouseWithAccessDialog::dialogWidth);
    EXPECT_LE(dialog->body()->height(), SelectWarehouseWithAccessDialog::maxBodyHeight);
    EXPECT_EQ(dialog->args().title, AppLocalizations::current().selectWarehouse());
    EXPECT_EQ(dialog->nowCheckbox()->label(), AppLocalizations::current().selectWarehouseWithAccessDialogDeliverNowCheckboxLabel());

    // Choosing a tile answers that warehouse with the box's value.
    dialog->tiles()[1]->tile()->setFocus(Qt::TabFocusReason);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 3000));
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(*answer->value(), (SelectWarehouseResult{WarehouseInfo{"A-lager", "dev-warehouse-back"}, true}));
}

TEST_F(SelectWarehouseWithAccessTest, SpaceOnTheBoxReadsAgainWithReserveAndAReturnKeepsItsRoleAndDefault) {
    SelectWarehouseWithAccessDialog *dialog = open(saleArgs());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
    focusCheckbox(dialog);
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessReads().size() == 2 && loaded(dialog); }, 3000));
    EXPECT_EQ(queryOf(accessReads().last(), "warehouseRole"), QStringLiteral("RESERVE"));
    EXPECT_FALSE(dialog->nowCheckbox()->value());
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessReads().size() == 3; }, 3000));
    EXPECT_EQ(queryOf(accessReads().last(), "warehouseRole"), QStringLiteral("DELIVER"));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 3000));
    EXPECT_EQ(answer->value(), std::nullopt);
    settle();

    backend.server().clearRequests();
    answer = std::make_shared<std::optional<std::optional<SelectWarehouseResult>>>();
    dialog = open(saleArgs(true));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
    EXPECT_EQ(queryOf(accessReads().last(), "warehouseRole"), QStringLiteral("RETURN"));
    EXPECT_EQ(tileTitles(dialog).first(), QStringLiteral("M-lager")) << "the default return warehouse first";
    EXPECT_EQ(dialog->nowCheckbox()->label(), AppLocalizations::current().selectWarehouseWithAccessDialogReceiveNowCheckboxLabel());
    focusCheckbox(dialog);
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessReads().size() == 2 && loaded(dialog); }, 3000));
    EXPECT_EQ(queryOf(accessReads().last(), "warehouseRole"), QStringLiteral("RETURN"));
    EXPECT_FALSE(dialog->cubit().state().isNow);
    EXPECT_TRUE(dialog->cubit().state().isReturn());
}

TEST_F(SelectWarehouseWithAccessTest, ALockedBoxIgnoresSpaceAndReadsNothingAgain) {
    SelectWarehouseWithAccessDialogArgs args = saleArgs();
    args.nowLocked = true;
    args.isNow = false;
    args.accessRole = WarehouseAccessRoleENUM::reserve;
    SelectWarehouseWithAccessDialog *dialog = open(args);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
    dialog->nowCheckbox()->setFocus(Qt::TabFocusReason);
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(accessReads().size(), 1);
    EXPECT_FALSE(dialog->cubit().state().isNow);
    EXPECT_EQ(queryOf(accessReads().first(), "warehouseRole"), QStringLiteral("RESERVE"));
}

TEST_F(SelectWarehouseWithAccessTest, AReadReplacedByANewerOneIsDroppedWhenItsAnswerArrivesLast) {
    devbackend::HeldAnswer first = backend.holdNext("POST", "/tenants/{t}/products/stock");
    SelectWarehouseWithAccessDialog *dialog = open(saleArgs());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }, 3000));
    // The second read sees other warehouses.
    backend.tenant().warehouses[1].name = QStringLiteral("B-lager renamed");
    focusCheckbox(dialog);
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stockReads().size() == 2 && loaded(dialog); }, 3000));
    EXPECT_TRUE(tileTitles(dialog).contains("B-lager renamed"));
    first.release();
    QTest::qWait(100);
    settle();
    EXPECT_TRUE(tileTitles(dialog).contains("B-lager renamed")) << tileTitles(dialog).join(",").toStdString();
    EXPECT_EQ(dialog->cubit().state().accessRole, WarehouseAccessRoleENUM::reserve);
}

TEST_F(SelectWarehouseWithAccessTest, TheForecastIsReadOnlyWithTheExtensionAndShowsOnTheCentralWarehouseOnly) {
    backend.tenant().supplyForecasts.insert(
        QString::fromLatin1(productUid),
        api::SupplyForecastItemSchema::fromJson(api::Json::parse(
            R"({"productUid":"dev-product-cof-001","confirmedQuantity":500,"confirmedDate":"2026-12-24"})")));
    {
        SelectWarehouseWithAccessDialog *dialog = open(saleArgs());
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
        settle();
        EXPECT_TRUE(forecastReads().isEmpty());
        EXPECT_TRUE(dialog->findChildren<GlobalEstimatedDateToStoreWidget *>().isEmpty());
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 3000));
        settle();
    }
    setBrenmarkDirect(true);
    addOtherStoreWarehouse();
    answer = std::make_shared<std::optional<std::optional<SelectWarehouseResult>>>();
    SelectWarehouseWithAccessDialog *dialog = open(saleArgs());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().supplyForecastItem.isComplete(); }, 3000));
    settle();
    ASSERT_EQ(forecastReads().size(), 1);
    EXPECT_EQ(forecastReads().first().path, QStringLiteral("/tenants/dev-tenant-1/stores/dev-store-1/supply-forecast"));
    const nlohmann::json body = bodyOf(forecastReads().first());
    EXPECT_EQ(body["products"], nlohmann::json::parse(R"([{"productUid":"dev-product-cof-001","quantity":100}])"));
    QStringList withForecast;
    for (GlobalListTileWarehouseWidget *t : dialog->tiles())
        if (t->findChild<GlobalEstimatedDateToStoreWidget *>()) withForecast << t->tile()->args().title;
    EXPECT_EQ(withForecast, QStringList({"A-lager"}));
    const auto *date = dialog->findChild<GlobalEstimatedDateToStoreWidget *>();
    ASSERT_TRUE(date);
    EXPECT_TRUE(date->label()->text().contains(AppLocalizations::current().estimatedDateToStore()));
    // The other store's warehouse under its heading.
    QLabel *heading = dialog->findChild<QLabel *>(QStringLiteral("otherLocationsHeading"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), AppLocalizations::current().otherLocations());
    EXPECT_EQ(tileTitles(dialog).last(), QStringLiteral("Demo Outlet - Outlet lager"));
    saveScreenshot(window.get(), QStringLiteral("select_warehouse_with_access_dialog"));
}

TEST_F(SelectWarehouseWithAccessTest, QuantitiesReadAsPiecesAndTheNoStockHintFollowsTheBox) {
    product().stock.insert(QStringLiteral("dev-warehouse-floor"), 250);
    product().stock.insert(QStringLiteral("dev-warehouse-back"), 300);
    {
        SelectWarehouseWithAccessDialog *dialog = open(saleArgs());
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
        const QList<GlobalListTileWarehouseWidget *> tiles = dialog->tiles();
        ASSERT_TRUE(tiles[0]->stockLabel());
        EXPECT_TRUE(tiles[0]->stockLabel()->text().contains("2,5")) << tiles[0]->stockLabel()->text().toStdString();
        EXPECT_TRUE(tiles[1]->stockLabel()->text().contains(">3<") || tiles[1]->stockLabel()->text().contains("3 "))
            << tiles[1]->stockLabel()->text().toStdString();
        EXPECT_FALSE(tiles[1]->stockLabel()->text().contains("3,0"));
        EXPECT_FALSE(dialog->subtitleWidget()->showsNoStockHint());
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 3000));
        settle();
    }
    for (const char *w : {"dev-warehouse-floor", "dev-warehouse-back", "dev-warehouse-mid"})
        product().stock.insert(QString::fromLatin1(w), 0);
    answer = std::make_shared<std::optional<std::optional<SelectWarehouseResult>>>();
    SelectWarehouseWithAccessDialogArgs args = saleArgs();
    args.productType = ProductTypeENUM::nonPhysical;
    SelectWarehouseWithAccessDialog *dialog = open(args);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
    EXPECT_FALSE(dialog->tiles()[0]->stockLabel()) << "only the reserved quantity for a non-stock type";
    EXPECT_TRUE(dialog->tiles()[0]->reservedLabel()->text().contains(AppLocalizations::current().reserved().toLower()));
    EXPECT_TRUE(dialog->subtitleWidget()->showsNoStockHint());
    focusCheckbox(dialog);
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessReads().size() == 3 && loaded(dialog); }, 3000));
    EXPECT_FALSE(dialog->subtitleWidget()->showsNoStockHint());
}

TEST_F(SelectWarehouseWithAccessTest, AStockAnswerWithoutItemsShowsTheErrorAndRetryShowsTheTiles) {
    SelectWarehouseWithAccessDialogArgs args = saleArgs();
    args.productUid = QStringLiteral("no-such-product");
    SelectWarehouseWithAccessDialog *dialog = open(args);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<GlobalErrorWidget *>() != nullptr; }, 3000));
    EXPECT_EQ(dialog->cubit().state().warehouseStockListDeviceStore.error,
              std::optional<QString>(AppLocalizations::current().somethingWentWrong()));
    EXPECT_TRUE(dialog->tiles().isEmpty());

    // The product appears: retry lists it.
    devbackend::DemoProduct copy = product();
    copy.record.productUid = QStringLiteral("no-such-product");
    backend.tenant().products << copy;
    GlobalErrorWidget *error = dialog->findChild<GlobalErrorWidget *>();
    ASSERT_FALSE(error->buttons().isEmpty());
    error->buttons().first()->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(dialog); }, 3000));
    EXPECT_EQ(tileTitles(dialog).size(), 3);
}

TEST_F(SelectWarehouseWithAccessTest, ANoStockProductConfirmsAnEmptyWarehouseWithTheBoxValue) {
    SelectWarehouseWithAccessDialogArgs args = saleArgs(true);
    args.productType = ProductTypeENUM::noStock;
    SelectWarehouseWithAccessDialog *dialog = open(args);
    ASSERT_TRUE(dialog);
    settle();
    EXPECT_EQ(dialog->args().title, AppLocalizations::current().receivement());
    EXPECT_EQ(dialog->width(), SelectWarehouseWithAccessDialog::noStockWidth);
    EXPECT_TRUE(dialog->tiles().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("select_warehouse_with_access_dialog_no_stock"));
    focusCheckbox(dialog);
    keyTap(input(), Qt::Key_Space);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 3000));
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(*answer->value(), (SelectWarehouseResult{WarehouseInfo{}, false}));
}

TEST_F(SelectWarehouseWithAccessTest, TheDropdownListsTheAccessWithZeroStockAndNeverAsksForStockOrForecast) {
    setBrenmarkDirect(true);
    std::optional<WarehouseStockDetails> chosen;
    SelectWarehouseWithAccessDropdownArgs args;
    args.storeUid = QStringLiteral("dev-store-1");
    args.accessRole = WarehouseAccessRoleENUM::receive;
    args.warehouseUid = QStringLiteral("dev-warehouse-back");
    args.onChanged = [&chosen](const std::optional<WarehouseStockDetails> &w) { chosen = w; };
    auto *dropdown = new SelectWarehouseWithAccessDropdown(std::move(args), scope->repositories());
    host->page()->setLayout(new QVBoxLayout);
    host->page()->layout()->addWidget(dropdown);
    EXPECT_FALSE(dropdown->isLoaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->isLoaded(); }, 3000));
    settle();
    EXPECT_EQ(queryOf(accessReads().last(), "warehouseRole"), QStringLiteral("RECEIVE"));
    const QList<WarehouseStockDetails> rows = dropdown->cubit().state().warehouseStockListCombined();
    ASSERT_EQ(rows.size(), 3);
    for (const WarehouseStockDetails &w : rows) EXPECT_EQ(w.quantityStock, 0);
    EXPECT_TRUE(stockReads().isEmpty());
    EXPECT_TRUE(forecastReads().isEmpty());
}

} // namespace
