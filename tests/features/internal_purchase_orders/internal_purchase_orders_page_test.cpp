// The internal orders page and the creation of an internal order by keys to the window against
// the stand-in: the first search's query, the filter panel's statuses, stores and reset, rows
// with stores past the first page of stores and unknown ones, opening and creating with the
// search that follows, and the two store pickers of the creation.
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/models/auth/tenant_user.h"
#include "dev_backend/routes/routes.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_create/create_internal_purchase_order_dialog.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_create/internal_purchase_order_create_cubit.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/internal_purchase_order_open_dialog.h"
#include "features/internal_purchase_orders/filter/internal_purchase_orders_filter_dialog.h"
#include "features/internal_purchase_orders/internal_purchase_orders_page.h"
#include "internal_purchase_order_fixture.h"
#include "support/drop_down_rows.h"

#include <QLabel>

namespace palvik::test {
namespace {

using View = InternalPurchaseOrdersView;

class InternalPurchaseOrdersPageTest : public InternalPurchaseOrderFixture {
protected:
    static constexpr const char *shopStore = "dev-store-shop-120";

    void SetUp() override {
        InternalPurchaseOrderFixture::SetUp();
        signInSeller();
        devbackend::DemoTenant &t = backend.tenant();
        devbackend::seedInternalPurchaseStores(t);
        // Another organisation's store: the tenant's, yet never offered for choosing.
        t.otherStores.insert(QStringLiteral("dev-store-elsewhere"), QStringLiteral("Elsewhere"));
        t.otherStoreOrganizations.insert(QStringLiteral("dev-store-elsewhere"), QStringLiteral("org-2"));
        // Newer than the demo orders: one to a store on the second page of stores, one to a
        // store the tenant does not have.
        api::InternalPurchaseOrderResponseSchema shop = demo(ipo("new"));
        shop.internalPurchaseOrderUid = QStringLiteral("dev-ipo-shop");
        shop.internalPurchaseOrderNumber = QStringLiteral("5008");
        shop.receivingStoreUid = shopStore;
        shop.createdAt = shop.createdAt.addSeconds(3600);
        api::InternalPurchaseOrderResponseSchema gone = shop;
        gone.internalPurchaseOrderUid = QStringLiteral("dev-ipo-gone");
        gone.internalPurchaseOrderNumber = QStringLiteral("5009");
        gone.receivingStoreUid = QStringLiteral("dev-store-gone");
        gone.createdAt = clock.nowUtc();
        t.internalPurchaseOrders << shop << gone;
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        InternalPurchaseOrderFixture::TearDown();
    }

