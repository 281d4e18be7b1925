// The repository-backed drop-downs against a stand-in backend: warehouse access with stock,
// de-duplication and exclusion, stores and warehouses re-keyed without a second read, reasons by
// code as text, tills, time slots, delivery methods and a failed read.
#include "api/gen/store_list_response.h"
#include "api/gen/store_response_schema.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/dropdowns/future_till_dropdown_widget.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/store_repository.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/dropdowns/store_address_dropdown_widget.h"
#include "core/ui/dropdowns/store_dropdown_widget.h"
#include "core/ui/dropdowns/warehouse_access_dropdown_widget.h"
#include "core/ui/dropdowns/supplier_dropdown_widget.h"
#include "data/repository/supplier_repository.h"
#include "core/ui/dropdowns/warehouse_with_stock_details_dropdown.h"
#include "core/ui/dropdowns/warehouse_info.h"
#include "api/gen/warehouse_list_response.h"
#include "api/gen/warehouse_response_schema.h"
#include "core/ui/dropdowns/customer_contact_dropdown_widget.h"
#include "core/ui/dropdowns/delivery_provider_dropdown_widget.h"
#include "core/ui/dropdowns/timeslot_dropdown_widget.h"
#include "core/ui/dropdowns/warehouse_dropdown_widget.h"
#include "data/models/stock/stock.h"
#include "data/repository/reasons_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/till_repository.h"
#include "data/repository/warehouse_repository.h"
#include "kit_panel.h"
#include "kit_backend.h"
#include "support/drop_down_rows.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

QByteArray page(const QStringList &items) {
    return QStringLiteral(R"({"items":[%1],"paging":{"pageNumber":1,"pageSize":50,"totalCount":%2}})")
        .arg(items.join(QLatin1Char(',')))
        .arg(items.size())
        .toUtf8();
}

QString access(const char *warehouseUid, const char *name, const char *role, const char *store = "store-1") {
    return QStringLiteral(R"({"role":"%3","storeUid":"%4","storeName":"Main","warehouseUid":"%1",)"
                          R"("warehouseName":"%2","warehouseAccessUid":"a-%1-%3"})")
        .arg(QLatin1String(warehouseUid), QLatin1String(name), QLatin1String(role), QLatin1String(store));
}

QString stockLine(const char *warehouseUid, int quantity) {
    return QStringLiteral(R"({"locationLabel":"","maxStockLevel":0,"minStockLevel":0,"quantityReserved":0,)"
                          R"("quantityStock":%2,"storeUid":"store-1","storeName":"Main","warehouseUid":"%1",)"
                          R"("warehouseName":"W"})")
        .arg(QLatin1String(warehouseUid))
        .arg(quantity);
}

// Waits until the drop-down made by a future control shows this text, then lets queued work run.
bool faceShows(const std::function<GlobalDropDownButtonCore *()> &drop, const QString &text) {
    const bool shown = QTest::qWaitFor([&] { return drop() && drop()->face()->text() == text; }, 5000);
    settle();
    return shown;
}

class RepositoryDropdownTest : public KitPanelTest {
protected:
    void SetUp() override {
        KitPanelTest::SetUp();
        backend.install();
    }
    void TearDown() override {
        KitPanelTest::TearDown();
        backend.uninstall();
        UserManager::instance().clearUser();
    }
    QStringList trailingTexts(GlobalDropDownButtonCore *drop) {
        drop->openMenu();
        settle();
        QStringList texts;
        for (QLabel *label : drop->menu()->findChildren<QLabel *>())
            if (label->text().endsWith(QStringLiteral("in stock"))) texts << label->text();
        return texts;
    }

    KitBackend backend;
    StandInServer &server = backend.server;
};

