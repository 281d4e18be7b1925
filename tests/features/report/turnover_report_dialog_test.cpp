// The turnover report dialog by keys against the stand-in on the fake clock: the store tab's
// requests and levels down to one order and back, the own store entered at once, late answers
// dropped, failures kept on the shown level, the sort that belongs to the tab, the store cache,
// the seller tab's filter, totals and store change, and the tabs' focus.
#include "core/focus/focus_node.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/user_manager.h"
#include "features/orders/order_search_fixture.h"
#include "features/report/turnover/quick_totals_cubit.h"
#include "features/report/turnover/quick_totals_view.h"
#include "features/report/turnover/turnover_report_area_widget.h"
#include "features/report/turnover/turnover_report_dialog.h"
#include "features/report/turnover/turnover_report_sellers_cubit.h"
#include "features/report/turnover/turnover_report_sellers_view.h"
#include "features/report/turnover/turnover_report_stores_breadcrumbs_widget.h"
#include "features/report/turnover/turnover_report_stores_order_details_report_widget.h"
#include "support/run_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using namespace palvik;
using namespace palvik::test;

namespace {

const char *productGroupsOfOwnStore = "/tenants/{t}/reports/turnover/stores/dev-store-1/product-groups";

class TurnoverReportDialogTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        TeskalUser user;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        UserManager::instance().setUser(user);
    }
    // Only the sales of these stores stay in the demo tenant.
    void keepSalesOf(const QStringList &stores) {
        backend.tenant().sales.removeIf([&](const devbackend::DemoSale &s) { return !stores.contains(s.storeUid); });
    }
    TurnoverReportDialog *openDialog(TurnoverReportBasisENUM basis = TurnoverReportBasisENUM::settled) {
        closed = false;
        keep([](QWidget *from, TurnoverReportBasisENUM b, bool &done) -> QCoro::Task<> {
            co_await TurnoverReportDialog::open(from, b);
            done = true;
        }(host->page(), basis, closed));
        TurnoverReportDialog *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            found = r && r->isPending() ? dynamic_cast<TurnoverReportDialog *>(r->content()) : nullptr;
            return found != nullptr;
        }, 5000));
        return found;
    }
    static QuickTotalsView *stores(TurnoverReportDialog *d) { return d->quickTotalsView(); }
    static TurnoverReportAreaWidget *area(TurnoverReportDialog *d) {
        if (QuickTotalsView *v = d->quickTotalsView()) return v->area();
        return d->sellersView()->area();
    }
    // The rows' names once the level is loaded.
    static QStringList names(TurnoverReportDialog *d) {
        QStringList out;
        TurnoverReportAreaWidget *a = area(d);
        if (!a->table()) return out;
        for (GlobalTableRowWidget *r : a->table()->rows())
            out << TurnoverReportStoresTableSortable::cellTexts(r).first();
        return out;
    }
    bool loaded(TurnoverReportDialog *d) {
        return QTest::qWaitFor([&] { settle(); return !area(d)->progress(); }, 5000);
    }
    // The report requests in order: "POST <path>" and the body.
    QList<std::pair<QString, nlohmann::json>> reportCalls() const {
        QList<std::pair<QString, nlohmann::json>> out;
        for (const auto &r : backend.requests())
            if (r.path.contains("/reports/turnover/")) out << std::pair{r.path, bodyOf(r)};
        return out;
    }
    QStringList reportPaths() const {
        QStringList out;
        for (const auto &[path, body] : reportCalls()) out << path;
        return out;
    }
    QString reports() const { return "/tenants/" + backend.script().tenantUid + "/reports/turnover/stores"; }
    bool focusIsOn(QWidget *w) {
        return QTest::qWaitFor([&] { return w && QApplication::focusWidget() == w; }, 3000);
    }
    bool firstRowHasFocus(TurnoverReportDialog *d) {
        return QTest::qWaitFor([&] {
            settle();
            TurnoverReportAreaWidget *a = area(d);
            return a->table() && !a->table()->rows().isEmpty() && a->table()->rows().first()->rowHasFocus();
        }, 3000);
    }
    // Moves the focus down from the tab bar into the table (the store tab's date field, then rows).
    void enterTable(TurnoverReportDialog *d) {
        ASSERT_TRUE(focusIsOn(d->tabs()->tabBar()->focusStop()));
        keyTap(input(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return presetHasFocus(d); }, 3000));
        keyTap(input(), Qt::Key_Down);
        ASSERT_TRUE(firstRowHasFocus(d));
    }
    static bool presetHasFocus(TurnoverReportDialog *d) {
        QWidget *preset = d->quickTotalsView() ? d->quickTotalsView()->dateField()->dropDown()
                                                : d->sellersView()->initialFocusWidget();
        QWidget *f = QApplication::focusWidget();
        return preset && f && (f == preset || preset->isAncestorOf(f));
    }
    // Arrow Down to the row named name, then Enter; waits for the next level.
    void choose(TurnoverReportDialog *d, const QString &name) {
        const QStringList shown = names(d);
        const qsizetype at = shown.indexOf(name);
        ASSERT_GE(at, 0) << name.toStdString() << " not in " << shown.join(", ").toStdString();
        GlobalTableRowWidget *r = area(d)->table()->rows().at(at);
        r->focusNode()->requestFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r->rowHasFocus(); }, 3000));
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(loaded(d));
    }
    QStringList crumbs(TurnoverReportDialog *d) { return area(d)->breadcrumbs()->texts(); }
    // Opens the period's presets with Enter and picks one through the menu's search.
    void pickPreset(QuickTotalsView *view, const QString &label) {
        GlobalDateRangeFieldWidget::DropDown *presets = view->dateField()->dropDown();
        presets->setFocus(Qt::OtherFocusReason);
        settle();
        keyTap(input(), Qt::Key_Return);
        settle();
        clock.advance(GlobalDropDownButtonCore::focusDelayMs);
        ASSERT_TRUE(presets->isMenuOpen());
        ASSERT_TRUE(focusIsOn(presets->searchField()));
        typeText(input(), label);
        keyTap(input(), Qt::Key_Return);
        settle();
    }

    bool closed = false;
};