    View *showPage() {
        auto *page = new InternalPurchaseOrdersPage(window.get());
        host->setPage(page);
        view = page->view();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                settle();
                return view->cubit() && view->cubit()->state().status == PaginatedSearchStatus::success;
            },
            5000));
        settle();
        return view;
    }
    QList<devbackend::BackendRequest> listRequests() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "GET" && r.path.endsWith("/internal-purchase-orders")) out << r;
        return out;
    }
    bool waitForListRequests(qsizetype count) {
        return QTest::qWaitFor([&] { settle(); return listRequests().size() >= count; }, 5000);
    }
    // A filter change searches once its delay has passed.
    void searchAfterFilterDelay() {
        const qsizetype before = listRequests().size();
        clock.advance(200);
        EXPECT_TRUE(waitForListRequests(before + 1));
        EXPECT_TRUE(QTest::qWaitFor([&] { settle(); return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
    }
    QList<GlobalListItem *> rows() const { return view->findChildren<GlobalListItem *>(QStringLiteral("internalPurchaseOrderRow")); }
    GlobalListItem *row(const QString &uid) const {
        for (GlobalListItem *r : rows())
            if (r->property("internalPurchaseOrderUid").toString() == uid) return r;
        return nullptr;
    }
    static QString cell(QWidget *row, const char *name) {
        auto *label = row->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // The rows a drop-down's menu offers, in their order; the menu closed again.
    static QStringList offered(GlobalDropDownButtonCore *drop) {
        QStringList out;
        if (!drop) return out;
        drop->openMenu();
        settle();
        if (drop->menu())
            for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText"))) out << label->text();
        drop->closeMenu();
        settle();
        return out;
    }
    template <typename T> T *waitForContent(const char *routeName) {
        Route *r = waitForRoute(QString::fromLatin1(routeName));
        if (!r) return nullptr;
        T *content = qobject_cast<T *>(r->content());
        return content ? content : r->content()->findChild<T *>();
    }

    // Ctrl+N on the page; the creation once its stores are read.
    CreateInternalPurchaseOrderDialog *openCreation() {
        keyTap(input(), Qt::Key_N, Qt::ControlModifier);
        auto *create = waitForContent<CreateInternalPurchaseOrderDialog>(CreateInternalPurchaseOrderDialog::routeName);
        if (!create || !QTest::qWaitFor([&] { settle(); return create->cubit()->state().availableStores.isComplete(); }, 5000))
            return nullptr;
        settle();
        return create;
    }

    QPointer<View> view;
};

TEST_F(InternalPurchaseOrdersPageTest, TheFirstSearchAsksForTheOpenStatusesAndTheFilterPanelNarrowsAndResets) {
    // A tenant admin may use every store of the organisation, so the pickers offer them all.
    TeskalUser admin = UserManager::instance().user();
    auto tenantUser = std::make_shared<TenantUser>();
    tenantUser->role = TenantRoleENUM::admin;
    admin.tenantUser = tenantUser;
    UserManager::instance().setUser(admin);
    showPage();
    ASSERT_EQ(listRequests().size(), 1);
    EXPECT_EQ(listRequests().first().query,
              "internalPurchasingOrderStatuses=NEW%2CREADY_FOR_CONFIRMATION%2CPREPARING_FOR_SHIPMENT%2CIN_TRANSIT%2CARRIVED"
              "&pageNumber=1&pageSize=30&sortDirection=DESC");
    // Newest first, completed and cancelled left out; the first row has the focus.
    const auto &all = backend.tenant().internalPurchaseOrders;
    const auto open = std::count_if(all.cbegin(), all.cend(), [](const auto &o) {
        return o.status != api::InternalPurchaseOrderStatusENUM::complete &&
               o.status != api::InternalPurchaseOrderStatusENUM::cancelled;
    });
    ASSERT_GE(open, 7);
    ASSERT_EQ(rows().size(), open);
    EXPECT_EQ(cell(rows().at(0), "orderNumber"), "5009");
    EXPECT_TRUE(rows().at(0)->hasFocus() || rows().at(0)->isAncestorOf(QApplication::focusWidget()));
    GlobalListItem *first = row(ipo("new"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cell(first, "fromStore"), backend.script().storeName);
    EXPECT_EQ(cell(first, "toStore"), "Demo Outlet");
    EXPECT_EQ(cell(first, "createdBy"), "Demo User");
    EXPECT_EQ(cell(row("dev-ipo-shop"), "toStore"), "Shop 120") << "a store of the second page of stores";
    EXPECT_EQ(cell(row("dev-ipo-gone"), "toStore"), "Unknown");
    saveScreenshot(window.get(), QStringLiteral("internal_purchase_orders_page"));

    keyTap(input(), Qt::Key_F, Qt::ControlModifier);
    auto *panel = waitForContent<InternalPurchaseOrdersFilterDialog>(InternalPurchaseOrdersFilterDialog::routeName);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->fromStoreDropDown()->hasFocus());
    const QStringList stores = offered(panel->fromStoreDropDown());
    EXPECT_EQ(stores.size(), 1 + 2 + 120) << "the empty entry, the two demo stores and every shop";
    EXPECT_TRUE(stores.contains("Shop 120"));
    EXPECT_FALSE(stores.contains("Elsewhere"));
    ASSERT_EQ(panel->statusBoxes().size(), 7);
    saveScreenshot(window.get(), QStringLiteral("internal_purchase_orders_filter_panel"));

    // Every status unticked: no status condition at all, so completed and cancelled come too.
    for (GlobalCheckboxListTileWidget *box : panel->statusBoxes())
        if (box->value() == true) clickOn(box->row());
    searchAfterFilterDelay();
    EXPECT_FALSE(listRequests().last().query.contains("internalPurchasingOrderStatuses"));
    EXPECT_EQ(view->cubit()->state().totalCount, all.size());

    ASSERT_TRUE(chooseDropDownRow(panel->fromStoreDropDown(), backend.script().storeName));
    searchAfterFilterDelay();
    EXPECT_EQ(queryOf(listRequests().last(), "sendingStoreUid"), backend.script().storeUid);
    ASSERT_TRUE(chooseDropDownRow(panel->toStoreDropDown(), "Shop 120"));
    searchAfterFilterDelay();
    EXPECT_EQ(queryOf(listRequests().last(), "receivingStoreUid"), shopStore);
    EXPECT_EQ(view->cubit()->state().totalCount, 1);
    // The empty entry clears that store's condition only.
    ASSERT_TRUE(chooseDropDownRow(panel->fromStoreDropDown(), "Blank"));
    searchAfterFilterDelay();
    EXPECT_FALSE(listRequests().last().query.contains("sendingStoreUid"));
    EXPECT_TRUE(listRequests().last().query.contains("receivingStoreUid"));

    // Ctrl+X resets: the five open statuses again, no store, and the pickers show that.
    panel->fromStoreDropDown()->setFocus();
    keyTap(input(), Qt::Key_X, Qt::ControlModifier);
    searchAfterFilterDelay();
    EXPECT_EQ(listRequests().last().query, listRequests().first().query);
    settle();
    int ticked = 0;
    for (GlobalCheckboxListTileWidget *box : panel->statusBoxes()) ticked += box->value() == true;
    EXPECT_EQ(ticked, 5);
    EXPECT_EQ(panel->toStoreDropDown()->chosenIndex(), std::nullopt);

    // A creation period sends both ends; only today's order was made today.
    view->cubit()->onDateCreatedRangeChanged(DateRange::today());
    searchAfterFilterDelay();
    EXPECT_TRUE(listRequests().last().query.contains("internalPurchasingOrderFromDate="));
    EXPECT_TRUE(listRequests().last().query.contains("internalPurchasingOrderToDate="));
    EXPECT_EQ(view->cubit()->state().totalCount, 1);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(cell(rows().first(), "orderNumber"), "5009");
}

TEST_F(InternalPurchaseOrdersPageTest, ARowOpensWithItsStoresOrIsRefusedAndClosingSearchesAgain) {
    showPage();
    // A store past the first page of stores: the order opens with it.
    row("dev-ipo-shop")->setFocus();
    keyTap(input(), Qt::Key_Return);
    auto *dialog = waitForContent<InternalPurchaseOrderOpenDialog>(InternalPurchaseOrderOpenDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return dialog->view() == InternalPurchaseOrderOpenDialog::View::order; }, 5000));
    EXPECT_EQ(dialog->cubit()->state().order.value().internalPurchaseOrderUid, "dev-ipo-shop");
    const qsizetype before = listRequests().size();
    topRoute()->dismiss();
    ASSERT_TRUE(waitForListRequests(before + 1)) << "searched again though nothing changed";
    EXPECT_TRUE(listRequests().last().query.contains("pageNumber=1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));

    // A store the tenant does not have: the banner, no dialog, no search.
    GlobalBanner::clearBanner();
    const qsizetype searched = listRequests().size();
    row("dev-ipo-gone")->setFocus();
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(bannerText(), "Something went wrong");
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_EQ(listRequests().size(), searched);
}

TEST_F(InternalPurchaseOrdersPageTest, CreatingOffersTheOrganisationsStoresOnOneSideEachAndOpensTheNewOrder) {
    showPage();
    CreateInternalPurchaseOrderDialog *create = openCreation();
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->fromStoreDropDown()->hasFocus());
    const QStringList all = offered(create->fromStoreDropDown());
    EXPECT_EQ(all.size(), 2 + 120) << "every page of the organisation's stores, no empty entry";
    EXPECT_FALSE(all.contains("Elsewhere"));
    saveScreenshot(window.get(), QStringLiteral("create_internal_purchase_order_dialog"));

    // A store chosen on one side leaves the other side's list, and comes back when changed.
    ASSERT_TRUE(chooseDropDownRow(create->fromStoreDropDown(), "Demo Outlet"));
    EXPECT_TRUE(create->toStoreDropDown()->hasFocus()) << "the focus moves on";
    EXPECT_FALSE(offered(create->toStoreDropDown()).contains("Demo Outlet"));
    ASSERT_TRUE(chooseDropDownRow(create->toStoreDropDown(), "Shop 120"));
    EXPECT_FALSE(offered(create->fromStoreDropDown()).contains("Shop 120"));
    ASSERT_TRUE(chooseDropDownRow(create->fromStoreDropDown(), "Shop 001"));
    EXPECT_TRUE(offered(create->toStoreDropDown()).contains("Demo Outlet"));
    EXPECT_FALSE(offered(create->toStoreDropDown()).contains("Shop 001"));

    // Exactly the three stores, the creating one the signed-in user's whatever was chosen.
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    auto *dialog = waitForContent<InternalPurchaseOrderOpenDialog>(InternalPurchaseOrderOpenDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    const QList<nlohmann::json> posts = bodies("POST", "/internal-purchase-orders");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first(), nlohmann::json::parse(R"({"sendingStoreUid":"dev-store-shop-001",
        "receivingStoreUid":"dev-store-shop-120","creatingStoreUid":"dev-store-1"})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return dialog->view() == InternalPurchaseOrderOpenDialog::View::order; }, 5000));
    const InternalPurchaseOrder &created = dialog->cubit()->state().order.value();
    EXPECT_EQ(created.sendingStoreUid, "dev-store-shop-001");
    EXPECT_EQ(created.status, InternalPurchaseOrderStatusENUM::new_);
    const qsizetype before = listRequests().size();
    topRoute()->dismiss();
    ASSERT_TRUE(waitForListRequests(before + 1)) << "the list is read again after the new order";
}