TEST_F(RepositoryDropdownTest, WarehouseAccessKeepsTheFirstOfEachWarehouseAndSumsItsStock) {
    server.setResponder([](const RecordedRequest &r) {
        if (r.method == "GET")
            return ScriptedAnswer::json(200, page({access("w1", "Back room", "RESERVE"), access("w1", "Other", "MOVE"),
                                                   access("w2", "Shop floor", "RESERVE"),
                                                   access("w3", "Excluded", "RESERVE")}));
        return ScriptedAnswer::json(
            200, page({QStringLiteral(R"({"productUid":"p-1","productName":"P","productSku":"S",)"
                                      R"("totalQuantityReserved":0,"totalQuantityStock":400,"warehouseStockDetails":[%1,%2]})")
                           .arg(stockLine("w1", 150), stockLine("w1", 250))}));
    });
    WarehouseRepository warehouses(backend.api());
    StockRepository stock(backend.api());
    auto *dropdown = new FutureWarehouseAccessDropdownWidget(
        warehouses, stock,
        {.storeUid = QStringLiteral("store-1"),
         .role = WarehouseAccessRoleENUM::reserve,
         .productUid = QStringLiteral("p-1"),
         .excludedWarehouseUid = QStringLiteral("w3"),
         .selectedWarehouseUid = QStringLiteral("w1")});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests().at(0).path.contains(QStringLiteral("store-1")));
    EXPECT_TRUE(server.requests().at(0).query.contains(QStringLiteral("warehouseRole=RESERVE")));
    EXPECT_TRUE(server.requests().at(1).body.contains(R"("productUids":["p-1"])"));
    EXPECT_TRUE(server.requests().at(1).body.contains(R"("warehouseUids":["w1","w2"])"));
    auto *drop = dropdown->dropDown();
    EXPECT_EQ(drop->face()->text(), QStringLiteral("Back room"));
    EXPECT_EQ(drop->face()->floatingLabel(), QStringLiteral("Select warehouse *"));
    EXPECT_EQ(trailingTexts(drop), (QStringList{QStringLiteral("4 in stock"), QStringLiteral("0 in stock")}));
    saveScreenshot(dropdown, QStringLiteral("warehouse_access_dropdown_open"));
}

TEST_F(RepositoryDropdownTest, DuplicatesAndAnEmptyExclusion) {
    const QList<WarehouseAccess> entries = [] {
        WarehouseAccess a{WarehouseAccessRoleENUM::reserve, "s", "S", "w1", "First", "x1"};
        WarehouseAccess b{WarehouseAccessRoleENUM::move, "s", "S", "w1", "Second", "x2"};
        WarehouseAccess c{WarehouseAccessRoleENUM::reserve, "s", "S", "w2", "Third", "x3"};
        return QList<WarehouseAccess>{a, a, b, c};
    }();
    const QList<WarehouseAccess> kept = FutureWarehouseAccessDropdownWidget::uniqueWarehouses(entries);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(0).warehouseName, QStringLiteral("First"));
    EXPECT_EQ(kept.at(1).warehouseName, QStringLiteral("Third"));

    server.setFallback(ScriptedAnswer::json(200, page({access("w1", "A", "RESERVE"), access("w2", "B", "RESERVE")})));
    WarehouseRepository warehouses(backend.api());
    StockRepository stock(backend.api());
    auto *dropdown = new FutureWarehouseAccessDropdownWidget(
        warehouses, stock, {.storeUid = QStringLiteral("store-1"), .excludedWarehouseUid = QString()});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    // No product: no stock read and no trailing text.
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(dropdown->dropDown()->value(), std::nullopt);
    EXPECT_TRUE(trailingTexts(dropdown->dropDown()).isEmpty());
}

TEST_F(RepositoryDropdownTest, AFailedReadSaysSo) {
    server.setFallback(ScriptedAnswer::json(500, "{}"));
    TillRepository tills(backend.api());
    auto *dropdown = new FutureTillDropdownWidget(tills, {.storeUid = QStringLiteral("store-1")});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->findChild<QLabel *>(QStringLiteral("dropdownLoadFailed")); }, 5000));
    EXPECT_EQ(dropdown->findChild<QLabel *>(QStringLiteral("dropdownLoadFailed"))->text(),
              QStringLiteral("Something went wrong"));
    EXPECT_EQ(dropdown->dropDown(), nullptr);
}

TEST_F(RepositoryDropdownTest, TillsReadAsNameAndNumber) {
    Till till;
    till.name = QStringLiteral("Front");
    till.tillNumber = 2;
    EXPECT_EQ(FutureTillDropdownWidget::tillLabel(till), QStringLiteral("Front (2)"));
}

