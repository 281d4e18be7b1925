// The store product filter panel over a running store search on the stand-in: the sections
// each preset offers, the warehouse choice against "All warehouses", the group and brand panels
// with their debounced searches on the fake clock, the failed reads and the reset.
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/dropdowns/supplier_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/warehouse_filter_list_item.h"
#include "features/brands/brand_filter_dropdown_search_widget.h"
#include "features/brands/brand_filter_search_cubit.h"
#include "api/gen/supplier_list_response.h"
#include "dev_backend/routes/route_support.h"
#include "core/user_manager.h"
#include "features/orders/order_search_fixture.h"
#include "features/product_groups/product_group_filter_search_cubit.h"
#include "features/product_groups/product_group_filter_widget.h"
#include "features/products/product_filter/filter_search_panel.h"
#include "features/products/search/store_product_search_filter_dialog.h"
#include "features/products/search/store_product_search_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

api::ProductGroupResponseSchema group(const QString &uid, const QString &name, const QString &parent = {}) {
    api::ProductGroupResponseSchema g;
    g.productGroupUid = uid;
    g.name = name;
    g.parentUid = parent;
    g.scope = api::ProductGroupScopeENUM::sale;
    g.createdAt = devbackend::DemoTenant::recordTime();
    g.lastModifiedAt = devbackend::DemoTenant::recordTime();
    return g;
}

QStringList boxTexts(GlobalFilterCheckboxColumnWidget *column) {
    QStringList out;
    if (!column) return out;
    for (auto *box : column->findChildren<GlobalCheckboxListTileWidget *>()) {
        auto *label = qobject_cast<QLabel *>(box->row()->title());
        out << (label ? label->text() : QString());
    }
    return out;
}

// Names of the rows the group tree shows, depth first, indented by two blanks a level.
void treeRows(ProductGroupFilterChildrenCheckboxesWidget *level, int depth, QStringList &out) {
    for (const auto &e : level->entries()) {
        out << QString(depth * 2, ' ') + e.group.name;
        if (e.children) treeRows(e.children, depth + 1, out);
    }
}

class StoreProductSearchFilterDialogTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        auto &groups = backend.tenant().groups;
        groups.clear();
        groups << group("g-stands", "TV stands") << group("g-el", "Electronics") << group("g-tv", "TV", "g-el")
               << group("g-rem", "TV remotes", "g-tv");
        for (const auto &[uid, name] : {std::pair{"b-1", "Nordic Sound"}, std::pair{"b-2", "Lumen"}}) {
            api::BrandResponseSchema b;
            b.brandUid = uid;
            b.name = name;
            b.createdAt = devbackend::DemoTenant::recordTime();
            b.lastModifiedAt = devbackend::DemoTenant::recordTime();
            backend.tenant().brands << b;
        }
        TeskalUser signedIn;
        signedIn.userName = QStringLiteral("demo");
        signedIn.tenantUid = backend.script().tenantUid;
        UserManager::instance().setUser(signedIn);
    }

    StoreProductSearchView *openSearch(StoreProductSearchFilter filter) {
        StoreProductSearchViewArgs args;
        args.filter = std::move(filter);
        args.scope = scope;
        args.onFilterPressed = [](QWidget *context) { StoreProductSearchFilterDialog::open(context); };
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto *view = new StoreProductSearchView(page, std::move(args));
        layout->addWidget(view);
        host->setPage(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
        return view;
    }
    StoreProductSearchFilterDialog *openPanel(StoreProductSearchView *view) {
        view->listView()->searchField()->lineEdit()->setFocus();
        settle();
        keyTap(input(), Qt::Key_F, Qt::ControlModifier);
        StoreProductSearchFilterDialog *panel = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                Route *route = topRoute();
                panel = route && route->name() == "StoreProductSearchFilterDialog"
                            ? route->content()->findChild<StoreProductSearchFilterDialog *>()
                            : nullptr;
                return panel && (!panel->productGroupSection() || panel->productGroupPanel() ||
                                 panel->productGroupSection()->findChild<GlobalErrorWidget *>()) &&
                       (!panel->brandSection() || panel->brandPanel() ||
                        panel->brandSection()->findChild<GlobalErrorWidget *>());
            },
            5000));
        settle();
        return panel;
    }
    void press(QWidget *widget) {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(widget, 0, 40);
                break;
            }
        settle();
        clickOn(widget);
        settle();
    }
    void type(const QString &text) {
        typeText(input(), text);
        settle();
    }
};

