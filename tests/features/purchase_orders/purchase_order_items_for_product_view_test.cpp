// The items-for-product dialog and view against the stand-in, keys and clicks to the window: own
// lines chosen with the keyboard, coverages for two products, other locations with their
// reservation question, forced availabilities, the cost price hold, the action buttons and the
// embedded view of the product information.
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/shortcuts/global_hold_shortcut_hint.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/list/global_list_item.h"
#include "data/repository/repositories.h"
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_view.h"
#include "features/purchase_orders/items_for_product_fixture.h"
#include "support/run_task.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

using namespace palvik;
using namespace palvik::test;

namespace {

using Result = PurchaseOrderItemsForProductResult;
using Source = PurchaseOrderSelectionSource;

QCoro::Task<> awaitInto(QCoro::Task<std::optional<Result>> task, std::optional<std::optional<Result>> *out) {
    *out = co_await std::move(task);
}

class PurchaseOrderItemsForProductViewTest : public ItemsForProductFixture {
protected:
    void TearDown() override {
        for (int i = 0; i < 5 && topRoute(); ++i) {
            topRoute()->dismiss();
            settle();
        }
        driver.reset();
        ItemsForProductFixture::TearDown();
    }
    PurchaseOrderItemsForProductView *open(QList<PurchaseOrderItemsForProductEntry> products,
                                           PurchaseOrderItemsForProductDialogOptions options = {}) {
        driver = awaitInto(PurchaseOrderItemsForProductDialog::open(host->page(), std::move(products),
                                                                    backend.script().storeUid, std::move(options)),
                           &answer);
        if (!QTest::qWaitFor([&] { return view() && !view()->cubit()->state().thisStoreItems.isInProgress(); }, 5000))
            return nullptr;
        settle();
        return view();
    }
    PurchaseOrderItemsForProductView *view() const {
        return window->findChild<PurchaseOrderItemsForProductView *>();
    }
    QList<GlobalListItem *> rows(const char *name = "itemsForProductLineRow") const {
        QList<GlobalListItem *> out;
        for (GlobalListItem *row : window->findChildren<GlobalListItem *>(QString::fromLatin1(name)))
            if (row->isVisible()) out << row;
        return out;
    }
    bool waitForRows(int count, const char *name = "itemsForProductLineRow") {
        return QTest::qWaitFor([&] { return rows(name).size() == count; }, 5000);
    }
    QString focusedRowUid() const {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->property("rowUid").isValid()) return w->property("rowUid").toString();
        return {};
    }
    template <typename T> T *named(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }
    int visibleCostPrices() const {
        int n = 0;
        for (QWidget *w : window->findChildren<QWidget *>(QStringLiteral("costPriceValue"))) n += w->isVisible();
        return n;
    }

    std::optional<std::optional<Result>> answer;
    std::optional<QCoro::Task<>> driver;
};

TEST_F(PurchaseOrderItemsForProductViewTest, OwnLinesAreChosenWithTheKeyboard) {
    ASSERT_TRUE(open({{"Chair", product(0), 100}}));
    ASSERT_TRUE(waitForRows(2));
    EXPECT_FALSE(named<QWidget>("sourceToggle")) << "no inter-store extension";
    EXPECT_TRUE(named<QWidget>("purchaseActions")) << "the dialog always offers the request";
    saveScreenshot(window.get(), "items_for_product_own_lines");
    // The column header stands above the rows, each heading whole.
    QWidget *header = named<QWidget>("lineTableHeader");
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->isVisible());
    EXPECT_LT(header->mapTo(window.get(), QPoint()).y(), rows().first()->mapTo(window.get(), QPoint()).y());
    QStringList headings;
    for (QLabel *l : header->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty()) {
            headings << l->text();
            EXPECT_GE(l->height(), l->sizeHint().height()) << l->text().toStdString();
            EXPECT_NE(l->palette().color(QPalette::WindowText), l->window()->palette().color(QPalette::Window))
                << "readable on the dialog: " << l->text().toStdString();
            EXPECT_NE(l->palette().color(QPalette::WindowText), currentColorTheme().surface) << l->text().toStdString();
        }
    EXPECT_EQ(headings, (QStringList{"Purchase", "Status", "Quantity", "Information"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedRowUid() == "dev-po-1002-item-1"; }, 2000)) << "the first selectable line";
    keyTap(input(), Qt::Key_Down);
    EXPECT_EQ(focusedRowUid(), "dev-po-1003-item-1");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->action, PurchaseOrderItemsForProductAction::purchaseOrder);
    EXPECT_EQ((*answer)->source, Source::myStore);
    EXPECT_EQ((*answer)->purchaseOrderItem->purchaseOrderItemUid, "dev-po-1003-item-1");
    ASSERT_EQ((*answer)->purchaseOrderItems.size(), 1);
}