TEST_F(TurnoverReportDialogTest, OpeningSendsTodayAsWallClockAndGoesIntoTheOwnStoreWhenItIsTheOnlyOne) {
    keepSalesOf({backend.script().storeUid});
    TurnoverReportDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    const auto calls = reportCalls();
    ASSERT_EQ(calls.size(), 2) << reportPaths().join('\n').toStdString();
    EXPECT_EQ(calls[0].first, reports());
    EXPECT_EQ(calls[0].second, nlohmann::json::parse(R"({"fromDateTime":"2025-12-15T00:00:00.000Z",)"
                                                     R"("toDateTime":"2025-12-15T23:59:59.000Z","reportBasis":"settled"})"));
    EXPECT_EQ(calls[1].first, reports() + "/dev-store-1/product-groups");
    EXPECT_EQ(calls[1].second, calls[0].second) << "no seller";
    EXPECT_EQ(crumbs(d), QStringList({"Shops", "Demo Store"}));
    EXPECT_EQ(names(d), QStringList({"Coffee and tea", "Bakery", "Kitchen"}));
    EXPECT_EQ(area(d)->table()->headers().first()->findChild<QLabel *>()->text(), "Product group");
    EXPECT_TRUE(area(d)->backButton()->isVisible());
    saveScreenshot(window.get(), "turnover_store_tab_product_groups");

    // A sub-group level sends the range converted to UTC: the ends are already UTC values.
    backend.server().clearRequests();
    choose(d, "Coffee and tea");
    ASSERT_EQ(reportCalls().size(), 1);
    EXPECT_EQ(reportCalls()[0].first, reports() + "/dev-store-1/product-groups/dev-group-coffee");
    EXPECT_EQ(reportCalls()[0].second,
              nlohmann::json::parse(R"({"fromDateTime":"2025-12-15T00:00:00.000Z","toDateTime":"2025-12-15T23:59:59.000Z",)"
                                    R"("reportBasis":"settled"})"));
    EXPECT_EQ(names(d), QStringList({"Coffee", "Tea"}));
    EXPECT_EQ(crumbs(d), QStringList({"Shops", "Demo Store", "Coffee and tea"}));
}