TEST_F(RepositoryDropdownTest, ReasonsAreListedByCodeAsText) {
    auto reason = [](const char *code) { return Reason{QLatin1String(code), QStringLiteral("R") + QLatin1String(code), false}; };
    auto *dropdown = new ReasonDropdownWidget({.items = {reason("2"), reason("10"), reason("A")},
                                               .reasonType = ReasonTypeENUM::return_,
                                               .selectedReasonCode = QStringLiteral("2")});
    show({dropdown});
    EXPECT_EQ(dropdown->face()->text(), QStringLiteral("R2"));
    EXPECT_EQ(dropdown->face()->floatingLabel(), QStringLiteral("Return reason *"));
    dropdown->openMenu();
    settle();
    QStringList shown;
    for (QLabel *label : dropdown->menu()->findChildren<QLabel *>())
        if (label->text().startsWith(QLatin1Char('R')) && label->text().size() <= 3) shown << label->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("R10"), QStringLiteral("R2"), QStringLiteral("RA")}));
    saveScreenshot(dropdown, QStringLiteral("reason_dropdown_open"));
    EXPECT_EQ(reasonTypeLabel(ReasonTypeENUM::rma), QStringLiteral("RMA-reason"));
    EXPECT_EQ(reasonTypeLabel(ReasonTypeENUM::unknown), QString());
}

TEST_F(RepositoryDropdownTest, TheReasonReadAsksSortedByCodeOnce) {
    server.setFallback(ScriptedAnswer::json(200, page({})));
    ReasonsRepository reasons(backend.api());
    auto *dropdown = new FutureReasonDropdownWidget(reasons, QStringLiteral("tenant-1"), {.reasonType = ReasonTypeENUM::rma});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().query.contains(QStringLiteral("sortBy=code")));
}

// Stores s0 to s2; the user holds backoffice access to s1 only, no tenant admin and no rights.
class StoreDropdownTest : public RepositoryDropdownTest {
protected:
    void SetUp() override {
        RepositoryDropdownTest::SetUp();
        nlohmann::json page = pageAnswer<api::StoreListResponse, api::StoreResponseSchema>(3, "storeUid", "s");
        for (int i = 0; i < 3; ++i) page["items"][i]["name"] = "Store " + std::to_string(i);
        server.setFallback(ScriptedAnswer::json(200, QByteArray::fromStdString(page.dump())));
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = TenantRoleENUM::access;
        TenantUserStoreAccess grant;
        grant.storeUid = QStringLiteral("s1");
        grant.role = StoreRoleENUM::backoffice;
        tenantUser->storeAccess = {grant};
        TeskalUser user;
        user.tenantUid = QStringLiteral("user-tenant");
        user.tenantUser = tenantUser;
        UserManager::instance().setUser(user);
        stores = std::make_unique<StoreRepository>(backend.api());
    }
    void TearDown() override {
        UserManager::instance().clearUser();
        stores.reset();
        RepositoryDropdownTest::TearDown();
    }
    QStringList shownStores(FutureStoreDropdownWidget *dropdown) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
        QStringList names;
        dropdown->dropDown()->openMenu();
        settle();
        for (QLabel *label : dropdown->dropDown()->menu()->findChildren<QLabel *>())
            if (label->text().startsWith(QStringLiteral("Store "))) names << label->text();
        dropdown->dropDown()->closeMenu();
        settle();
        return names;
    }
    std::unique_ptr<StoreRepository> stores;
};

TEST_F(StoreDropdownTest, TheRoleFilterShowsOnlyTheGrantedStore) {
    auto *filtered = new FutureStoreDropdownWidget(
        *stores, {.requiredStoreRoles = {StoreRoleENUM::backoffice, StoreRoleENUM::admin}});
    show({filtered});
    EXPECT_EQ(shownStores(filtered), QStringList{QStringLiteral("Store 1")});
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().path.contains(QStringLiteral("user-tenant")));
    EXPECT_TRUE(server.requests().first().query.contains(QStringLiteral("storeOrganizationUid=organization-1")));

    auto *unfiltered = new FutureStoreDropdownWidget(*stores, {});
    show({unfiltered});
    EXPECT_EQ(shownStores(unfiltered).size(), 3);
}

