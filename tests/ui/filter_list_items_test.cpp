// The filter panel's entries: the checkbox list with its "All" row, headings and the owner's
// rebuilds; the stores, suppliers, sellers and warehouses read once against the stand-in
// backend, in their orders and labels; the single customer and product entries with their
// pickers and information dialogs; and the date range entry.
#include "api/gen/my_warehouse_access_list_response.h"
#include "api/gen/my_warehouse_access_response_schema.h"
#include "api/gen/store_list_response.h"
#include "api/gen/store_response_schema.h"
#include "api/gen/supplier_list_response.h"
#include "api/gen/supplier_response_schema.h"
#include "api/gen/tenant_user_list_response.h"
#include "api/gen/tenant_user_response_schema.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_custom_list_tile_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/global_filter_list_item.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/kit_dialog_opener.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/expansion_list_filter_item.h"
#include "core/ui/list/filter_value.h"
#include "core/ui/list/single_customer_filter_list_item.h"
#include "core/ui/list/single_product_filter_list_item.h"
#include "core/ui/list/store_filter_list_item.h"
#include "core/ui/list/supplier_filter_list_item.h"
#include "core/ui/list/tenant_user_filter_list_item.h"
#include "core/ui/list/warehouse_filter_list_item.h"
#include "core/user_manager.h"
#include "data/repository/store_repository.h"
#include "data/repository/supplier_repository.h"
#include "data/repository/tenant_repository.h"
#include "data/repository/warehouse_repository.h"
#include "kit_backend.h"
#include "kit_panel.h"
#include "local_days.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

QString titleOf(GlobalCheckboxListTileWidget *tile) {
    if (auto *elided = qobject_cast<GlobalElidedLabel *>(tile->row()->title())) return elided->fullText();
    if (auto *label = qobject_cast<QLabel *>(tile->row()->title())) return label->text();
    return {};
}

template <typename T> QStringList rowTitles(ExpansionListFilterItem<T> *entry) {
    QStringList titles;
    for (GlobalCheckboxListTileWidget *tile : entry->itemRows())
        titles << titleOf(tile);
    return titles;
}

QStringList checkedTitles(ExpansionListFilterItemBase *entry) {
    QStringList titles;
    for (GlobalCheckboxListTileWidget *tile : entry->itemRows())
        if (tile->value() == true) titles << titleOf(tile);
    return titles;
}

struct Choice {
    QString key;
    QString name;
    std::optional<QString> group;
    bool disabled = false;
};

// A screen's filter with one shown list criterion; every callback changes it and hands the
// entry its new values, as the filter dialogs do.
struct ListOwner {
    QString title = QStringLiteral("Status");
    bool autofocus = false;
    ListFilterValue<QString> value{{}, true};
    QList<Choice> choices;
    std::optional<Choice> fallback;
    std::optional<bool> allSelected;
    QList<QList<QString>> selections;
    ExpansionListFilterItem<Choice> *entry = nullptr;

    ExpansionListFilterItemArgs<Choice> args() {
        ExpansionListFilterItemArgs<Choice> a;
        a.autofocus = autofocus;
        a.title = title;
        a.activeCount = value.activeCount();
        a.items = choices;
        a.isSelected = [this](const Choice &c) { return value.hasValue(c.key); };
        a.toggle = [this](const Choice &c) {
            QList<QString> keys = value.value();
            if (!keys.removeOne(c.key)) keys << c.key;
            change(keys);
        };
        a.setSelection = [this](const QList<QString> &keys) {
            selections << keys;
            change(keys);
        };
        a.label = [](const Choice &c) { return c.name; };
        a.key = [](const Choice &c) { return c.key; };
        a.fallbackItem = fallback;
        a.allSelected = allSelected;
        a.disabled = [](const Choice &c) { return c.disabled; };
        a.group = [](const Choice &c) { return c.group; };
        return a;
    }
    void change(const QList<QString> &keys) {
        value = value.copyWith(keys);
        entry->setArgs(args());
    }
    ExpansionListFilterItem<Choice> *make() { return entry = new ExpansionListFilterItem<Choice>(args()); }
};

