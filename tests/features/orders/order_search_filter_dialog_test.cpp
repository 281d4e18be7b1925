// The order filter panel over a running order search on the stand-in, input sent to the window
// on the fake clock: which entries each preset offers and in what order, the group and single
// boxes and the searches they send, "Only show mine", the first focus and the reset, the
// product picker with its variant step, the result count on the submit button and Escape.
#include "core/color_theme.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_custom_list_tile_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/global_filter_list_item.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/list/single_product_filter_list_item.h"
#include "core/ui/list/store_filter_list_item.h"
#include "core/ui/list/tenant_user_filter_list_item.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "features/orders/order_services_impl.h"
#include "features/orders/search/order_search_filter_dialog.h"
#include "features/orders/ui_functions/open_order_search_dialog.h"
#include "features/products/product_services.h"
#include "order_search_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString store = QStringLiteral("dev-store-1");
const QString me = QStringLiteral("dev-user-1");

// Each product search is a plain route the test acts in: a row action runs as a press would,
// and the close it is given pops that route with the product.
class RecordingProductServices final : public ProductServices {
public:
    struct Search {
        ProductSearchDialogArgs args;
        QPointer<Route> route;
    };
    QList<Search> searches;
    QStringList infoOpened;

    QCoro::Task<std::optional<Product>> openProductSearchDialog(QWidget *from, ProductSearchDialogArgs args) override {
        auto *content = new QWidget;
        content->setFocusPolicy(Qt::StrongFocus);
        Route *route = RouteHost::of(from)->push(content, {.name = QStringLiteral("ProductSearchDialog")});
        searches << Search{std::move(args), route};
        co_return co_await RouteHost::awaitResult<Product>(route);
    }
    QCoro::Task<> openProductInfoDialog(QWidget *, QString productUid) override {
        infoOpened << productUid;
        co_return;
    }

    std::vector<GlobalListItemAction> actionsOf(int search, const Product &product) {
        QPointer<Route> route = searches.at(search).route;
        return searches.at(search).args.itemActionsBuilder(route->content(), product, [route](Product chosen) {
            if (route) route->pop(chosen);
        });
    }
};

Product product(const QString &uid, const QString &name, QList<QString> variants = {}) {
    Product p;
    p.productUid = uid;
    p.name = name;
    p.variantProductUids = std::move(variants);
    return p;
}

QString textOf(GlobalCheckboxListTileWidget *box) {
    auto *label = qobject_cast<QLabel *>(box->row()->title());
    return label ? label->text() : QString();
}

class OrderSearchFilterDialogTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        auto user = std::make_shared<TenantUser>();
        user->tenantUserUid = me;
        TeskalUser signedIn;
        signedIn.userName = QStringLiteral("demo");
        signedIn.tenantUid = backend.script().tenantUid;
        signedIn.tenantUser = user;
        UserManager::instance().setUser(signedIn);
        ProductServices::install(&products);
    }
    void TearDown() override {
        ProductServices::install(nullptr);
        OrderScreensFixture::TearDown();
    }

    // The search dialog with its filter button opening the panel; waits for the first page.
    OrderSearchView *openSearch(OrderSearchFilter filter,
                                std::optional<QList<OrderOrderStateENUM>> visibleStates = std::nullopt) {
        OrderSearchDialogArgs args;
        args.title = QStringLiteral("Orders");
        args.view.filter = std::move(filter);
        args.view.sortBy = QStringLiteral("createdAt");
        args.view.onFilterPressed = [visibleStates](QWidget *context) {
            OrderSearchFilterDialog::open(context, visibleStates);
        };
        openOrderSearchDialog(host->page(), std::move(args));
        OrderSearchView *view = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                Route *route = topRoute();
                view = route ? route->content()->findChild<OrderSearchView *>() : nullptr;
                return view && view->cubit()->state().status == PaginatedSearchStatus::success;
            },
            5000));
        return view;
    }
    // Ctrl+F from the search field, as the user opens it.
    OrderSearchFilterDialog *openPanel() {
        keyTap(input(), Qt::Key_F, Qt::ControlModifier);
        OrderSearchFilterDialog *panel = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                Route *route = topRoute();
                panel = route && route->name() == "OrderSearchFilterDialog"
                            ? route->content()->findChild<OrderSearchFilterDialog *>()
                            : nullptr;
                return panel != nullptr;
            },
            5000));
        settle();
        return panel;
    }
    GlobalFilterDialog *frameOf(OrderSearchFilterDialog *panel) const {
        return topRoute()->content()->findChild<GlobalFilterDialog *>();
    }
    GlobalFilterCheckboxColumnWidget *column(OrderSearchFilterDialog *panel, const QString &title) const {
        for (GlobalFilterCheckboxColumnWidget *c : panel->checkboxColumns())
            if (c->titleLabel()->text() == title) return c;
        return nullptr;
    }
    // Sends the change after the search's debounce; true when exactly one search went out.
    bool oneSearchAfterDebounce(int before) {
        clock.advance(199);
        QTest::qWait(20);
        if (searches().size() != before) return false;
        clock.advance(1);
        if (!waitForSearches(before + 1)) return false;
        QTest::qWait(20);
        return searches().size() == before + 1;
    }
    // A click on a control of the panel, scrolled into view first as the user would.
    void press(QWidget *widget) {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(widget, 0, 40);
                break;
            }
        }
        QCoreApplication::processEvents();
        clickOn(widget);
    }
    nlohmann::json lastBody() const { return bodyOf(searches().last()); }

    // The entries top to bottom by their titles, and whether a gap of 16 follows each.
    static QStringList entryTitles(OrderSearchFilterDialog *panel, bool *gapsOf16 = nullptr) {
        QStringList titles;
        bool gaps = true;
        auto *layout = static_cast<QVBoxLayout *>(panel->layout());
        for (int i = 0; i < layout->count(); ++i) {
            QWidget *w = layout->itemAt(i)->widget();
            if (!w) continue;
            if (auto *date = dynamic_cast<DateRangeFilterListItem *>(w)) titles << date->args().title;
            else if (auto *stores = dynamic_cast<StoreFilterListItem *>(w)) titles << stores->args().title.value_or("");
            else if (auto *c = qobject_cast<GlobalFilterCheckboxColumnWidget *>(w)) titles << c->titleLabel()->text();
            else if (auto *p = dynamic_cast<SingleProductFilterListItem *>(w)) titles << p->args().title;
            else if (w->findChild<TenantUserFilterListItem *>()) titles << "sellers";
            else titles << "?";
            QSpacerItem *gap = i + 1 < layout->count() ? layout->itemAt(i + 1)->spacerItem() : nullptr;
            gaps = gaps && gap && gap->sizeHint().height() == 16;
        }
        if (gapsOf16) *gapsOf16 = gaps;
        return titles;
    }
    // The store and seller lists read once they show.
    static bool listsRead(OrderSearchFilterDialog *panel) {
        const bool read = QTest::qWaitFor(
            [&] {
                return (!panel->storeEntry() || panel->storeEntry()->entry()) &&
                       (!panel->deliverFromStoreEntry() || panel->deliverFromStoreEntry()->entry()) &&
                       (!panel->sellerEntry() || panel->sellerEntry()->entry());
            },
            5000);
        settle();
        return read;
    }
    static bool focusInside(QWidget *widget) {
        return widget && widget->isAncestorOf(QApplication::focusWidget());
    }

    RecordingProductServices products;
};