TEST_F(StoreDropdownTest, ANewSelectedStoreRebuildsWithoutReadingAgain) {
    QList<QString> initial;
    auto *dropdown = new FutureStoreDropdownWidget(
        *stores, {.selectedStoreUid = QStringLiteral("s0"),
                 .onInitialStore = [&](const Store &store) { initial << store.storeUid; },
                 .isRequired = true});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    EXPECT_EQ(dropdown->dropDown()->face()->text(), QStringLiteral("Store 0"));
    EXPECT_EQ(dropdown->dropDown()->face()->floatingLabel(), QStringLiteral("Select store *"));
    saveScreenshot(dropdown, QStringLiteral("store_dropdown"));
    dropdown->setSelectedStoreUid(QStringLiteral("s2"));
    ASSERT_TRUE(faceShows([&] { return dropdown->dropDown(); }, QStringLiteral("Store 2")));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(initial, QList<QString>{QStringLiteral("s0")});
}

TEST_F(RepositoryDropdownTest, StockLinesShowTheirStockOnlyForAStockProduct) {
    WarehouseStockDetails line;
    line.storeUid = QStringLiteral("store-1"); // the device's store: the warehouse name alone
    line.warehouseUid = QStringLiteral("w1");
    line.warehouseName = QStringLiteral("Back room");
    line.quantityStock = 250;
    std::optional<WarehouseInfo> chosen;
    auto *info = new WarehouseInfoDropdownWidget(
        {.items = {line}, .onChanged = [&](const std::optional<WarehouseInfo> &i) { chosen = i; }});
    auto *withStock = new WarehouseWithStockDetailsDropdown(
        {.items = {line}, .selectedWarehouseUid = QStringLiteral("w1"), .productUid = QStringLiteral("p")});
    auto *service = new WarehouseWithStockDetailsDropdown({.items = {line},
                                                           .selectedWarehouseUid = QStringLiteral("w1"),
                                                           .productUid = QStringLiteral("p"),
                                                           .productType = ProductTypeENUM::noStock});
    show({info, withStock, service});
    EXPECT_EQ(withStock->face()->text(), QStringLiteral("Back room"));
    ASSERT_NE(qobject_cast<QLabel *>(withStock->face()->trailing()), nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(withStock->face()->trailing())->text(), QStringLiteral("2,5 in stock"));
    EXPECT_EQ(service->face()->trailing(), nullptr);
    EXPECT_EQ(withStock->face()->floatingLabel(), QStringLiteral("Select warehouse *"));
    ASSERT_TRUE(chooseDropDownRow(info, QStringLiteral("Back room")));
    EXPECT_EQ(chosen, (WarehouseInfo{QStringLiteral("Back room"), QStringLiteral("w1")}));
}

TEST_F(RepositoryDropdownTest, SuppliersAreReadOnceForTheUsersTenantWithoutPaging) {
    server.setFallback(ScriptedAnswer::json(200, page({})));
    TeskalUser user;
    user.tenantUid = QStringLiteral("user-tenant");
    UserManager::instance().setUser(user);
    SupplierRepository suppliers(backend.api());
    auto *dropdown = new FutureSupplierDropdownWidget(suppliers, {.isRequired = true});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    UserManager::instance().clearUser();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().path.contains(QStringLiteral("user-tenant")));
    EXPECT_TRUE(server.requests().first().query.isEmpty()) << server.requests().first().query.toStdString();
    EXPECT_EQ(dropdown->dropDown()->value(), std::nullopt);
}

TEST_F(RepositoryDropdownTest, UnavailableStoresAreLeftOut) {
    auto store = [](const char *uid) {
        Store s;
        s.storeUid = QLatin1String(uid);
        s.name = QStringLiteral("Store ") + QLatin1String(uid);
        return s;
    };
    auto *dropdown = new StoreDropdownWidget({.items = {store("a"), store("b")},
                                              .selectedStoreUid = QStringLiteral("a"),
                                              .unavailableStoreUids = {QStringLiteral("a")},
                                              .label = QStringLiteral("To store")});
    show({dropdown});
    EXPECT_EQ(dropdown->value(), std::nullopt);
    dropdown->openMenu();
    settle();
    QStringList shown;
    for (QLabel *label : dropdown->menu()->findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("Store "))) shown << label->text();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Store b")});
}