class FilterListItemsTest : public KitPanelTest {
protected:
    void open(FilterEntryPanelWidget *entry) {
        if (!entry->isExpanded()) click(entry->header()->row());
        settle();
        ASSERT_TRUE(entry->isExpanded());
    }
};

TEST_F(FilterListItemsTest, TheAllRowNarrowsToTheFallbackOrClearsTheSelection) {
    const Choice fallback{QStringLiteral("own"), QStringLiteral("Own store")};
    struct Case {
        const char *name;
        QList<QString> selected;
        std::optional<bool> allSelected;
        bool withFallback;
        bool allChecked;
        QList<QString> clickGives;
    };
    const Case cases[] = {
        {"nothing active, with fallback", {}, std::nullopt, true, true, {QStringLiteral("own")}},
        {"nothing active, no fallback", {}, std::nullopt, false, true, {}},
        {"something active", {QStringLiteral("b")}, std::nullopt, true, false, {}},
        {"flag says all though active", {QStringLiteral("b")}, true, true, true, {QStringLiteral("own")}},
        {"flag says not all though none active", {}, false, true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListOwner owner;
        owner.choices = {fallback, {QStringLiteral("b"), QStringLiteral("Bergen")}};
        owner.value = owner.value.copyWith(c.selected);
        if (c.withFallback) owner.fallback = fallback;
        owner.allSelected = c.allSelected;
        show({owner.make()});
        open(owner.entry);
        EXPECT_EQ(owner.entry->allRow()->value(), c.allChecked);
        EXPECT_EQ(titleOf(owner.entry->allRow()), QStringLiteral("All"));
        click(owner.entry->allRow()->row());
        settle();
        EXPECT_EQ(owner.selections, QList<QList<QString>>{c.clickGives});
        for (Route *r : root.host->routes())
            delete r;
        settle();
    }
}

TEST_F(FilterListItemsTest, TheOwnersRebuildKeepsThePanelOpenAndTheFocusOnTheRow) {
    ListOwner owner;
    owner.choices = {{QStringLiteral("a"), QStringLiteral("Arendal")},
                     {QStringLiteral("b"), QStringLiteral("Bergen")},
                     {QStringLiteral("c"), QStringLiteral("Crossed out"), std::nullopt, true}};
    owner.autofocus = true;
    show({owner.make()});
    // Collapsed at the start, no bubble while nothing is active.
    EXPECT_FALSE(owner.entry->isExpanded());
    EXPECT_EQ(owner.entry->header()->row()->countBubble(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), owner.entry->header()->row());
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(owner.entry->expandedPanels(), QList<int>{0});
    // Arrow Down leaves the header for the next stop, the "All" row.
    EXPECT_EQ(QApplication::focusWidget(), owner.entry->header()->row());
    tap(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), owner.entry->allRow()->row());
    EXPECT_EQ(rowTitles(owner.entry), (QStringList{"Arendal", "Bergen", "Crossed out"}));
    EXPECT_EQ(owner.entry->allRow()->row()->height(), 42);

    // Enter on the focused row toggles it; the new row holds the focus again (the header's
    // autofocus was for the first build only).
    owner.entry->itemRows().at(1)->row()->setFocus();
    settle();
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(owner.value.value(), QList<QString>{QStringLiteral("b")});
    EXPECT_EQ(checkedTitles(owner.entry), QStringList{QStringLiteral("Bergen")});
    EXPECT_FALSE(owner.entry->allRow()->value() == true);
    ASSERT_NE(owner.entry->header()->row()->countBubble(), nullptr);
    EXPECT_EQ(owner.entry->header()->row()->countBubble()->text(), QStringLiteral("1"));
    EXPECT_TRUE(owner.entry->isExpanded());
    EXPECT_EQ(QApplication::focusWidget(), owner.entry->itemRows().at(1)->row());

    click(owner.entry->itemRows().at(0)->row());
    settle();
    EXPECT_EQ(owner.value.value(), (QList<QString>{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(owner.entry->header()->row()->countBubble()->text(), QStringLiteral("2"));
    // A disabled row takes no click.
    click(owner.entry->itemRows().at(2)->row());
    settle();
    EXPECT_EQ(owner.value.count(), 2);
    saveScreenshot(panel, QStringLiteral("filter_list_entry_open"));

    click(owner.entry->header()->row());
    settle();
    EXPECT_TRUE(owner.entry->expandedPanels().isEmpty());
}

TEST_F(FilterListItemsTest, GroupHeadingsStandOncePerRun) {
    const auto in = [](const char *key, const char *group) {
        return Choice{QString::fromLatin1(key), QString::fromLatin1(key),
                      group ? std::optional(QString::fromLatin1(group)) : std::nullopt};
    };
    ListOwner owner;
    owner.choices = {in("1", "Oslo"),   in("2", "Oslo"), in("3", "Bergen"), in("4", nullptr),
                     in("5", "Bergen"), in("6", "Oslo"), in("7", "Oslo")};
    show({owner.make()});
    open(owner.entry);
    // The run after an item without a group gets its heading again.
    EXPECT_EQ(owner.entry->headings(), (QStringList{"Oslo", "Bergen", "Bergen", "Oslo"}));
}

ListOwner *ownerFor(const QString &title, const QStringList &names, int active) {
    auto *owner = new ListOwner;
    owner->title = title;
    for (const QString &name : names)
        owner->choices << Choice{name, name};
    owner->value = owner->value.copyWith(names.mid(0, active));
    owner->make();
    return owner;
}

// The stand-in backend: stores, suppliers, users and warehouse access from their paths.
class ReadyMadeListTest : public FilterListItemsTest {
protected:
    void SetUp() override {
        FilterListItemsTest::SetUp();
        backend.install();
        storeRepository.emplace(backend.api());
        supplierRepository.emplace(backend.api());
        tenantRepository.emplace(backend.api());
        warehouseRepository.emplace(backend.api());
        server.setResponder([this](const RecordedRequest &r) {
            const auto answer = [](const nlohmann::json &page) {
                return ScriptedAnswer::json(200, QByteArray::fromStdString(page.dump()));
            };
            if (r.path.endsWith(QStringLiteral("/stores"))) return answer(stores);
            if (r.path.endsWith(QStringLiteral("/suppliers"))) return answer(suppliers);
            if (r.path.endsWith(QStringLiteral("/users"))) return answer(users);
            if (r.path.endsWith(QStringLiteral("/warehouses/access"))) return answer(access);
            return ScriptedAnswer::json(404, "{}");
        });
        stores = pageOf<api::StoreListResponse, api::StoreResponseSchema>(
            "storeUid", "name", {{"s-b", "Bergen"}, {"s-a", "Arendal"}, {"store-1", "Zeta"}});
        suppliers = pageOf<api::SupplierListResponse, api::SupplierResponseSchema>(
            "supplierUid", "name", {{"p-z", "Zulu"}, {"p-a", "Alpha"}});
        users = pageOf<api::TenantUserListResponse, api::TenantUserResponseSchema>(
            "tenantUserUid", "displayName", {{"u-a", "Anna"}, {"u-me", "Zacharias"}, {"u-b", "bjørn"}});
        access = accessPage({{"store-1", "Main", "w-back", "Back room"},
                             {"s-oslo", "Oslo", "w-nord", "Oslo Nord"},
                             {"store-1", "Main", "warehouse-1", "Shop floor"},
                             {"s-oslo", "Oslo", "w-nord2", "Nord"},
                             {"store-1", "Main", "w-annex", "annex"},
                             {"s-berg", "Bergen", "w-lager", "Lager"}});
        auto me = std::make_shared<TenantUser>();
        me->tenantUserUid = QStringLiteral("u-me");
        TeskalUser user;
        user.userName = QStringLiteral("zach");
        user.tenantUid = QStringLiteral("tenant-1");
        user.tenantUser = me;
        UserManager::instance().setUser(user);
    }
    void TearDown() override {
        FilterListItemsTest::TearDown();
        storeRepository.reset();
        supplierRepository.reset();
        tenantRepository.reset();
        warehouseRepository.reset();
        backend.uninstall();
        UserManager::instance().clearUser();
    }

    template <typename Page, typename Item>
    static nlohmann::json pageOf(const char *uidKey, const char *nameKey,
                                 const QList<std::pair<const char *, const char *>> &rows) {
        nlohmann::json page = pageAnswer<Page, Item>(int(rows.size()), uidKey, "x");
        for (qsizetype i = 0; i < rows.size(); ++i) {
            page["items"][i][uidKey] = rows.at(i).first;
            page["items"][i][nameKey] = rows.at(i).second;
        }
        return page;
    }
    static nlohmann::json accessPage(const QList<std::array<const char *, 4>> &rows) {
        nlohmann::json page =
            pageAnswer<api::MyWarehouseAccessListResponse, api::MyWarehouseAccessResponseSchema>(
                int(rows.size()), "warehouseAccessUid", "a");
        for (qsizetype i = 0; i < rows.size(); ++i) {
            auto &item = page["items"][i];
            item["role"] = "RESERVE";
            item["storeUid"] = rows.at(i)[0];
            item["storeName"] = rows.at(i)[1];
            item["warehouseUid"] = rows.at(i)[2];
            item["warehouseName"] = rows.at(i)[3];
        }
        return page;
    }
    template <typename Item> bool waitForEntry(Item *item) {
        return QTest::qWaitFor([&] { return item->entry() != nullptr; }, 5000);
    }
    int requestsTo(const QString &pathEnd) const {
        int n = 0;
        for (const RecordedRequest &r : server.requests())
            if (r.path.endsWith(pathEnd)) ++n;
        return n;
    }

    KitBackend backend;
    StandInServer &server = backend.server;
    // Made once the backend is installed.
    std::optional<StoreRepository> storeRepository;
    std::optional<SupplierRepository> supplierRepository;
    std::optional<TenantRepository> tenantRepository;
    std::optional<WarehouseRepository> warehouseRepository;
    nlohmann::json stores, suppliers, users, access;
};

TEST_F(ReadyMadeListTest, EachListIsReadOnceAcrossThreeRebuildsInItsOwnOrder) {
    QList<QList<QString>> selections;
    const auto record = [&](const QList<QString> &keys) { selections << keys; };
    auto *storeItem = new StoreFilterListItem(
        *storeRepository, {.fallbackStoreUid = QStringLiteral("s-a"), .setSelection = record});
    auto *supplierItem = new SupplierFilterListItem(*supplierRepository, {.setSelection = record});
    auto *sellerItem = new TenantUserFilterListItem(*tenantRepository, {.setSelection = record});
    auto *warehouseItem = new WarehouseFilterListItem(*warehouseRepository, {.setSelection = record});
    show({storeItem, supplierItem, sellerItem, warehouseItem});
    EXPECT_NE(qobject_cast<GlobalWorkingIndicatorWidget *>(storeItem->list()->content()), nullptr);
    ASSERT_TRUE(waitForEntry(storeItem));
    ASSERT_TRUE(waitForEntry(supplierItem));
    ASSERT_TRUE(waitForEntry(sellerItem));
    ASSERT_TRUE(waitForEntry(warehouseItem));
    settle();
    open(storeItem->entry());

    // The owner hands each entry new values three times; nothing is read again, and the
    // open store list stays open.
    for (int i = 1; i <= 3; ++i) {
        storeItem->setArgs(
            {.activeCount = i, .fallbackStoreUid = QStringLiteral("s-a"), .setSelection = record});
        supplierItem->setArgs({.activeCount = i, .setSelection = record});
        sellerItem->setArgs({.activeCount = i, .setSelection = record});
        warehouseItem->setArgs({.activeCount = i, .setSelection = record});
        settle();
    }
    EXPECT_EQ(server.requests().size(), 4);
    EXPECT_TRUE(storeItem->entry()->isExpanded());
    EXPECT_EQ(storeItem->entry()->header()->row()->countBubble()->text(), QStringLiteral("3"));

    const auto find = [&](const QString &end) {
        for (const RecordedRequest &r : server.requests())
            if (r.path.endsWith(end)) return r;
        return RecordedRequest{};
    };
    EXPECT_EQ(
        find(QStringLiteral("/stores")).requestLine(),
        QStringLiteral("GET /v2/tenants/tenant-1/stores?storeOrganizationUid=organization-1&sortBy=name"));
    EXPECT_EQ(find(QStringLiteral("/suppliers")).requestLine(),
              QStringLiteral("GET /v2/tenants/tenant-1/suppliers?sortBy=name"));
    EXPECT_EQ(find(QStringLiteral("/users")).requestLine().section(u'?', 0, 0),
              QStringLiteral("GET /v2/tenants/tenant-1/users"));
    EXPECT_EQ(
        find(QStringLiteral("/access")).requestLine(),
        QStringLiteral("GET /v2/tenants/tenant-1/stores/store-1/warehouses/access?warehouseRole=RESERVE"));

    EXPECT_EQ(rowTitles(storeItem->entry()), (QStringList{"Zeta", "Arendal", "Bergen"}));
    EXPECT_EQ(storeItem->entry()->header()->row()->titleLabel()->text(), QStringLiteral("Shops"));
    EXPECT_EQ(rowTitles(supplierItem->entry()), (QStringList{"Zulu", "Alpha"}));
    EXPECT_EQ(supplierItem->entry()->header()->row()->titleLabel()->text(), QStringLiteral("Suppliers"));
    // The signed-in seller first though named last; the rest by name, letter case aside.
    EXPECT_EQ(rowTitles(sellerItem->entry()), (QStringList{"Zacharias", "Anna", "bjørn"}));
    EXPECT_EQ(sellerItem->entry()->header()->row()->titleLabel()->text(), QStringLiteral("Sellers"));
    // The store's own warehouses first, its default leading; other stores' by warehouse name.
    EXPECT_EQ(
        rowTitles(warehouseItem->entry()),
        (QStringList{"Shop floor", "annex", "Back room", "Bergen - Lager", "Oslo - Nord", "Oslo - Nord"}));
    EXPECT_EQ(warehouseItem->entry()->header()->row()->titleLabel()->text(),
              QStringLiteral("Show only with stock"));

    // With nothing active, "All" narrows to each list's fallback.
    storeItem->setArgs({.fallbackStoreUid = QStringLiteral("s-a"), .setSelection = record});
    supplierItem->setArgs({.setSelection = record});
    sellerItem->setArgs({.setSelection = record});
    warehouseItem->setArgs({.setSelection = record});
    settle();
    for (ExpansionListFilterItemBase *entry : QList<ExpansionListFilterItemBase *>{
             storeItem->entry(), supplierItem->entry(), sellerItem->entry(), warehouseItem->entry()}) {
        open(entry);
        click(entry->allRow()->row());
        settle();
    }
    EXPECT_EQ(selections,
              (QList<QList<QString>>{
                  {QStringLiteral("s-a")}, {}, {QStringLiteral("u-me")}, {QStringLiteral("warehouse-1")}}));
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(ReadyMadeListTest, AnotherStoresWarehouseLosesTheStoreNameOnlyAtItsBeginning) {
    const auto entry = [](const char *storeUid, const char *store, const char *name) {
        WarehouseAccess a;
        a.storeUid = QString::fromLatin1(storeUid);
        a.storeName = QString::fromLatin1(store);
        a.warehouseName = QString::fromUtf8(name);
        return a;
    };
    const struct {
        WarehouseAccess access;
        const char *label;
    } cases[] = {
        {entry("s-oslo", "Oslo", "Oslo Nord"), "Oslo - Nord"},
        {entry("s-oslo", "Oslo", "Nord"), "Oslo - Nord"},
        {entry("s-oslo", "Oslo", "Oslo Nord Oslo Lager"), "Oslo - Nord Oslo Lager"},
        {entry("s-oslo", "Oslo", "Oslofjord"), "Oslo - Oslofjord"},
        {entry("s-oslo", "Oslo", "Bak Oslo"), "Oslo - Bak Oslo"},
        {entry("store-1", "Main", "Main Lager"), "Main Lager"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WarehouseFilterListItem::label(c.access, QStringLiteral("store-1")),
                  QString::fromUtf8(c.label))
            << c.access.warehouseName.toStdString();
}

TEST_F(ReadyMadeListTest, AFailedReadShowsTheErrorInPlaceOfTheList) {
    server.setResponder([](const RecordedRequest &r) {
        if (r.path.endsWith(QStringLiteral("/suppliers")))
            return ScriptedAnswer::json(500, R"({"code":"Down","message":"Supplier register is down"})");
        return ScriptedAnswer::json(200,
                                    R"({"items":[],"paging":{"pageNumber":1,"pageSize":50,"totalCount":0}})");
    });
    auto *suppliersItem = new SupplierFilterListItem(*supplierRepository, {});
    auto *storesItem = new StoreFilterListItem(*storeRepository, {});
    show({suppliersItem, storesItem});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qobject_cast<GlobalErrorWidget *>(suppliersItem->list()->content()) != nullptr; },
        5000));
    QStringList texts;
    for (QLabel *label : suppliersItem->list()->content()->findChildren<QLabel *>())
        if (!label->text().isEmpty()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Something went wrong"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Supplier register is down")))
        << texts.join(u'|').toStdString();
    EXPECT_EQ(suppliersItem->entry(), nullptr);
    // The panel's other entries stay usable, and the failed one reads no more on a rebuild.
    ASSERT_TRUE(waitForEntry(storesItem));
    suppliersItem->setArgs({.activeCount = 1});
    settle();
    EXPECT_EQ(requestsTo(QStringLiteral("/suppliers")), 1);
}

