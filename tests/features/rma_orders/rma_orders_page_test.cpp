// The return-to-supplier list by keys to the window against the stand-in: the request for the
// device's store, the rows with their chips, a row opened and the list read again, a new order
// by hand, and one from a purchase order's received goods, with the ways out that create nothing.
#include "core/color_theme.h"
#include "core/text_utils.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "features/products/select_products/select_products_dialog.h"
#include "features/return_to_supplier/rma_order_status_chip.h"
#include "features/return_to_supplier/rma_orders_page.h"
#include "features/rma_orders/create_rma_order_fixture.h"

#include <QAbstractButton>

using namespace palvik;
using namespace palvik::test;

namespace {

class RMAOrdersPageTest : public CreateRmaOrderFixture {
protected:
    RMAOrdersView *showPage() {
        auto *page = new RMAOrdersPage(window.get());
        host->setPage(page);
        view = page->view();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
        settle();
        return view;
    }
    QList<devbackend::BackendRequest> listReads() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "GET" && r.path.endsWith("/rma-orders")) out << r;
        return out;
    }
    QList<GlobalListItem *> rows() const { return view->findChildren<GlobalListItem *>("rmaOrderRow"); }
    GlobalListItem *row(const QString &uid) const {
        for (GlobalListItem *r : rows())
            if (r->property("rmaOrderUid").toString() == uid) return r;
        return nullptr;
    }
    // Waits for the list to be read from page 1 this many times in all.
    bool waitForListReads(qsizetype count) {
        return QTest::qWaitFor([&] { return listReads().size() >= count && view->cubit()->state().status == PaginatedSearchStatus::success; },
                               5000);
    }
    // Fills the creation's required choices and confirms.
    void confirmCreation(bool withWarehouse) {
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(chooseReason(defectReason));
        if (withWarehouse) ASSERT_TRUE(chooseWarehouse(warehouseName()));
        else ASSERT_TRUE(chooseSupplier(supplierName(0)));
        submit();
    }

    RMAOrdersView *view = nullptr;
};

TEST_F(RMAOrdersPageTest, ListsTheStoresOrdersWithTheirChipsAndReadsPageOneAgainAfterARowIsOpened) {
    demo(rmaNew).createdBy = "Ola";
    // Another store's order never shows.
    api::RMAOrderResponseSchema elsewhere = demo(rmaSent);
    elsewhere.rmaOrderUid = "dev-rma-elsewhere";
    elsewhere.storeUid = "dev-store-2";
    backend.tenant().rmaOrders << elsewhere;
    showPage();
    ASSERT_EQ(listReads().size(), 1);
    EXPECT_EQ(tenantPath(listReads()[0].path), "/tenants/T/rma-orders");
    EXPECT_EQ(tenantPath(listReads()[0].query),
              "pageNumber=1&pageSize=30&sortBy=createdAt&sortDirection=DESC&rmaOrderStoreUid=S");
    EXPECT_EQ(rows().size(), 5);
    EXPECT_EQ(row("dev-rma-elsewhere"), nullptr);
    ASSERT_NE(row(rmaNew), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), rows().first());

    // Status chips in their colours; the creator's chip from the initials.
    const ColorTheme &theme = currentColorTheme();
    const struct {
        RMAOrderStatusResponseENUM status;
        RMAOrderStatusChip::Colors colors;
        QString text;
    } chips[] = {{RMAOrderStatusResponseENUM::unknown, {theme.onSecondary, theme.secondary}, ""},
                 {RMAOrderStatusResponseENUM::new_, {theme.onSecondary, theme.secondary}, label(RMAOrderStatusResponseENUM::new_)},
                 {RMAOrderStatusResponseENUM::waitingForApproval, {QColor(0xFF9C5302u), QColor(0xFFFCD7AEu)}, "Waiting for approval"},
                 {RMAOrderStatusResponseENUM::declinedBySupplier, {QColor(0xFFC20A0Au), QColor(0xFFF8DDD7u)}, "Declined by supplier"},
                 {RMAOrderStatusResponseENUM::sentToSupplier, {QColor(0xFF066F2Cu), QColor(0xFFDAF1E2u)}, "Sent to supplier"},
                 {RMAOrderStatusResponseENUM::complete, {QColor(0xFF066F2Cu), QColor(0xFFDAF1E2u)}, label(RMAOrderStatusResponseENUM::complete)}};
    for (const auto &c : chips) {
        EXPECT_EQ(RMAOrderStatusChip::colorsOf(c.status), c.colors) << int(c.status);
        EXPECT_EQ(RMAOrderStatusChip::labelOf(c.status), c.text) << int(c.status);
    }
    auto *waiting = row("dev-rma-2")->findChild<GlobalChipWidget *>("rmaOrderStatusChip");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->fillColor(), QColor(0xFFFCD7AEu));
    auto *twoWords = row("dev-rma-2")->findChild<GlobalChipWidget *>("rmaOrderCreatorChip");
    auto *oneWord = row(rmaNew)->findChild<GlobalChipWidget *>("rmaOrderCreatorChip");
    ASSERT_NE(twoWords, nullptr);
    ASSERT_NE(oneWord, nullptr);
    EXPECT_EQ(twoWords->fillColor(), calculateColorFromString("DU"));
    EXPECT_EQ(oneWord->fillColor(), calculateColorFromString("O"));
    saveScreenshot(window.get(), QStringLiteral("RMAOrdersPage"));

    // Enter on a row opens its order; closing reads page 1 again, changed or not.
    row("dev-rma-2")->setFocus();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(waitForListReads(2));
    EXPECT_EQ(rmaOrders.opened, QStringList({"dev-rma-2"}));
    EXPECT_EQ(listReads().last().query, listReads().first().query);
}