TEST_F(StoreProductSearchFilterDialogTest, EachPresetOffersOnlyTheSectionsItShows) {
    {
        StoreProductSearchView *view = openSearch(StoreProductSearchFilter::sale());
        StoreProductSearchFilterDialog *panel = openPanel(view);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->warehouseEntry(), nullptr);
        EXPECT_NE(panel->allWarehousesBox(), nullptr);
        EXPECT_EQ(boxTexts(panel->generalColumn()), QStringList({"Show only products with active subsidies"}));
        EXPECT_NE(panel->productGroupPanel(), nullptr);
        EXPECT_NE(panel->brandPanel(), nullptr);
        EXPECT_NE(panel->supplierDropdown(), nullptr);
        EXPECT_EQ(boxTexts(panel->scopeColumn()).size(), 2);
        EXPECT_EQ(panel->scopeColumn()->titleLabel()->text(), "Product Group Type");
        saveScreenshot(window.get(), QStringLiteral("StoreProductFilterSale"));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr || topRoute()->name() != "StoreProductSearchFilterDialog"; }, 3000));
    }
    StoreProductSearchView *view = openSearch(StoreProductSearchFilter::service(backend.script().storeUid));
    StoreProductSearchFilterDialog *panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->warehouseEntry(), nullptr);
    EXPECT_EQ(panel->generalColumn(), nullptr);
    EXPECT_NE(panel->productGroupPanel(), nullptr);
    EXPECT_NE(panel->brandPanel(), nullptr);
    EXPECT_EQ(panel->supplierDropdown(), nullptr);
    EXPECT_NE(panel->scopeColumn(), nullptr);
}

TEST_F(StoreProductSearchFilterDialogTest, TheWarehouseChoiceAndAllWarehousesExcludeEachOther) {
    StoreProductSearchView *view = openSearch(StoreProductSearchFilter::sale());
    StoreProductSearchFilterDialog *panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    const auto &filter = [&] { return view->cubit()->state().filter; };
    WarehouseAccess w1;
    w1.warehouseUid = "W1";
    panel->warehouseEntry()->args().toggle(w1);
    settle();
    EXPECT_EQ(filter().warehouseUids.value(), QList<QString>({"W1"}));
    EXPECT_FALSE(filter().onlyInStockAllWarehouses.value());
    EXPECT_EQ(panel->allWarehousesBox()->value(), std::optional<bool>(false));
    EXPECT_TRUE(panel->warehouseEntry()->args().isSelected(w1));

    press(panel->allWarehousesBox()->row());
    EXPECT_TRUE(filter().onlyInStockAllWarehouses.value());
    EXPECT_TRUE(filter().warehouseUids.value().isEmpty());
    EXPECT_EQ(panel->allWarehousesBox()->value(), std::optional<bool>(true));

    panel->warehouseEntry()->args().toggle(w1);
    settle();
    panel->warehouseEntry()->args().setSelection({});
    settle();
    EXPECT_TRUE(filter().onlyInStockAllWarehouses.value());
    EXPECT_EQ(panel->allWarehousesBox()->value(), std::optional<bool>(true));
}

TEST_F(StoreProductSearchFilterDialogTest, TheGroupPanelSearchesAfterTheQuietAndClearsOnEveryVisit) {
    StoreProductSearchView *view = openSearch(StoreProductSearchFilter::sale());
    StoreProductSearchFilterDialog *panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    ProductGroupFilterWidget *groups = panel->productGroupPanel();
    EXPECT_FALSE(groups->panel()->isExpanded());
    press(groups->panel()->header()->row());
    ASSERT_TRUE(groups->panel()->isExpanded());
    QLineEdit *field = groups->panel()->searchField()->lineEdit();
    press(field);
    ASSERT_EQ(QApplication::focusWidget(), field);

    type("tv");
    QStringList rows;
    treeRows(groups->roots(), 0, rows);
    EXPECT_EQ(rows, QStringList({"TV stands", "Electronics"}));
    clock.advance(199);
    settle();
    EXPECT_EQ(groups->cubit()->state().filteredItems.size(), 4);
    clock.advance(1);
    settle();
    rows.clear();
    treeRows(groups->roots(), 0, rows);
    // The highest match of each branch, every group open.
    EXPECT_EQ(rows, QStringList({"TV stands", "TV", "  TV remotes"}));
    saveScreenshot(window.get(), QStringLiteral("StoreProductFilterGroupSearch"));

    // Only blanks: everything at once, no wait.
    field->clear();
    type("  ");
    rows.clear();
    treeRows(groups->roots(), 0, rows);
    EXPECT_EQ(rows, QStringList({"TV stands", "Electronics", "  TV", "    TV remotes"}));

    // Ticking a group sends it to the search; its box follows the filter.
    ProductGroupFilterChildrenCheckboxesWidget::Entry electronics = groups->roots()->entries().at(1);
    press(electronics.box->row());
    EXPECT_EQ(view->cubit()->state().filter.productGroups.value().size(), 3);
    EXPECT_EQ(groups->roots()->entries().at(1).box->value(), std::optional<bool>(true));

    // Leaving and coming back clears the field.
    type("rem");
    press(groups->panel()->header()->row());
    press(groups->panel()->header()->row());
    press(field);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(groups->cubit()->state().searchText.isEmpty());
}