TEST_F(TurnoverReportDialogTest, OneRowOfAnotherStoreStaysAtTheStoreLevel) {
    keepSalesOf({"dev-store-2"});
    TurnoverReportDialog *d = openDialog(TurnoverReportBasisENUM::ordered);
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    EXPECT_EQ(reportPaths(), QStringList({reports()}));
    EXPECT_EQ(reportCalls()[0].second["reportBasis"], "ordered");
    EXPECT_EQ(names(d), QStringList({"Demo Outlet"}));
    EXPECT_EQ(crumbs(d), QStringList({"Shops"}));
    EXPECT_FALSE(area(d)->backButton()->isVisible());
    EXPECT_EQ(d->args().title, std::optional<QString>("Quick totals - Order intake"));
}

TEST_F(TurnoverReportDialogTest, KeysWalkDownToOneOrderAndEscapeGoesBackOneLevelAPressAndClosesAtTheTop) {
    TurnoverReportDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    EXPECT_EQ(names(d), QStringList({"Demo Store", "Demo Outlet", "Demo Pop-up"}));
    EXPECT_EQ(TurnoverReportStoresTableSortable::cellTexts(area(d)->table()->totalsRow()),
              QStringList({"Total", "1 056,90", "320,00", "37,85 %", "25,00", "525,52", "5"}));
    saveScreenshot(window.get(), "turnover_store_tab_stores");
    enterTable(d);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(loaded(d));
    ASSERT_TRUE(firstRowHasFocus(d)) << "the first row of the next level takes the focus";
    EXPECT_EQ(names(d), QStringList({"Coffee and tea", "Bakery", "Kitchen"}));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(loaded(d));
    saveScreenshot(window.get(), "turnover_store_tab_sub_groups");
    EXPECT_EQ(names(d), QStringList({"Coffee", "Tea"}));
    ASSERT_TRUE(firstRowHasFocus(d));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(loaded(d));
    EXPECT_EQ(names(d), QStringList({"Espresso beans 1 kg"})) << "a group without sub-groups leads to its products";
    EXPECT_EQ(area(d)->table()->headers().first()->findChild<QLabel *>()->text(), "Product");
    saveScreenshot(window.get(), "turnover_store_tab_products");
    ASSERT_TRUE(firstRowHasFocus(d));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(loaded(d));
    EXPECT_EQ(names(d), QStringList({"7001", "7003"}));
    EXPECT_EQ(area(d)->table()->headers().first()->findChild<QLabel *>()->text(), "Order");
    saveScreenshot(window.get(), "turnover_store_tab_orders");
    backend.server().clearRequests();
    ASSERT_TRUE(firstRowHasFocus(d));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return area(d)->orderView() != nullptr; }, 5000));
    EXPECT_EQ(backend.requests().last().requestLine(),
              "GET /tenants/dev-tenant-1/stores/dev-store-1/orders/dev-turnover-order-7001");
    TurnoverReportStoresOrderDetailsReportWidget *order = area(d)->orderView();
    EXPECT_EQ(order->informationPairs().first(), (std::pair<QString, QString>{"Order", "7001"}));
    EXPECT_EQ(order->informationPairs().at(1).first, "Created");
    EXPECT_EQ(order->informationPairs().at(2).first, "Paid");
    EXPECT_EQ(crumbs(d), QStringList({"Shops", "Demo Store", "Coffee and tea", "Coffee", "Espresso beans 1 kg", "7001"}));
    saveScreenshot(window.get(), "turnover_order_view_order");

    // Enter on the order number opens that order's details.
    order->orderLink()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusIsOn(order->orderLink()));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services.opened.isEmpty(); }, 3000));
    EXPECT_EQ(services.opened.first().orderUid, "dev-turnover-order-7001");
    EXPECT_EQ(services.opened.size(), 1);

    // Escape: the orders of the product are read again, then one level a press, then closed.
    backend.server().clearRequests();
    area(d)->takeFocus();
    const QStringList back{
        reports() + "/dev-store-1/product-groups/dev-group-coffee-beans/products/dev-product-cof-002/orders",
        reports() + "/dev-store-1/product-groups/dev-group-coffee-beans/products",
        reports() + "/dev-store-1/product-groups/dev-group-coffee", reports() + "/dev-store-1/product-groups"};
    for (qsizetype i = 0; i < back.size(); ++i) {
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return reportCalls().size() == i + 1; }, 5000)) << i;
        ASSERT_TRUE(loaded(d));
        EXPECT_EQ(reportPaths().last(), back.at(i));
        EXPECT_EQ(crumbs(d).size(), 5 - i);
        EXPECT_FALSE(closed);
    }
    // The stores come from the repository's cache: no request.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return crumbs(d).size() == 1 && !area(d)->progress(); }, 5000));
    EXPECT_EQ(reportCalls().size(), back.size());
    EXPECT_EQ(names(d), QStringList({"Demo Store", "Demo Outlet", "Demo Pop-up"}));
    EXPECT_FALSE(closed);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return closed; }, 3000));
}

