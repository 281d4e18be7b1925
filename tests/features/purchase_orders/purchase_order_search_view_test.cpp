// The purchase order list by keys to the window against the stand-in: the store column under the
// presets, Enter on a text (one hit handed over unless the list would refuse it, else the list
// search), the filter dialog on the live list and its reset.
#include "api/gen/purchase_order_response_schema.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/dropdowns/supplier_dropdown_widget.h"
#include "features/orders/order_search_fixture.h"
#include "features/purchase_orders/search/purchase_order_search_filter_dialog.h"
#include "features/purchase_orders/search/purchase_order_search_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::json;

class PurchaseOrderSearchViewTest : public OrderScreensFixture {
protected:
    PurchaseOrderSearchView *show(PurchaseOrderSearchFilter filter,
                                  std::function<bool(const PurchaseOrder &)> selectable = {}) {
        PurchaseOrderSearchViewArgs args;
        args.filter = std::move(filter);
        args.isPurchaseOrderSelectable = std::move(selectable);
        args.onPurchaseOrderPressed = [this](QWidget *, const PurchaseOrder &po) { chosen << po.purchaseNumber; };
        args.onFilterPressed = [](QWidget *context) {
            PurchaseOrderSearchFilterDialog::open(context, validPurchaseValues<PurchaseOrderStatusENUM>());
        };
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        host->setPage(page);
        view = new PurchaseOrderSearchView(page, std::move(args));
        layout->addWidget(view);
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
        settle();
        return view;
    }
    QList<devbackend::BackendRequest> poSearches() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/purchase-orders/search")) out << r;
        return out;
    }
    QLineEdit *field() const { return view->listView()->searchField()->lineEdit(); }
    // Enter on the text; waits for the exact search and for what followed it (the hand-over or
    // the list's own search after its debounce).
    void submit(const QString &text) {
        field()->setFocus();
        field()->selectAll();
        if (!text.isEmpty()) typeText(input(), text);
        const qsizetype before = poSearches().size();
        const qsizetype handed = chosen.size();
        keyTap(input(), Qt::Key_Return);
        if (text.trimmed().isEmpty()) return;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            clock.advance(50);
            return chosen.size() > handed || !listQueries(before).isEmpty();
        }, 5000));
        QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 2000);
        settle();
    }
    QStringList headerTexts() const {
        QStringList out;
        for (QLabel *l : view->findChild<GlobalListHeaderWidget *>()->findChildren<QLabel *>())
            if (!l->text().isEmpty()) out << l->text();
        return out;
    }
    // The searches after the exact one: the list's, by their query.
    QStringList listQueries(qsizetype from) const {
        QStringList out;
        const auto all = poSearches();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i].query.contains("pageSize")) out << QString::fromStdString(bodyOf(all[i])["query"].get<std::string>());
        return out;
    }

    PurchaseOrderSearchView *view = nullptr;
    QStringList chosen;
};

TEST_F(PurchaseOrderSearchViewTest, TheStoreColumnShowsUnlessOneStoreIsChosen) {
    show(PurchaseOrderSearchFilter::purchase());
    EXPECT_FALSE(headerTexts().contains("Store"));
    EXPECT_TRUE(headerTexts().contains("Purchase no."));
    show(PurchaseOrderSearchFilter::rma());
    EXPECT_TRUE(headerTexts().contains("Store"));
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderSearchRma"));
}