TEST_F(PurchaseOrderItemsForProductViewTest, OnlyAvailableHidesEmptyLinesAndTooSmallLinesDoNotReact) {
    backend.tenant().purchaseOrders[1].items.first().quantityReceived = 500; // 1002: nothing left
    ASSERT_TRUE(open({{"Chair", product(0), 400}}));
    ASSERT_TRUE(waitForRows(2));
    for (GlobalListItem *row : rows()) EXPECT_FALSE(row->property("selectable").toBool()) << "neither holds 4";
    clickOn(named<QWidget>("showOnlyAvailableSwitch"));
    ASSERT_TRUE(waitForRows(0));
    EXPECT_TRUE(named<GlobalDataEmptyWidget>("itemsForProductEmpty"));
}

TEST_F(PurchaseOrderItemsForProductViewTest, TwoProductsListCoveringOrdersAndAnswerBothLines) {
    setInterStoreExtension(true);
    for (auto &line : backend.tenant().purchaseOrders[2].items) {
        line.expectedDeliveryDate = *DateTime::fromFields({2026, 12, 24, 0, 0, 0, 0}, false);
        line.note = "Delivered to the back door of the warehouse, ring the bell twice and wait for the night shift";
    }
    ASSERT_TRUE(open({{"Chair", product(0), 200}, {"Lamp", product(3), 100}}, {.defaultOnlyShowAvailable = true}));
    auto *toggle = named<GlobalSegmentedRadioButtonsBase>("sourceToggle");
    ASSERT_TRUE(toggle);
    ASSERT_EQ(toggle->segments().size(), 2);
    EXPECT_EQ(toggle->segments().at(1)->label(), "Other locations");
    ASSERT_TRUE(named<QLabel>("oneProductOnlyHint"));
    EXPECT_EQ(named<QLabel>("oneProductOnlyHint")->text(), "You can't reserve several items from other locations at once");
    clickOn(toggle->segments().at(1));
    EXPECT_EQ(view()->cubit()->state().selectedSource, Source::myStore);

    ASSERT_TRUE(waitForRows(1, "itemsForProductCoverageRow")) << "only 1003 holds both";
    saveScreenshot(window.get(), "items_for_product_coverages");
    ASSERT_TRUE(named<QWidget>("coverageTableHeader") && named<QWidget>("coverageTableHeader")->isVisible());
    // The date stands whole on the information line; the long note is what gets cut.
    const QList<QLabel *> dates = rows("itemsForProductCoverageRow").first()->findChildren<QLabel *>("estimatedDeliveryDate");
    ASSERT_EQ(dates.size(), 2);
    for (QLabel *date : dates) {
        EXPECT_TRUE(date->isVisible());
        EXPECT_EQ(date->text(), "24.12.2026");
        EXPECT_GE(date->width(), date->sizeHint().width());
        EXPECT_GE(date->height(), date->sizeHint().height());
    }
    // The note follows in what is left, cut with an ellipsis.
    const QList<GlobalElidedLabel *> notes =
        rows("itemsForProductCoverageRow").first()->findChildren<GlobalElidedLabel *>("informationNote");
    ASSERT_EQ(notes.size(), 2);
    EXPECT_GT(notes.first()->width(), 50);
    EXPECT_TRUE(notes.first()->text().endsWith(QChar(0x2026))) << notes.first()->text().toStdString();
    clickOn(rows("itemsForProductCoverageRow").first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    ASSERT_TRUE(answer->has_value());
    ASSERT_EQ((*answer)->purchaseOrderItems.size(), 2);
    EXPECT_EQ((*answer)->purchaseOrderItems.at(0).purchaseOrderItemUid, "dev-po-1003-item-1");
    EXPECT_EQ((*answer)->purchaseOrderItems.at(1).purchaseOrderItemUid, "dev-po-1003-item-2");
    EXPECT_EQ((*answer)->purchaseOrderItem->purchaseOrderItemUid, "dev-po-1003-item-1");
}

TEST_F(PurchaseOrderItemsForProductViewTest, OtherLocationsAskBeforeReservingAndShowCostWhileHeld) {
    setInterStoreExtension(true);
    addOtherStoreOrder(otherStore, "Oslo Sentrum", 0, 500, "7001");
    ASSERT_TRUE(open({{"Chair", product(0), 200}}));
    auto *toggle = named<GlobalSegmentedRadioButtonsBase>("sourceToggle");
    ASSERT_TRUE(toggle);
    auto *request = named<GlobalButtonBody>("CreatePurchaseRequest");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->isButtonDisabled());
    clickOn(toggle->segments().at(1));
    ASSERT_TRUE(waitForRows(1));
    EXPECT_EQ(interStoreReads().size(), 1);
    EXPECT_TRUE(request->isButtonDisabled()) << "no request from other locations";
    ASSERT_TRUE(named<QLabel>("storeHeaderRow"));
    EXPECT_EQ(named<QLabel>("storeHeaderRow")->text(), "Oslo Sentrum");
    // The other store's line has a real expected delivery, not the start of the epoch.
    QStringList shownTexts;
    for (QLabel *l : rows().first()->findChildren<QLabel *>()) shownTexts << l->text();
    EXPECT_FALSE(shownTexts.join('|').contains("1970")) << shownTexts.join('|').toStdString();
    const QList<PurchaseOrderItemWithOrderInfo> &other = *view()->cubit()->state().interStoreItems.data;
    ASSERT_EQ(other.size(), 1);
    ASSERT_TRUE(other.first().expectedDeliveryDate.has_value());
    EXPECT_TRUE(shownTexts.contains(DateTimeX::toUserFacedTime(other.first().expectedDeliveryDate, true)));

    EXPECT_EQ(visibleCostPrices(), 0);
    keyDown(input(), Qt::Key_Control);
    keyDown(input(), Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleCostPrices() == 1; }, 2000));
    saveScreenshot(window.get(), "items_for_product_other_locations_cost");
    keyUp(input(), Qt::Key_C, Qt::ControlModifier);
    keyUp(input(), Qt::Key_Control);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleCostPrices() == 0; }, 2000));

    clickOn(rows().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    const QString question = QStringLiteral("Reserve 2 pcs from Oslo Sentrum?\n\nA purchase order to that store is created automatically.");
    EXPECT_TRUE(window->findChildren<QLabel *>().end() !=
                std::find_if(window->findChildren<QLabel *>().begin(), window->findChildren<QLabel *>().end(),
                             [&](QLabel *l) { return l->isVisible() && l->text().contains("Reserve 2 pcs from Oslo Sentrum?"); }));
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(answer.has_value()) << "a declined question changes nothing";

    clickOn(rows().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    qobject_cast<GlobalConfirmDialog *>(topRoute()->content())->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->source, Source::otherLocations);
    EXPECT_EQ((*answer)->purchaseOrderItem->purchaseOrderItemUid, "other-po-7001-item-1");
    EXPECT_EQ((*answer)->purchaseOrderItem->storeName, "Oslo Sentrum");
    Q_UNUSED(question);
}