// Records the dialogs the kit views open.
struct RecordingOpener final : KitDialogOpener {
    QStringList opened;
    QList<QVariantMap> args;
    QCoro::Task<> openDialog(QWidget *, QString name, QString, QVariantMap a) override {
        opened << name;
        args << a;
        co_return;
    }
};

class SingleEntryTest : public FilterListItemsTest {
protected:
    void SetUp() override {
        FilterListItemsTest::SetUp();
        KitDialogOpener::install(&opener);
    }
    void TearDown() override {
        KitDialogOpener::install(nullptr);
        FilterListItemsTest::TearDown();
    }
    RecordingOpener opener;
};

TEST_F(SingleEntryTest, PickingACustomerExpandsAndADismissedPickerChangesNothing) {
    Customer customer;
    customer.customerUid = QStringLiteral("c-1");
    customer.displayName = QStringLiteral("Kari Nordmann");
    std::optional<Customer> nextPick;
    int picks = 0;
    QList<std::optional<Customer>> changes;
    SingleCustomerFilterListItem *item = nullptr;
    SingleCustomerFilterListItemArgs args{.title = QStringLiteral("Customer")};
    args.picker = [&](QWidget *) -> QCoro::Task<std::optional<Customer>> {
        ++picks;
        co_return nextPick;
    };
    args.onChanged = [&](const std::optional<Customer> &c) {
        changes << c;
        args.selected = c;
        args.activeCount = c ? 1 : 0;
        item->setArgs(args);
    };
    item = new SingleCustomerFilterListItem(args);
    show({item});
    EXPECT_FALSE(item->isExpanded());
    open(item);
    ASSERT_NE(item->chooseButton(), nullptr);
    EXPECT_EQ(item->chooseButton()->label(), QStringLiteral("Select"));

    click(item->chooseButton());
    settle();
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(changes.isEmpty());
    ASSERT_NE(item->chooseButton(), nullptr);

    nextPick = customer;
    click(item->chooseButton());
    settle();
    EXPECT_EQ(changes, (QList<std::optional<Customer>>{customer}));
    EXPECT_TRUE(item->isExpanded());
    ASSERT_NE(item->valueRow(), nullptr);
    EXPECT_EQ(item->valueRow()->findChild<GlobalElidedLabel *>()->fullText(),
              QStringLiteral("Kari Nordmann"));
    EXPECT_EQ(item->header()->row()->countBubble()->text(), QStringLiteral("1"));
    saveScreenshot(panel, QStringLiteral("filter_single_customer"));

    click(item->valueRow());
    settle();
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("CustomerInfoDialog")});
    EXPECT_EQ(opener.args.value(0).value(QStringLiteral("customerUid")).toString(), QStringLiteral("c-1"));
}