TEST_F(InternalPurchaseOrdersPageTest, WithAStoreMissingNothingIsSentAndItsBannerShowsOnce) {
    showPage();
    CreateInternalPurchaseOrderDialog *create = openCreation();
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(chooseDropDownRow(create->fromStoreDropDown(), "Demo Outlet"));
    backend.server().clearRequests();
    GlobalBanner::clearBanner();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(bodies("POST", "/internal-purchase-orders").isEmpty());
    EXPECT_EQ(bannerText(), "Choose both the sending and the receiving store.");
    EXPECT_TRUE(create->cubit()->state().createInternalPurchaseOrder.isError());
    EXPECT_EQ(topRoute()->name(), CreateInternalPurchaseOrderDialog::routeName);
    // A later choice does not show the same failure again.
    GlobalBanner::clearBanner();
    ASSERT_TRUE(chooseDropDownRow(create->toStoreDropDown(), "Shop 002"));
    EXPECT_EQ(bannerText(), "");
    // A backend refusal keeps the dialog and both choices.
    backend.failNext("POST", "/tenants/{t}/organizations/{o}/internal-purchase-orders", 500, "ErrInternal", "Orders are down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return create->cubit()->state().createInternalPurchaseOrder.isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Orders are down");
    EXPECT_EQ(create->cubit()->state().toStore->name, "Shop 002");
    // Escape dismisses: no order, no dialog of one, the list read again.
    const qsizetype before = listRequests().size();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return topRoute() == nullptr; }, 5000));
    settle();
    EXPECT_EQ(listRequests().size(), before);
}

} // namespace
} // namespace palvik::test