TEST_F(PurchaseOrderItemsForProductViewTest, ForcedAvailabilitiesShowNoToggleAndAnswerAtOnce) {
    setInterStoreExtension(true);
    InterStorePurchaseAvailability a;
    a.sellerStoreUid = otherStore;
    a.sellerStoreName = "Oslo Sentrum";
    a.sellerPurchaseOrderItemUid = "forced-1";
    a.sellerPurchaseOrderNumber = "7001";
    a.quantityOrdered = a.quantityAvailable = 500;
    InterStorePurchaseAvailability b = a;
    b.sellerStoreUid = "dev-store-alta";
    b.sellerStoreName = "Alta";
    b.sellerPurchaseOrderItemUid = "forced-2";
    ASSERT_TRUE(open({{"Chair", product(0), 100}}, {.forceInterStoreAvailabilities = QList{a, b}}));
    ASSERT_TRUE(waitForRows(2));
    EXPECT_FALSE(named<QWidget>("sourceToggle"));
    EXPECT_EQ(window->findChildren<QLabel *>(QStringLiteral("storeHeaderRow")).size(), 2);
    EXPECT_EQ(rows().first()->property("rowUid").toString(), "forced-2") << "by store name";
    clickOn(rows().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ((*answer)->purchaseOrderItem->purchaseOrderItemUid, "forced-2");
    EXPECT_TRUE(purchaseOrderSearches().isEmpty());
    EXPECT_TRUE(interStoreReads().isEmpty());
}

TEST_F(PurchaseOrderItemsForProductViewTest, EmbeddedWithoutQuantityOrActions) {
    setInterStoreExtension(true);
    addOtherStoreOrder(otherStore, "Oslo Sentrum", 0, 500, "7001");
    auto *page = new QWidget;
    host->setPage(page);
    auto *layout = new QVBoxLayout(page);
    std::optional<Result> chosen;
    auto *embedded = new PurchaseOrderItemsForProductView(
        {.storeUid = backend.script().storeUid,
         .products = {{"Chair", product(0), std::nullopt}},
         .onSelected = [&](QWidget *, Result r) { chosen = r; },
         .repository = &scope->repositories().purchaseRepository()},
        page);
    layout->addWidget(embedded);
    ASSERT_TRUE(waitForRows(2));
    EXPECT_FALSE(named<QWidget>("purchaseActions"));
    for (GlobalListItem *row : rows()) EXPECT_TRUE(row->property("selectable").toBool());
    clickOn(rows().last());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->purchaseOrderItem->purchaseOrderItemUid, "dev-po-1003-item-1");

    embedded->cubit()->onSourceChanged(Source::otherLocations);
    ASSERT_TRUE(waitForRows(1));
    EXPECT_FALSE(rows().first()->property("selectable").toBool()) << "other stores need a quantity";

    backend.tenant().purchaseOrders.removeIf([](const auto &po) { return po.storeUid == otherStore; });
    runTask(embedded->cubit()->onRefresh());
    ASSERT_TRUE(waitForRows(0));
    auto *empty = named<GlobalDataEmptyWidget>("itemsForProductEmpty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->buttons().isEmpty()) << "no closing button without onClose";
    saveScreenshot(window.get(), "items_for_product_empty");
}

// The own lines fail to load: the banner shows, and shows again on every change while the
// error stays, such as holding Ctrl+C for the cost price.
TEST_F(PurchaseOrderItemsForProductViewTest, AFailedReadShowsTheBannerAgainOnCtrlC) {
    backend.failNext("POST", "/tenants/{t}/purchase-orders/search", 500, "ErrInternal", "Search is down");
    ASSERT_TRUE(open({{"Chair", product(0), 100}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit()->state().thisStoreItems.isError(); }, 5000));
    settle();
    EXPECT_TRUE(named<QWidget>("itemsForProductError"));
    EXPECT_EQ(bannerText(), "Something went wrong");
    GlobalBanner::clearBanner();
    ASSERT_EQ(bannerText(), QString());
    keyDown(input(), Qt::Key_Control);
    keyDown(input(), Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    settle();
    EXPECT_TRUE(view()->cubit()->state().showCostPrice);
    EXPECT_EQ(bannerText(), "Something went wrong");
    GlobalBanner::clearBanner();
    keyUp(input(), Qt::Key_C, Qt::ControlModifier);
    keyUp(input(), Qt::Key_Control);
    settle();
    EXPECT_FALSE(view()->cubit()->state().showCostPrice);
    EXPECT_EQ(bannerText(), "Something went wrong");
}

} // namespace