TEST_F(RepositoryDropdownTest, AGivenAccessListPicksTheSelectedWarehouse) {
    WarehouseAccess a{WarehouseAccessRoleENUM::move, "s", "S", "w1", "First", "x1"};
    WarehouseAccess b{WarehouseAccessRoleENUM::move, "s", "S", "w2", "Second", "x2"};
    auto *dropdown = new WarehouseAccessDropdownWidget(
        {.items = {a, b}, .selectedWarehouseUid = QStringLiteral("w2"), .width = 220});
    show({dropdown});
    EXPECT_EQ(dropdown->value(), b);
    EXPECT_EQ(dropdown->face()->floatingLabel(), QStringLiteral("Select warehouse *"));
}

TEST(StoreAddressLabelTest, JoinsTheNonEmptyParts) {
    StoreAddress address;
    address.address = QStringLiteral("Main street 1");
    address.postalCode = QStringLiteral("0150");
    address.city = QStringLiteral("Oslo");
    EXPECT_EQ(StoreAddressDropdownWidget::addressLabel(address), QStringLiteral("Main street 1, 0150, Oslo"));
    address.companyName = QStringLiteral("Acme");
    EXPECT_EQ(StoreAddressDropdownWidget::addressLabel(address), QStringLiteral("Acme, Main street 1, 0150, Oslo"));
}

TEST(WarehouseInfoTest, TakesNameAndUidFromAStockLine) {
    WarehouseStockDetails line;
    line.warehouseName = QStringLiteral("Back room");
    line.warehouseUid = QStringLiteral("w1");
    EXPECT_EQ(WarehouseInfo::fromWarehouseStockDetails(line), (WarehouseInfo{QStringLiteral("Back room"), QStringLiteral("w1")}));
}

// The texts of the open menu's rows, top to bottom; the menu is closed again.
QStringList menuTexts(GlobalDropDownButtonCore *drop) {
    drop->openMenu();
    settle();
    QStringList texts;
    for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText")))
        texts << label->text();
    drop->closeMenu();
    settle();
    return texts;
}

TEST_F(RepositoryDropdownTest, AWarehouseChosenWhileReadingOrAfterNeedsNoSecondRead) {
    TeskalUser user;
    user.tenantUid = QStringLiteral("user-tenant");
    UserManager::instance().setUser(user);
    nlohmann::json answer = pageAnswer<api::WarehouseListResponse, api::WarehouseResponseSchema>(3, "warehouseUid", "w");
    for (int i = 0; i < 3; ++i) answer["items"][i]["name"] = "Warehouse " + std::to_string(i);
    ScriptedAnswer held = ScriptedAnswer::json(200, QByteArray::fromStdString(answer.dump()));
    held.held = true;
    server.enqueue(held);
    server.setFallback(ScriptedAnswer::json(200, QByteArray::fromStdString(answer.dump())));
    WarehouseRepository warehouses(backend.api());
    auto *dropdown = new FutureWarehouseDropdownWidget(
        warehouses, {.storeUid = QStringLiteral("store-1"), .selectedWarehouseUid = QStringLiteral("w0"), .isRequired = true});
    show({dropdown});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    dropdown->setSelectedWarehouseUid(QStringLiteral("w1"));
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->dropDown() != nullptr; }, 5000));
    EXPECT_EQ(dropdown->dropDown()->face()->text(), QStringLiteral("Warehouse 1"));
    EXPECT_EQ(dropdown->dropDown()->face()->floatingLabel(), QStringLiteral("Select warehouse *"));
    const RecordedRequest &read = server.requests().first();
    EXPECT_TRUE(read.path.contains(QStringLiteral("user-tenant")) && read.path.contains(QStringLiteral("store-1")))
        << read.path.toStdString();
    EXPECT_TRUE(read.query.isEmpty()) << read.query.toStdString();

    dropdown->setSelectedWarehouseUid(QStringLiteral("w2"));
    ASSERT_TRUE(faceShows([&] { return dropdown->dropDown(); }, QStringLiteral("Warehouse 2")));
    EXPECT_EQ(server.requests().size(), 1);

    auto *unmarked = new FutureWarehouseDropdownWidget(
        warehouses, {.storeUid = QStringLiteral("store-1"), .isRequired = true, .hideRequiredMark = true});
    show({unmarked});
    ASSERT_TRUE(QTest::qWaitFor([&] { return unmarked->dropDown() != nullptr; }, 5000));
    // A required field without a choice shows its label inside.
    EXPECT_EQ(unmarked->dropDown()->face()->text(), QStringLiteral("Select warehouse"));
}