TEST_F(OrderSearchFilterDialogTest, EachPresetOffersItsShownValuesInTheirOrderAndNothingElse) {
    setDeviationsExtension(true);
    struct Case {
        const char *name;
        OrderSearchFilter filter;
        QStringList titles;
    };
    const QList<Case> cases{
        {"customer orders",
         OrderSearchFilter::customerOrders({store}),
         {"Date created", "Date paid", "Created in store", "Reservations", "sellers", "Order status", "Delivery state",
          "Stock", "Payment", "Order status", "Product", "Deviations"}},
        {"handlings",
         OrderSearchFilter::orderHandlings({store}, {}),
         {"Date created", "Date paid", "Handling state", "Order status", "Payment state", "Delivery state", "Product"}},
        {"sold not delivered",
         OrderSearchFilter::soldNotDelivered({store}),
         {"Date created", "Date paid", "Delivery from store", "Created in store", "sellers", "Stock", "Product",
          "Deviations"}},
        {"individual customer", OrderSearchFilter::individualCustomer("customer-1"), {}},
        {"product reservations", OrderSearchFilter::productReservations({store}, {product("p-1", "Jacket")}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openSearch(c.filter));
        OrderSearchFilterDialog *panel = openPanel();
        ASSERT_TRUE(panel);
        bool gaps = false;
        EXPECT_EQ(entryTitles(panel, &gaps), c.titles);
        EXPECT_TRUE(gaps);
        if (c.titles.isEmpty()) {
            EXPECT_TRUE(panel->findChildren<QWidget *>().isEmpty());
        }
        ASSERT_TRUE(listsRead(panel));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "OrderSearchDialog"; }, 5000));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 5000));
    }
}

TEST_F(OrderSearchFilterDialogTest, TheConfirmedSearchOffersOnlyItsTwoStatesAndAlwaysOfferAndOrder) {
    OrderSearchView *view = openSearch(OrderSearchFilter::confirmedOrders({store}),
                                       QList<OrderOrderStateENUM>{OrderOrderStateENUM::open, OrderOrderStateENUM::confirmed});
    ASSERT_TRUE(view);
    OrderSearchFilterDialog *panel = openPanel();
    ASSERT_TRUE(panel);
    const auto ticks = [](GlobalFilterCheckboxColumnWidget *c) {
        QList<std::pair<QString, bool>> out;
        for (GlobalCheckboxListTileWidget *b : OrderSearchFilterDialog::boxesOf(c)) out << std::pair(textOf(b), b->value() == true);
        return out;
    };
    GlobalFilterCheckboxColumnWidget *states = column(panel, "Order status");
    ASSERT_TRUE(states);
    EXPECT_EQ(ticks(states), (QList<std::pair<QString, bool>>{{label(OrderOrderStateENUM::open), false},
                                                              {label(OrderOrderStateENUM::confirmed), true}}));
    GlobalFilterCheckboxColumnWidget *types = column(panel, "Type");
    ASSERT_TRUE(types);
    EXPECT_EQ(ticks(types), (QList<std::pair<QString, bool>>{{label(OrderTypeENUM::offer), false},
                                                             {label(OrderTypeENUM::order), true}}));
}