TEST_F(TurnoverReportDialogTest, AnInvoiceShowsItsLayoutWithTheDueDate) {
    keepSalesOf({backend.script().storeUid});
    TurnoverReportDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    choose(d, "Coffee and tea");
    choose(d, "Tea");
    choose(d, "Green tea 20 bags");
    choose(d, "7002");
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return area(d)->orderView() != nullptr; }, 5000));
    using Pairs = QList<std::pair<QString, QString>>;
    EXPECT_EQ(area(d)->orderView()->informationPairs(),
              (Pairs{{"Invoice", "7002"}, {"Document number", "F-7002"}, {"Invoice date", "06.01.2025"}, {"Due date", "06.02.2025"}}));
    EXPECT_EQ(area(d)->orderView()->customerLines(), QStringList({"Fjord Café AS", "Kaigata 4", "5003 Bergen"}));
    saveScreenshot(window.get(), "turnover_order_view_invoice");
}

TEST_F(TurnoverReportDialogTest, OnlyTheLastChosenStoreShowsWhateverOrderTheAnswersComeIn) {
    for (const bool firstFails : {false, true}) {
        SCOPED_TRACE(firstFails ? "the first fails before the second answers" : "the first answers after the second");
        GlobalBanner::clearBanner();
        TurnoverReportDialog *d = openDialog();
        ASSERT_TRUE(d);
        ASSERT_TRUE(loaded(d));
        QuickTotalsCubit *cubit = d->quickTotalsCubit();
        const QList<TurnoverReport> rows = cubit->state().reports;
        std::optional<devbackend::HeldAnswer> held;
        if (firstFails) {
            backend.failNext("POST", productGroupsOfOwnStore, 500, "ErrInternal", "boom");
            held = backend.holdNext("POST", "/tenants/{t}/reports/turnover/stores/dev-store-2/product-groups");
        } else {
            held = backend.holdNext("POST", productGroupsOfOwnStore);
        }
        QCoro::Task<> first = cubit->onReportItemTapped(rows.at(0).item);
        QCoro::Task<> second = cubit->onReportItemTapped(rows.at(1).item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held->caught(); }, 3000));
        if (firstFails) {
            runTask(std::move(first));
            settle();
            EXPECT_EQ(cubit->state().status, AsyncStatus::inProgress) << "the failure changed nothing";
            held->release();
            runTask(std::move(second));
        } else {
            runTask(std::move(second));
            held->release();
            runTask(std::move(first));
        }
        settle();
        EXPECT_EQ(names(d), QStringList({"Bakery"})) << "the outlet's groups";
        EXPECT_EQ(crumbs(d), QStringList({"Shops", "Demo Outlet"}));
        EXPECT_EQ(cubit->selectedStoreUid(), std::optional<QString>("dev-store-2"));
        EXPECT_EQ(bannerText(), "") << "the overtaken request's failure shows nothing";
        area(d)->takeFocus();
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(loaded(d));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return closed; }, 5000));
    }
}