TEST_F(RepositoryDropdownTest, DeviceReasonsByCodeAndOptionalWhenAsked) {
    auto reason = [](const char *code) { return DeviceReason{QLatin1String(code), QStringLiteral("D") + QLatin1String(code)}; };
    std::vector<std::optional<DeviceReason>> changes;
    auto *optional = new DeviceReasonDropdownWidget(
        {.items = {reason("2"), reason("10"), reason("A")},
         .reasonType = ReasonTypeENUM::discount,
         .selectedReasonCode = QStringLiteral("A"),
         .onChanged = [&](const std::optional<DeviceReason> &r) { changes.push_back(r); }});
    auto *required = new DeviceReasonDropdownWidget(
        {.items = {reason("1")}, .reasonType = ReasonTypeENUM::discount, .isRequired = true});
    show({optional, required});
    EXPECT_EQ(optional->face()->text(), QStringLiteral("DA"));
    EXPECT_EQ(optional->face()->floatingLabel(), QStringLiteral("Discount reason"));
    EXPECT_EQ(required->face()->text(), QStringLiteral("Discount reason *"));
    EXPECT_EQ(menuTexts(optional), (QStringList{QStringLiteral("Blank"), QStringLiteral("D10"), QStringLiteral("D2"),
                                                QStringLiteral("DA")}));
    // The empty choice hands on none.
    ASSERT_TRUE(chooseDropDownRow(optional, QStringLiteral("Blank")));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.front(), std::nullopt);
}

TEST_F(RepositoryDropdownTest, TimeslotRowsShowTimesAndTheDeliveryCount) {
    DeliveryProviderMethodTimeslotResponseSchema slot;
    slot.name = QStringLiteral("Morning");
    slot.startTime = QStringLiteral("08:00");
    slot.endTime = QStringLiteral("10:00");
    EXPECT_EQ(TimeslotDropdownWidget::timeslotLabel(slot), QStringLiteral("Morning \n(08:00 - 10:00)"));
    const struct {
        qint64 count;
        QList<SimpleTextSpanItem> spans;
    } cases[] = {
        {1, {SimpleRichTextX::bold(QStringLiteral("1")), SimpleRichTextX::normal(QStringLiteral("delivery"))}},
        {3, {SimpleRichTextX::bold(QStringLiteral("3")), SimpleRichTextX::normal(QStringLiteral("deliveries"))}},
    };
    for (const auto &c : cases) {
        slot.deliveryCount = c.count;
        EXPECT_EQ(TimeslotDropdownWidget::deliveryCountSpans(slot), c.spans) << c.count;
    }
}

TEST_F(RepositoryDropdownTest, TheChosenTimeslotCarriesItsCountOnTheFace) {
    DeliveryProviderMethodTimeslotResponseSchema slot;
    slot.deliveryProviderMethodTimeslotUid = QStringLiteral("t1");
    slot.name = QStringLiteral("Morning");
    slot.startTime = QStringLiteral("08:00");
    slot.endTime = QStringLiteral("10:00");
    slot.deliveryCount = 3;
    auto *dropdown = new TimeslotDropdownWidget({.items = {slot}, .selectedTimeslotUid = QStringLiteral("t1")});
    show({dropdown});
    EXPECT_EQ(dropdown->value(), slot);
    EXPECT_EQ(dropdown->face()->floatingLabel(), QStringLiteral("Timeslot"));
    auto *count = qobject_cast<QLabel *>(dropdown->face()->trailing());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->textFormat(), Qt::RichText);
    EXPECT_TRUE(count->text().contains(QStringLiteral(">3</span> deliveries"))) << count->text().toStdString();
    // The check of the chosen row stands before the count, not at the end.
    dropdown->openMenu();
    settle();
    QLabel *check = dropdown->menu()->findChild<QLabel *>(QStringLiteral("dropdownCheck"));
    ASSERT_NE(check, nullptr);
    QLayout *row = check->parentWidget()->layout();
    EXPECT_EQ(row->indexOf(check), 1);
    EXPECT_TRUE(qobject_cast<QLabel *>(row->itemAt(row->count() - 1)->widget()) != nullptr);
    EXPECT_NE(row->itemAt(row->count() - 1)->widget(), check);
    saveScreenshot(dropdown, QStringLiteral("timeslot_dropdown_open"));
}