TEST_F(RMAOrdersPageTest, CtrlNCreatesByHandAndOpensTheNewOrderThenReadsTheListAgain) {
    showPage();
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->reasonDropDown(); }, 5000));
    settle();
    confirmCreation(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rmaOrders.opened.size() == 1; }, 5000));
    ASSERT_TRUE(waitForListReads(2));
    EXPECT_EQ(backend.appliedWrites("createRMAOrder"), 1);
    const QString uid = rmaOrders.opened.first();
    ASSERT_NE(backendOrder(uid), nullptr);
    // The new order is the newest: first in the list read again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row(uid) != nullptr; }, 3000));
    EXPECT_EQ(view->cubit()->state().result.allItems.first().rmaOrderUid, uid);
}

TEST_F(RMAOrdersPageTest, FromAPurchaseOrderTheChosenReceivedProductsBecomeTheLinesOfOneOrder) {
    receivedPurchaseOrder();
    showPage();
    const auto fromPurchaseOrder = [&] {
        auto *button = view->findChild<QWidget *>("rmaOrdersCreateFromPurchaseOrder");
        ASSERT_NE(button, nullptr);
        clickOn(button);
        ASSERT_NE(waitForRoute("PurchaseOrderSearchDialog"), nullptr);
    };
    const auto selectDialog = [&]() -> SelectProductsDialog * {
        Route *r = topRoute();
        return r && r->content() ? r->content()->findChild<SelectProductsDialog *>() : nullptr;
    };

    // Escape in the search creates nothing.
    fromPurchaseOrder();
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(selectDialog(), nullptr);
    // Escape in the choice neither.
    fromPurchaseOrder();
    typeText(input(), "1001");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectDialog() != nullptr; }, 5000));
    settle();
    EXPECT_EQ(selectDialog()->tiles().size(), 2);
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(createCalls(), 0);

    fromPurchaseOrder();
    typeText(input(), "1001");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectDialog() != nullptr; }, 5000));
    settle();
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->reasonDropDown(); }, 5000));
    settle();
    ASSERT_TRUE(state().purchaseOrder.has_value());
    EXPECT_EQ(state().purchaseOrder->purchaseNumber, "1001");
    ASSERT_EQ(state().products->size(), 2);
    confirmCreation(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rmaOrders.opened.size() == 1; }, 5000));
    EXPECT_EQ(createCalls(), 1);
    EXPECT_EQ(lineCalls(), 2);
    const api::RMAOrderResponseSchema *order = backendOrder(rmaOrders.opened.first());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->items.size(), 2);
    ASSERT_TRUE(waitForListReads(2));
}

} // namespace