TEST_F(SingleEntryTest, ClearingAProductLeavesThePanelOpen) {
    Product product;
    product.productUid = QStringLiteral("p-9");
    product.name =
        QStringLiteral("Winter jacket with a very long name that does not fit on one line of the panel");
    QList<std::optional<Product>> changes;
    SingleProductFilterListItem *item = nullptr;
    SingleProductFilterListItemArgs args{
        .activeCount = 1, .title = QStringLiteral("Product"), .selected = product};
    args.onChanged = [&](const std::optional<Product> &p) {
        changes << p;
        args.selected = p;
        args.activeCount = p ? 1 : 0;
        item->setArgs(args);
    };
    item = new SingleProductFilterListItem(args);
    show({item});
    // A given value opens the entry from the start.
    EXPECT_TRUE(item->isExpanded());
    ASSERT_NE(item->valueRow(), nullptr);
    EXPECT_NE(item->valueRow()->findChild<GlobalImageWidget *>(), nullptr);
    click(item->valueRow());
    settle();
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("ProductInfoDialog")});
    EXPECT_EQ(opener.args.value(0).value(QStringLiteral("productUid")).toString(), QStringLiteral("p-9"));

    item->clearButton()->setFocus();
    settle();
    EXPECT_TRUE(item->clearButtonHasFocus());
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(changes, (QList<std::optional<Product>>{std::nullopt}));
    EXPECT_TRUE(item->isExpanded());
    EXPECT_EQ(item->valueRow(), nullptr);
    ASSERT_NE(item->chooseButton(), nullptr);
    EXPECT_FALSE(item->clearButtonHasFocus());
    // The focus moves on to the button that took the clear button's place.
    EXPECT_EQ(QApplication::focusWidget(), item->chooseButton());
    EXPECT_EQ(item->header()->row()->countBubble(), nullptr);
}