TEST_F(TurnoverReportDialogTest, AFailedProductGroupLevelKeepsTheStoresWithTheBanner) {
    TurnoverReportDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    backend.failNext("POST", productGroupsOfOwnStore, 500, "ErrInternal", "the backend's own words");
    enterTable(d);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->quickTotalsCubit()->state().status == AsyncStatus::error; }, 5000));
    settle();
    EXPECT_EQ(names(d), QStringList({"Demo Store", "Demo Outlet", "Demo Pop-up"}));
    EXPECT_EQ(crumbs(d), QStringList({"Shops"}));
    EXPECT_EQ(bannerText(), "Something went wrong");
    EXPECT_EQ(d->quickTotalsCubit()->selectedStoreUid(), std::optional<QString>("dev-store-1"));
}

TEST_F(TurnoverReportDialogTest, ASortByCostHoldsForTheLevelsThatFollowAndAcrossATabSwitch) {
    keepSalesOf({backend.script().storeUid});
    TurnoverReportDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    const int costColumn = 5;
    clickOn(area(d)->table()->headers().at(costColumn));
    settle();
    // Cost: coffee and tea 194,20, kitchen 59,20, bakery 45,00.
    EXPECT_EQ(names(d), QStringList({"Coffee and tea", "Kitchen", "Bakery"}));
    choose(d, "Coffee and tea");
    EXPECT_EQ(names(d), QStringList({"Coffee", "Tea"}));
    GlobalHeaderSortWidget *cost = area(d)->table()->headers().at(costColumn);
    EXPECT_FALSE(cost->arrowIsFaded());
    EXPECT_FALSE(cost->arrowPointsUp()) << "descending";
    // The second tap straight to the state holder: two synthetic clicks in a row make a double click.
    d->quickTotalsCubit()->onSortChanged(TurnoverReportSortField::cost);
    settle();
    EXPECT_EQ(names(d), QStringList({"Tea", "Coffee"}));

    // Sellers and back: the store tab is built anew from the same state.
    d->tabs()->tabBar()->focusStop()->setFocus(Qt::OtherFocusReason);
    keyTap(input(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->sellersView() != nullptr; }, 3000));
    keyTap(input(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->quickTotalsView() != nullptr; }, 3000)) << "wraps around";
    keyTap(input(), Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->sellersView() != nullptr; }, 3000)) << "wraps back";
    keyTap(input(), Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->quickTotalsView() != nullptr; }, 3000));
    EXPECT_EQ(crumbs(d), QStringList({"Shops", "Demo Store", "Coffee and tea"}));
    EXPECT_EQ(names(d), QStringList({"Tea", "Coffee"}));
    EXPECT_TRUE(area(d)->table()->headers().at(costColumn)->arrowPointsUp());
}

TEST_F(TurnoverReportDialogTest, TheStoreLevelIsReadAgainOnlyAfterTenMinutes) {
    keepSalesOf({"dev-store-2"});
    const auto storeCalls = [&] { return reportPaths().count(reports()); };
    for (const auto &[advanceMs, expected] : {std::pair<qint64, int>{0, 1}, {600 * 1000, 1}, {1000, 2}}) {
        clock.advance(advanceMs);
        TurnoverReportDialog *d = openDialog();
        ASSERT_TRUE(d);
        ASSERT_TRUE(loaded(d));
        EXPECT_EQ(storeCalls(), expected) << advanceMs;
        EXPECT_EQ(names(d), QStringList({"Demo Outlet"}));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return closed; }, 3000));
    }
}