TEST_F(OrderSearchFilterDialogTest, BoxesChangeTheSearchAfterTheDebounceAndTheSubmitCountFollows) {
    for (int i = 0; i < 12; ++i) addOrder(QString::number(2000 + i));
    addOrder("2100", 500, api::OrderOrderStateENUM::open);
    OrderSearchView *view = openSearch(OrderSearchFilter::customerOrders({store}));
    ASSERT_TRUE(view);
    OrderSearchFilterDialog *panel = openPanel();
    ASSERT_TRUE(panel);
    GlobalFilterDialog *frame = frameOf(panel);
    EXPECT_EQ(frame->submitButton()->label(), "View (12)");

    GlobalFilterCheckboxColumnWidget *states = column(panel, "Order status");
    ASSERT_TRUE(states);
    const QList<GlobalCheckboxListTileWidget *> boxes = OrderSearchFilterDialog::boxesOf(states);
    ASSERT_EQ(boxes.size(), 5);
    GlobalCheckboxListTileWidget *open = boxes.first();
    int before = int(searches().size());
    press(open->row());
    EXPECT_EQ(open->value(), true);
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["orderStates"], nlohmann::json({"COMPLETE", "CONFIRMED", "PARKED", "OPEN"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->submitButton()->label() == "View (13)"; }, 5000))
        << frame->submitButton()->label().toStdString();

    before = int(searches().size());
    press(open->row());
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["orderStates"], nlohmann::json({"COMPLETE", "CONFIRMED", "PARKED"}));
    EXPECT_EQ(open->value(), false);

    // Canceled on while unpaid is ticked: unpaid goes off in the same single search.
    GlobalCheckboxListTileWidget *unpaid = OrderSearchFilterDialog::boxesOf(column(panel, "Payment")).first();
    GlobalFilterCheckboxColumnWidget *canceledColumn = nullptr;
    for (GlobalFilterCheckboxColumnWidget *c : panel->checkboxColumns())
        if (c->titleLabel()->text() == "Order status") canceledColumn = c;
    GlobalCheckboxListTileWidget *canceled = OrderSearchFilterDialog::boxesOf(canceledColumn).first();
    EXPECT_EQ(textOf(canceled), "Only canceled orders");
    before = int(searches().size());
    press(unpaid->row());
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["orderStatuses"], nlohmann::json({"UNPAID"}));
    before = int(searches().size());
    press(canceled->row());
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["orderStatuses"], nlohmann::json({"CANCELED"}));
    EXPECT_EQ(unpaid->value(), false);
    EXPECT_EQ(canceled->value(), true);

    // Submit only closes; Escape after a second opening too; the search stays open and alive.
    press(frame->submitButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "OrderSearchDialog"; }, 5000));
    ASSERT_TRUE(openPanel());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "OrderSearchDialog"; }, 5000));
    settle();
    EXPECT_EQ(view->cubit()->state().filter.onlyShowCanceledOrders.value(), true);
    before = int(searches().size());
    view->cubit()->onRefreshResults();
    EXPECT_TRUE(waitForSearches(before + 1));
}

TEST_F(OrderSearchFilterDialogTest, OnlyShowMineTogglesTheSignedInSellerAndIsTickedOnlyWhenItIsTheOneSeller) {
    OrderSearchView *view = openSearch(OrderSearchFilter::customerOrders({store}));
    ASSERT_TRUE(view);
    OrderSearchFilterDialog *panel = openPanel();
    ASSERT_TRUE(panel);
    GlobalCheckboxListTileWidget *mine = panel->onlyShowMineBox();
    ASSERT_TRUE(mine);
    EXPECT_EQ(textOf(mine), "Only show mine");
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->sellerEntry()->entry() != nullptr; }, 5000));

    // Another seller chosen first.
    int before = int(searches().size());
    view->cubit()->onTenantUserFilterChanged({"dev-user-2"});
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(mine->value(), false);
    before = int(searches().size());
    press(mine->row());
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["tenantUserUids"], nlohmann::json({"dev-user-2", "dev-user-1"}));
    EXPECT_EQ(mine->value(), false);

    before = int(searches().size());
    view->cubit()->onTenantUserFilterChanged({});
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    before = int(searches().size());
    press(mine->row());
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["tenantUserUids"], nlohmann::json({"dev-user-1"}));
    EXPECT_EQ(mine->value(), true);

    before = int(searches().size());
    press(mine->row());
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["tenantUserUids"], nlohmann::json::array());
    EXPECT_EQ(mine->value(), false);
}