TEST_F(PurchaseOrderSearchViewTest, EnterHandsOverOneHitTheListWouldOfferElseSearchesTheList) {
    struct Case {
        const char *name;
        std::function<PurchaseOrderSearchFilter()> filter;
        std::function<bool(const PurchaseOrder &)> selectable;
        QString text;
        QStringList handed;
        QStringList searched;
    };
    const auto notPartlyReceived = [](const PurchaseOrder &po) { return po.status != PurchaseOrderStatusENUM::partiallyReceived; };
    const QList<Case> cases = {
        {"one hit", &PurchaseOrderSearchFilter::purchase, {}, "1001", {"1001"}, {}},
        {"one hit outside the shown statuses", &PurchaseOrderSearchFilter::purchase, {}, "1003", {"1003"}, {}},
        {"two hits", &PurchaseOrderSearchFilter::purchase, {}, "100", {}, {"100"}},
        {"refused by the choice test", &PurchaseOrderSearchFilter::purchase, notPartlyReceived, "1003", {}, {"1003"}},
        {"outside the preset's fixed statuses", &PurchaseOrderSearchFilter::rma, {}, "1001", {}, {"1001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        show(c.filter(), c.selectable);
        const qsizetype before = poSearches().size();
        submit(c.text);
        EXPECT_EQ(chosen, c.handed);
        EXPECT_EQ(listQueries(before), c.searched);
        // The exact search sends the text and the organisation only.
        const Json exact = bodyOf(poSearches().at(before));
        EXPECT_EQ(exact["query"], c.text.toStdString());
        EXPECT_EQ(exact["organizationUids"], Json::array({organization}));
        EXPECT_FALSE(exact.contains("storeUids"));
        EXPECT_FALSE(poSearches().at(before).query.contains("pageSize"));
    }
}

TEST_F(PurchaseOrderSearchViewTest, BlanksDoNothingAndAFailedExactSearchShowsItsBannerThenSearches) {
    show(PurchaseOrderSearchFilter::purchase());
    const qsizetype before = poSearches().size();
    submit("   ");
    settle();
    EXPECT_EQ(poSearches().size(), before);

    backend.failNext("POST", "/tenants/{t}/purchase-orders/search", 500, "ErrInternal", "Search is down");
    submit("1001");
    EXPECT_EQ(bannerText(), "Search is down");
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(listQueries(before), QStringList({"1001"}));
}

TEST_F(PurchaseOrderSearchViewTest, TheFilterDialogWorksOnTheLiveListAndItsResetRenewsTheSupplier) {
    show(PurchaseOrderSearchFilter::rma());
    keyTap(input(), Qt::Key_F, Qt::ControlModifier);
    PurchaseOrderSearchFilterDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Route *r = topRoute();
        dialog = r ? r->content()->findChild<PurchaseOrderSearchFilterDialog *>() : nullptr;
        return dialog != nullptr;
    }, 3000));
    settle();
    // rma offers neither status boxes nor the confirmed choice.
    EXPECT_TRUE(dialog->statusBoxes().isEmpty());
    EXPECT_EQ(dialog->confirmedDropDown(), nullptr);
    EXPECT_NE(dialog->createdAtEntry(), nullptr);
    EXPECT_TRUE(dialog->createdAtEntry()->isAncestorOf(QApplication::focusWidget()));
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderSearchFilterDialog"));

    Supplier supplier;
    supplier.supplierUid = "dev-supplier-1";
    view->cubit()->onSupplierChanged(supplier);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bodyOf(poSearches().last()).contains("supplierUid"); }, 5000));
    FutureSupplierDropdownWidget *before = dialog->supplierDropDown();
    dialog->onResetFilter();
    clock.advance(200);
    settle();
    EXPECT_TRUE(view->cubit()->state().filter == PurchaseOrderSearchFilter::rma());
    EXPECT_NE(dialog->supplierDropDown(), before);
    EXPECT_EQ(dialog->resetCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bodyOf(poSearches().last()).contains("supplierUid"); }, 5000));
    EXPECT_EQ(bodyOf(poSearches().last())["orderStatuses"], Json::parse(R"(["PARTIALLY_RECEIVED","RECEIVED","CLOSED"])"));

    // The purchase preset offers its statuses; a box toggles the live filter.
    keyTap(input(), Qt::Key_Escape);
    settle();
    show(PurchaseOrderSearchFilter::purchase());
    keyTap(input(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Route *r = topRoute();
        dialog = r ? r->content()->findChild<PurchaseOrderSearchFilterDialog *>() : nullptr;
        return dialog != nullptr;
    }, 3000));
    settle();
    ASSERT_EQ(dialog->statusBoxes().size(), validPurchaseValues<PurchaseOrderStatusENUM>().size());
    clickOn(dialog->statusBoxes().first()->row());
    EXPECT_TRUE(view->cubit()->state().filter.status.value().isEmpty());
}

} // namespace