class DateRangeEntryTest : public FilterListItemsTest {
protected:
    FakeTimeSource clock{localMicros(2026, 3, 5, 10)};
};

TEST_F(DateRangeEntryTest, TheEntryOffersAllAndThePresetsAndReportsTheChosenRange) {
    using T = DateRangeIntervalTypeENUM;
    QList<std::optional<DateRange>> reports;
    DateRangeFilterListItem *item = nullptr;
    DateRangeFilterListItemArgs args{.title = QStringLiteral("Created"),
                                     .presets = currentAndPastDates<T>(),
                                     .selectedRange = DateRange::today()};
    args.onChanged = [&](const std::optional<DateRange> &range) {
        reports << range;
        args.selectedRange = range;
        item->setArgs(args);
    };
    item = new DateRangeFilterListItem(args);
    show({item});
    EXPECT_EQ(item->column()->titleLabel()->text(), QStringLiteral("Created"));
    auto *drop = item->field()->dropDown();
    EXPECT_EQ(drop->face()->text(), QStringLiteral("Today"));
    drop->openMenu();
    settle();
    QStringList texts;
    QLabel *all = nullptr;
    for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText"))) {
        texts << label->text();
        if (label->text() == u"All") all = label;
    }
    EXPECT_EQ(texts, (QStringList{"All", "Today", "Yesterday", "This week", "Previous week", "Custom"}));
    ASSERT_NE(all, nullptr);
    click(all->parentWidget());
    settle();
    EXPECT_EQ(reports, (QList<std::optional<DateRange>>{std::nullopt}));
    EXPECT_EQ(item->field()->dropDown()->face()->text(), QStringLiteral("All"));
}

