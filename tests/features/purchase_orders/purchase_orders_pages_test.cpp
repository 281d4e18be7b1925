// The purchase and receivement pages by keys to the window against the stand-in: their presets,
// the create action (Ctrl+N, the page's button, Ctrl+Enter on the receivement page) that always
// searches again, and a purchase order opened from the list.
#include "features/purchase_orders/create_purchase_order_fixture.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "features/purchase_orders/search/purchase_order_search_view.h"
#include "pages/purchase_and_receivement/purchase_orders_page.h"

using namespace palvik;
using namespace palvik::test;

namespace {

// The dialog's answer asks for a new search of the list, or not.
template <typename Result> void setRefresh(Result &result, bool refresh) {
    if constexpr (requires { result.refresh; })
        result.refresh = refresh;
    else
        result.changed = refresh;
}

class PurchaseOrdersPagesTest : public CreatePurchaseOrderFixture {
protected:
    template <typename Page> PurchaseOrdersPage *showPage() {
        auto *page = new Page(window.get());
        host->setPage(page);
        PurchaseOrdersPage *list = page->listPage();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return list->searchView()->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
        settle();
        return list;
    }
    int searches() const { return int(requestsTo("POST", "/purchase-orders/search").size()); }
    // Closes the creation without an order and waits for the list's new search.
    void dismissCreationAndExpectASearch(int before) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->form(); }, 5000));
        settle();
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return searches() > before; }, 5000)) << "searched again";
        settle();
    }
};

TEST_F(PurchaseOrdersPagesTest, CtrlNOnThePurchasesPageCreatesAndAClosedCreationStillRefreshes) {
    PurchaseOrdersPage *page = showPage<PurchaseReceivementPurchasesPage>();
    EXPECT_TRUE(page->searchView()->cubit()->state().filter == PurchaseOrderSearchFilter::purchase());
    saveScreenshot(window.get(), QStringLiteral("PurchaseReceivementPurchasesPage"));
    const int before = searches();
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    dismissCreationAndExpectASearch(before);
    EXPECT_TRUE(purchaseOrders.opened.isEmpty());
}

TEST_F(PurchaseOrdersPagesTest, TheReceivementPageStartsTheCreationByItsButtonCtrlEnterAndCtrlN) {
    PurchaseOrdersPage *page = showPage<PurchaseReceivementReceivementPage>();
    EXPECT_TRUE(page->searchView()->cubit()->state().filter == PurchaseOrderSearchFilter::receivement());
    saveScreenshot(window.get(), QStringLiteral("PurchaseReceivementReceivementPage"));
    auto *button = page->findChild<QWidget *>(QStringLiteral("purchaseOrdersDirectReceive"));
    ASSERT_NE(button, nullptr);
    const std::function<void()> starts[] = {
        [&] { clickOn(button); },
        [&] { keyTap(input(), Qt::Key_Return, Qt::ControlModifier); },
        [&] { keyTap(input(), Qt::Key_N, Qt::ControlModifier); },
    };
    for (const auto &start : starts) {
        page->searchView()->listView()->setFocus();
        const int before = searches();
        start();
        dismissCreationAndExpectASearch(before);
    }
}

TEST_F(PurchaseOrdersPagesTest, AnOpenedPurchaseOrderSearchesAgainWhenItsDialogAsksForIt) {
    PurchaseOrdersPage *page = showPage<PurchaseReceivementPurchasesPage>();
    // Enter on a number that finds one order opens it.
    struct Case {
        bool refresh;
        bool searchedAgain;
    } cases[] = {{true, true}, {false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refresh);
        PurchaseOrderDialogResult answer;
        setRefresh(answer, c.refresh);
        purchaseOrders.answer = answer;
        purchaseOrders.opened.clear();
        const int before = searches();
        keep(page->searchView()->onSubmitted("1001"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !purchaseOrders.opened.isEmpty(); }, 5000));
        EXPECT_EQ(purchaseOrders.opened.first(), "dev-po-1001@" + backend.script().storeUid);
        for (int i = 0; i < 20; ++i) settle();
        // The exact search counts once; a refresh adds the list's own.
        EXPECT_EQ(searches() - before, c.searchedAgain ? 2 : 1);
    }
}

} // namespace