TEST_F(RepositoryDropdownTest, TheFirstDeliveryMethodChoice) {
    auto entry = [](const char *provider, const char *method) {
        DeliveryProviderWithMethod e;
        e.provider.deliveryProviderUid = QLatin1String(provider);
        e.provider.name = QStringLiteral("P") + QLatin1String(provider);
        e.method.deliveryProviderMethodUid = QLatin1String(method);
        e.method.name = QStringLiteral("M") + QLatin1String(method);
        return e;
    };
    const QList<DeliveryProviderWithMethod> items{entry("a", "home"), entry("b", "home"), entry("b", "shop")};
    const struct {
        std::optional<DeliveryProviderWithMethod> value;
        std::optional<QString> method;
        std::optional<QString> provider;
        std::optional<int> chosen;
    } cases[] = {
        {std::nullopt, QStringLiteral("home"), std::nullopt, 0},
        {std::nullopt, QStringLiteral("home"), QStringLiteral("b"), 1},
        {std::nullopt, QStringLiteral("home"), QStringLiteral("c"), std::nullopt},
        {items.at(2), QStringLiteral("home"), std::nullopt, 2},
        {std::nullopt, std::nullopt, QStringLiteral("a"), std::nullopt},
    };
    for (const auto &c : cases) {
        DeliveryProviderDropdownWidget dropdown(
            {.items = items, .value = c.value, .selectedMethodUid = c.method, .selectedProviderUid = c.provider});
        EXPECT_EQ(dropdown.chosenIndex(), c.chosen) << c.method.value_or("-").toStdString() << " "
                                                    << c.provider.value_or("-").toStdString();
    }
    DeliveryProviderDropdownWidget dropdown({.items = items, .selectedMethodUid = QStringLiteral("shop")});
    EXPECT_EQ(dropdown.face()->text(), QStringLiteral("Pb - Mshop"));
    EXPECT_EQ(dropdown.face()->floatingLabel(), QStringLiteral("Select delivery method *"));
}

TEST_F(RepositoryDropdownTest, ContactsAndGivenWarehousesByName) {
    CustomerContact anna;
    anna.customerContactUid = QStringLiteral("c1");
    anna.displayName = QStringLiteral("Anna Berg");
    auto *contacts = new CustomerContactDropdownWidget({.items = {anna}, .value = anna});
    Warehouse back;
    back.warehouseUid = QStringLiteral("w1");
    back.name = QStringLiteral("Back room");
    auto *warehouses = new WarehouseDropdownWidget(
        {.items = {back},
         .selectedWarehouseUid = QStringLiteral("w1"),
         .itemTrailingBuilder = [](const Warehouse &) { return new QLabel(QStringLiteral("extra")); },
         .overlayColor = DropdownOverlayColor{Qt::transparent, Qt::transparent}});
    show({contacts, warehouses});
    EXPECT_EQ(contacts->face()->text(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(contacts->face()->floatingLabel(), QStringLiteral("Select customer contact"));
    EXPECT_EQ(menuTexts(contacts), (QStringList{QStringLiteral("Blank"), QStringLiteral("Anna Berg")}));
    EXPECT_EQ(warehouses->value(), back);
    EXPECT_EQ(warehouses->face()->floatingLabel(), std::nullopt);
    ASSERT_NE(qobject_cast<QLabel *>(warehouses->face()->trailing()), nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(warehouses->face()->trailing())->text(), QStringLiteral("extra"));
}

} // namespace