TEST_F(FilterListItemsTest, AFilterPanelWithEntries) {
    std::unique_ptr<ListOwner> status(ownerFor(QStringLiteral("Status"), {"New", "Confirmed", "Parked"}, 1));
    std::unique_ptr<ListOwner> stores(ownerFor(QStringLiteral("Shops"), {"Oslo", "Bergen"}, 0));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(status->entry);
    column->addWidget(stores->entry);
    column->addWidget(new SingleCustomerFilterListItem({.title = QStringLiteral("Customer")}));
    column->addWidget(new DateRangeFilterListItem(
        {.title = QStringLiteral("Created"), .presets = currentAndPastDates<DateRangeIntervalTypeENUM>()}));
    column->addStretch(1);
    auto *dialog =
        new GlobalFilterDialog({.resultCount = 7, .onSubmit = [] {}, .onReset = [] {}, .content = content});
    ASSERT_NE(GlobalFilterDialog::push(root.pageField, dialog), nullptr);
    settle();
    click(status->entry->header()->row());
    settle();
    EXPECT_TRUE(status->entry->isExpanded());
    EXPECT_EQ(checkedTitles(status->entry), QStringList{QStringLiteral("New")});
    saveScreenshot(root.window, QStringLiteral("filter_panel_with_entries"));
}

} // namespace