TEST_F(OrderSearchFilterDialogTest, TheFirstFocusSkipsACustomRangeAndResetFocusesTheFirstDateEntryShown) {
    // The created-date entry on opening.
    ASSERT_TRUE(openSearch(OrderSearchFilter::customerOrders({store})));
    OrderSearchFilterDialog *panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(focusInside(panel->createdAtEntry()));
    saveScreenshot(window.get(), "order_filter_customer_orders_focus");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "OrderSearchDialog"; }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 5000));

    // A custom created-at range: neither date entry takes it, though the panel holds it.
    const DateRange custom = toDateRange(DateRangeIntervalTypeENUM::custom, clock.nowUtc().addSeconds(-3 * 24 * 3600), clock.nowUtc());
    OrderSearchFilter withCustom = OrderSearchFilter::customerOrders({store}).copyWith({.createdAt = Wrapped<DateRange>{custom}});
    ASSERT_TRUE(openSearch(withCustom));
    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(focusInside(panel->createdAtEntry()));
    EXPECT_FALSE(focusInside(panel->settledAtEntry()));
    EXPECT_TRUE(panel == QApplication::focusWidget() || focusInside(panel));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "OrderSearchDialog"; }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 5000));

    // Created date hidden, paid date shown: the paid-date entry first, and again after reset.
    OrderSearchFilter settled = OrderSearchFilter::settledOrders({store});
    settled.createdAt = NullableFilterValue<DateRange>({}, false);
    OrderSearchView *view = openSearch(settled);
    ASSERT_TRUE(view);
    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->createdAtEntry(), nullptr);
    EXPECT_TRUE(focusInside(panel->settledAtEntry()));
    GlobalCheckboxListTileWidget *unpaid = OrderSearchFilterDialog::boxesOf(column(panel, "Payment")).first();
    int before = int(searches().size());
    press(unpaid->row());
    EXPECT_FALSE(focusInside(panel->settledAtEntry()));
    // Searched first: a reset inside the same pause would only bring the shown list back.
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    before = int(searches().size());
    press(frameOf(panel)->resetButton());
    EXPECT_TRUE(focusInside(panel->settledAtEntry()));
    EXPECT_EQ(unpaid->value(), false);
    EXPECT_EQ(view->cubit()->state().filter, view->cubit()->state().initialFilter);
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["orderStatuses"], nlohmann::json::array());
}

TEST_F(OrderSearchFilterDialogTest, AProductWithVariantsAsksForTheVariantAndOnlyAChosenVariantChangesTheFilter) {
    OrderSearchView *view = openSearch(OrderSearchFilter::customerOrders({store}));
    ASSERT_TRUE(view);
    OrderSearchFilterDialog *panel = openPanel();
    ASSERT_TRUE(panel);
    SingleProductFilterListItem *entry = panel->productEntry();
    ASSERT_TRUE(entry);
    press(entry->header()->row());
    settle();
    ASSERT_TRUE(entry->chooseButton());
    const Product parent = product("p-shirt", "Shirt", {"p-shirt-s", "p-shirt-m"});
    const Product medium = product("p-shirt-m", "Shirt M");
    const int before = int(searches().size());

    press(entry->chooseButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return products.searches.size() == 1; }, 5000));
    const ProductSearchDialogArgs &first = products.searches.at(0).args;
    EXPECT_EQ(first.title, "Select product");
    EXPECT_EQ(first.filter, ProductSearchFilter::orderSearchFilter());
    EXPECT_TRUE(first.filter.hideVariants.value());
    EXPECT_FALSE(first.dialogSize.has_value());
    std::vector<GlobalListItemAction> actions = products.actionsOf(0, parent);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions.at(0).shortcutKey, Qt::Key_Return);
    EXPECT_EQ(actions.at(1).shortcutKey, Qt::Key_I);
    actions.at(1).onPressed();
    EXPECT_EQ(products.infoOpened, QStringList{"p-shirt"});

    // Select on the product with variants: the variant search, 1000 wide and 60 % high.
    actions.at(0).onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return products.searches.size() == 2; }, 5000));
    const ProductSearchDialogArgs &variants = products.searches.at(1).args;
    EXPECT_EQ(variants.title, "Select variant");
    EXPECT_EQ(variants.filter, ProductSearchFilter::orderSearchFilterVariants({"p-shirt-s", "p-shirt-m"}));
    EXPECT_EQ(variants.dialogSize, QSize(1000, int(window->height() * 0.6)));

    // Closing the variant search leaves the product search open and the filter as it was.
    products.searches.at(1).route->dismiss();
    settle();
    clock.advance(300);
    QTest::qWait(20);
    EXPECT_EQ(searches().size(), before);
    ASSERT_TRUE(products.searches.at(0).route);
    EXPECT_TRUE(products.searches.at(0).route->isPending());
    EXPECT_TRUE(view->cubit()->state().filter.products.value().isEmpty());

    // A chosen variant closes both and is the one product of the filter.
    products.actionsOf(0, parent).at(0).onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return products.searches.size() == 3; }, 5000));
    products.actionsOf(2, medium).at(0).onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->valueRow() != nullptr; }, 5000));
    for (int i : {0, 2}) EXPECT_TRUE(!products.searches.at(i).route || !products.searches.at(i).route->isPending());
    EXPECT_EQ(topRoute()->name(), "OrderSearchFilterDialog");
    ASSERT_TRUE(oneSearchAfterDebounce(before));
    EXPECT_EQ(lastBody()["productUids"], nlohmann::json({"p-shirt-m"}));
    EXPECT_EQ(entry->valueRow()->findChild<GlobalElidedLabel *>()->fullText(), "Shirt M");
    EXPECT_EQ(entry->header()->row()->countBubble()->text(), "1");

    // Clearing the entry empties the product list.
    press(entry->clearButton());
    ASSERT_TRUE(oneSearchAfterDebounce(before + 1));
    EXPECT_EQ(lastBody()["productUids"], nlohmann::json::array());
    EXPECT_EQ(entry->valueRow(), nullptr);
}