TEST_F(TurnoverReportDialogTest, APresetMovesTheFocusToTheFirstRowCustomKeepsItInTheDatesAndAnEmptyLevelSaysSo) {
    // Nothing sold last week.
    backend.tenant().sales.removeIf([](const devbackend::DemoSale &s) { return s.daysAgo > 0; });
    TurnoverReportDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    QuickTotalsView *view = stores(d);
    struct Case {
        DateRangeIntervalTypeENUM preset;
        const char *label;
        QStringList rows;
    };
    for (const Case &c : {Case{DateRangeIntervalTypeENUM::previousWeek, "Previous week", {}},
                          Case{DateRangeIntervalTypeENUM::thisWeek, "This week", {"Demo Store", "Demo Outlet", "Demo Pop-up"}}}) {
        pickPreset(view, c.label);
        ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->quickTotalsCubit()->state().dateRange.type == c.preset; }, 3000));
        ASSERT_TRUE(loaded(d));
        EXPECT_EQ(names(d), c.rows);
        if (c.rows.isEmpty()) {
            ASSERT_TRUE(area(d)->table()->emptyText());
            EXPECT_EQ(area(d)->table()->emptyText()->text(), "No numbers found");
            EXPECT_EQ(area(d)->table()->totalsRow(), nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return presetHasFocus(d); }, 3000)) << "no rows: back to the dates";
            saveScreenshot(window.get(), "turnover_store_tab_empty_level");
        } else {
            EXPECT_TRUE(firstRowHasFocus(d));
        }
    }
    // Custom: the dates come next, the rows do not take the focus.
    pickPreset(view, "Custom");
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->quickTotalsCubit()->state().dateRange.isCustom(); }, 3000));
    ASSERT_TRUE(loaded(d));
    settle();
    EXPECT_FALSE(view->focusFirstRowFlag());
    EXPECT_FALSE(area(d)->hasFocusInside());
    EXPECT_TRUE(view->dateField()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(TurnoverReportDialogTest, TheSellerTabFiltersAndSumsTheKeptSellersAndAnotherStoreReadsAgain) {
    TurnoverReportDialog *d = openDialog();
    ASSERT_TRUE(d);
    ASSERT_TRUE(loaded(d));
    backend.server().clearRequests();
    ASSERT_TRUE(focusIsOn(d->tabs()->tabBar()->focusStop()));
    keyTap(input(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return d->sellersView() != nullptr; }, 3000));
    ASSERT_TRUE(loaded(d));
    ASSERT_EQ(reportCalls().size(), 1);
    EXPECT_EQ(reportCalls()[0].first, reports() + "/dev-store-1/users");
    EXPECT_EQ(reportCalls()[0].second,
              nlohmann::json::parse(R"({"fromDateTime":"2025-12-15T00:00:00.000Z","toDateTime":"2025-12-15T23:59:59.000Z",)"
                                    R"("reportBasis":"settled"})"));
    EXPECT_EQ(names(d), QStringList({"Stand A", "Danish desk", "Till 3"}));
    TurnoverReportSellersView *view = d->sellersView();

    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->storeField()->isAncestorOf(QApplication::focusWidget()); }, 3000));
    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(focusIsOn(view->nameFilter()->focusNode()));
    typeText(input(), "an");
    settle();
    EXPECT_EQ(names(d), QStringList({"Stand A", "Danish desk"}));
    EXPECT_EQ(TurnoverReportStoresTableSortable::cellTexts(area(d)->table()->totalsRow()),
              QStringList({"Total", "200,00", "40,00", "25 %", "5,00", "120,00", "2"}));
    EXPECT_EQ(reportCalls().size(), 1) << "filtering reads nothing";
    saveScreenshot(window.get(), "turnover_seller_tab_filtered");
    keyTap(input(), Qt::Key_Down);
    ASSERT_TRUE(firstRowHasFocus(d));

    // The same store sends nothing; another clears the filter in the state and in the field.
    TurnoverReportSellersCubit *cubit = d->sellersCubit();
    runTask(cubit->onStoreChanged("dev-store-1"));
    EXPECT_EQ(reportCalls().size(), 1);
    runTask(cubit->onStoreChanged("dev-store-2"));
    ASSERT_TRUE(loaded(d));
    ASSERT_EQ(reportCalls().size(), 2);
    EXPECT_EQ(reportCalls()[1].first, reports() + "/dev-store-2/users");
    EXPECT_EQ(cubit->state().query, "");
    EXPECT_EQ(view->nameFilter()->text(), "");
    EXPECT_EQ(names(d), QStringList({"Outlet till"}));
}

} // namespace