TEST_F(StoreProductSearchFilterDialogTest, APanelOpensWithASelectionAndShowsAPartlyChosenGroup) {
    StoreProductSearchView *view = openSearch(StoreProductSearchFilter::sale());
    ProductGroup remotes;
    remotes.productGroupUid = "g-rem";
    remotes.name = "TV remotes";
    remotes.parentUid = "g-tv";
    ProductGroup tv;
    tv.productGroupUid = "g-tv";
    tv.parentUid = "g-el";
    tv.name = "TV";
    ProductGroup el;
    el.productGroupUid = "g-el";
    el.name = "Electronics";
    // Electronics chosen with its child TV not chosen, the leaf below chosen.
    StoreProductSearchFilterChanges changes;
    changes.productGroups = QList<ProductGroup>{el, remotes};
    view->cubit()->onFilterChanged(view->cubit()->state().filter.copyWith(changes));
    settle();
    StoreProductSearchFilterDialog *panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    ProductGroupFilterWidget *groups = panel->productGroupPanel();
    EXPECT_TRUE(groups->panel()->isExpanded());
    EXPECT_EQ(groups->cubit()->state().expandedGroups,
              QSet<QString>({ProductGroupFilterSearchCubit::mainExpansionKey, "g-rem", "g-tv", "g-el"}));
    QStringList rows;
    treeRows(groups->roots(), 0, rows);
    EXPECT_EQ(rows, QStringList({"TV stands", "Electronics", "  TV", "    TV remotes"}));
    const auto &el1 = groups->roots()->entries().at(1);
    EXPECT_EQ(el1.box->value(), std::nullopt);
    EXPECT_EQ(el1.children->entries().at(0).box->value(), std::nullopt);
    EXPECT_EQ(el1.children->entries().at(0).children->entries().at(0).box->value(), std::optional<bool>(true));
    EXPECT_FALSE(panel->brandPanel()->panel()->isExpanded());
    saveScreenshot(window.get(), QStringLiteral("StoreProductFilterTreesOpen"));
}

TEST_F(StoreProductSearchFilterDialogTest, ResetClearsABrandAndASupplierAndTheDropDownForgetsIt) {
    StoreProductSearchView *view = openSearch(StoreProductSearchFilter::sale());
    StoreProductSearchFilterDialog *panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    BrandFilterDropdownSearchWidget *brands = panel->brandPanel();
    press(brands->panel()->header()->row());
    ASSERT_EQ(brands->boxes().size(), 2);
    // By name, as the backend sorts them.
    EXPECT_EQ(brands->boxes().at(1)->label(), "Nordic Sound");
    press(brands->boxes().at(1));
    EXPECT_EQ(view->cubit()->state().filter.brandUids.value(), QList<QString>({"b-1"}));
    EXPECT_TRUE(brands->boxes().at(1)->value());

    // A supplier chosen as the drop-down reports it.
    view->cubit()->onSupplierFilterChanged(QStringLiteral("dev-supplier-1"));
    settle();
    QPointer<FutureSupplierDropdownWidget> before = panel->supplierDropdown();

    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(view->cubit()->state().filter.brandUids.value().isEmpty());
    EXPECT_FALSE(view->cubit()->state().filter.supplierUid.get().has_value());
    EXPECT_FALSE(brands->boxes().at(1)->value());
    // A fresh drop-down that starts without a supplier.
    EXPECT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 1000));
    ASSERT_NE(panel->supplierDropdown(), nullptr);
}

TEST_F(StoreProductSearchFilterDialogTest, FailedReadsShowTheirErrorsAndTheRestStaysUsable) {
    // The search itself reads the groups once too.
    backend.failNext("GET", "/tenants/{t}/product-groups", 500, "ErrInternal", "Groups are down", 2);
    backend.failNext("GET", "/tenants/{t}/brands", 500, "ErrInternal", "Brands are down");
    StoreProductSearchView *view = openSearch(StoreProductSearchFilter::sale());
    StoreProductSearchFilterDialog *panel = openPanel(view);
    ASSERT_NE(panel, nullptr);
    auto *groupError = panel->productGroupSection()->findChild<GlobalErrorWidget *>();
    auto *brandError = panel->brandSection()->findChild<GlobalErrorWidget *>();
    ASSERT_NE(groupError, nullptr);
    ASSERT_NE(brandError, nullptr);
    QStringList texts;
    for (QLabel *l : groupError->findChildren<QLabel *>()) texts << l->text();
    for (QLabel *l : brandError->findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Unable to get product groups")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Unable to get brands")) << texts.join('|').toStdString();
    EXPECT_TRUE(groupError->findChildren<QAbstractButton *>().isEmpty());
    press(panel->scopeColumn()->findChildren<GlobalCheckboxListTileWidget *>().first()->row());
    EXPECT_EQ(view->cubit()->state().filter.productGroupScopes.value(), QList<ProductGroupScopeENUM>({ProductGroupScopeENUM::sale}));
}

} // namespace