TEST_F(OrderSearchFilterDialogTest, TheCustomerSettledAndDeviationsPanelsInBothThemes) {
    setDeviationsExtension(true);
    for (const bool classic : {false, true}) {
        if (classic)
            setColorThemeReader([]() -> const ColorTheme & { return ColorTheme::of(RetailThemeSetting::quelanClassic); });
        for (const auto &[name, filter] : QList<std::pair<QString, OrderSearchFilter>>{
                 {"customer_orders", OrderSearchFilter::customerOrders({store})},
                 {"settled", OrderSearchFilter::settledOrders({store})},
                 {"deviations", OrderSearchFilter::deviationsList({store})}}) {
            ASSERT_TRUE(openSearch(filter));
            OrderSearchFilterDialog *panel = openPanel();
            ASSERT_TRUE(panel);
            // The panel lies on the left edge, 400 wide.
            GlobalFilterDialog *frame = frameOf(panel);
            EXPECT_EQ(frame->mapTo(window.get(), QPoint()).x(), 0);
            EXPECT_EQ(frame->width(), 400);
            ASSERT_TRUE(listsRead(panel));
            saveScreenshot(window.get(), QStringLiteral("order_filter_%1_%2").arg(name, classic ? "classic" : "default"));
            keyTap(input(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == "OrderSearchDialog"; }, 5000));
            keyTap(input(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 5000));
        }
    }
    setColorThemeReader({});
}

TEST_F(OrderSearchFilterDialogTest, TheSoldNotDeliveredPageOpensThePanelFromItsFilterButton) {
    OrderServicesImpl orders;
    auto *column = new QVBoxLayout(host->page());
    QWidget *page = orders.createSoldNotDeliveredOrderSearchView(host->page());
    column->addWidget(page);
    auto *view = qobject_cast<OrderSearchView *>(page);
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
    settle();
    ASSERT_TRUE(view->listView()->filterButton());
    view->listView()->searchField()->setFocus();
    OrderSearchFilterDialog *panel = openPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->deliverFromStoreEntry());
    EXPECT_EQ(panel->deliverFromStoreEntry()->args().activeCount, 1);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == nullptr; }, 5000));
}

TEST_F(OrderSearchFilterDialogTest, NothingOpensWithoutAnOrderSearchAbove) {
    bool done = false;
    [&]() -> QCoro::Task<> {
        co_await OrderSearchFilterDialog::open(host->page());
        done = true;
    }();
    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(topRoute(), nullptr);
}

} // namespace
